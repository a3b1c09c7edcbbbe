// Save: every held change in one short transaction, or nothing.
#include "core/error.h"
#include "store/sqlite.h"
#include "store/sqlite_table.h"
#include "store/workspace.h"

namespace zop::store {

namespace {

using Renumbered = std::map<std::int64_t, std::int64_t>;

// A conflict carries the row as this workspace holds it, not as it is stored; `column` stays empty
// when the stored row is gone altogether.
SaveResult conflict(const QString& table, const Row& row, std::int64_t recno, const QString& column = {}) {
    return {SaveResult::Conflict, table, column, recno, row};
}

// Turns the -1 of an unknown name into a Schema error, so the callers can index by the result
// unchecked.
int columnOf(const Layout& layout, const QString& name) {
    int i = layout.indexOf(name);
    if (i < 0)
        throw Error(ErrorCode::Schema, QStringLiteral("Tabela %1 nima stolpca %2").arg(layout.table(), name),
                    {}, layout.table());
    return i;
}

// Writes the held rows of one table inside the transaction `Workspace::save` has opened. One is
// made per table, and all share `renumbered`.
class Writer {
public:
    Writer(WorkspaceTable& t, const SavePlan& plan, Renumbered& renumbered)
        : t_(t)
        , renumbered_(renumbered) {
        // `recompute_` points into the plan, so the plan must outlive the writer. Names match
        // whatever their case; if two entries name the table, the last one counts.
        for (const auto& r : plan.recomputes)
            if (r.table.compare(t.name, Qt::CaseInsensitive) == 0) recompute_ = &r;
    }

    SaveResult write() {
        // The map runs by record number and added ids start at 2^62, so changes and deletions are
        // written before the additions. A unique key freed by a deletion can thus be used again by
        // a row added in the same save.
        for (const auto& [id, h] : t_.held) {
            SaveResult r;
            if (h.state == HeldRow::Deleted)
                r = remove(h.row);
            else if (h.state == HeldRow::Added)
                r = insert(h.row);
            else if (t_.holding == WorkspaceTable::View)
                r = writeThrough(h.row);
            else
                r = update(h.row);
            // The first row that fails ends the save: `save` then returns before its commit.
            if (!r) return r;
        }
        return {};
    }

private:
    Table& target() { return t_.target(); }

    // A deleted row goes only when nobody changed or deleted it meanwhile: what this workspace did
    // beside the deletion (a line's stock given back) was done once already where it went.
    SaveResult remove(const Row& row) {
        std::optional<Row> now = target().read(row.recno());
        if (!now) return conflict(target().name(), row, row.recno());
        for (int i = 0; i < now->layout()->size(); ++i) {
            const Column& c = now->layout()->column(i);
            // Delta columns are left out, as others may move them meanwhile: a quantity read as 10
            // and now 7 does not stop the deletion, while a changed name does.
            if (c.declared && !isDelta(c) && now->value(i) != row.original(i))
                return conflict(target().name(), row, row.recno(), c.name);
        }
        target().remove(row.recno());
        return {};
    }

    SaveResult insert(const Row& row) {
        Row copy = row;
        // Zero lets the table give a number of its own. Only the copy is altered, because the held
        // row's added id is still needed as the key in `renumbered_`.
        copy.setRecno(0);
        try {
            target().insert(copy);
        } catch (const Error& e) {
            // Only a duplicate key becomes a result to report; any other error goes on up and ends
            // the save as an exception.
            if (e.code() != ErrorCode::Duplicate) throw;
            return {SaveResult::Duplicate, target().name(), {}, row.recno(), row};
        }
        // Cursors may still stand on the added id; `settle` passes this pair on so that they can
        // find the row under its real number.
        renumbered_[row.recno()] = copy.recno();
        recompute(copy.recno());
        return {};
    }

    SaveResult update(const Row& row) {
        Row copy = row;
        if (recompute_) // computed afresh below, from what is stored then
            for (const QString& name : recompute_->columns) {
                int i = columnOf(*copy.layout(), name);
                copy.setValue(i, copy.original(i));
            }
        SaveResult r;
        try {
            r = merged(copy);
        } catch (const Error& e) {
            if (e.code() != ErrorCode::Duplicate) throw;
            return {SaveResult::Duplicate, target().name(), {}, row.recno(), row};
        }
        if (r) recompute(row.recno());
        return r;
    }

    // A view's row changes its line: differences for the line's delta columns, and the other
    // updatable columns only while the line still holds what the view read.
    SaveResult writeThrough(const Row& viewRow) {
        std::optional<Row> now = target().read(viewRow.recno());
        if (!now) return conflict(target().name(), viewRow, viewRow.recno());
        // Starts from the line as stored now, not as the view read it, so columns outside
        // `updatable` keep what others wrote meanwhile.
        Row line = *now;
        const Layout& view = *viewRow.layout();
        for (const QString& name : t_.view.updatable) {
            // The view and its table may order their columns differently, so each name is looked
            // up in both.
            int v = columnOf(view, name), b = columnOf(*line.layout(), name);
            if (!viewRow.changed(v)) continue;
            if (isDelta(line.layout()->column(b))) {
                // Example: the view read 10 and now holds 7, a difference of -3. If the line has
                // since become 12, it is set to 9, and both changes count.
                Decimal difference =
                    std::get<Decimal>(viewRow.value(v)) - std::get<Decimal>(viewRow.original(v));
                line.setValue(b, std::get<Decimal>(line.value(b)) + difference);
            } else {
                // Puts what the view read in place of the value just fetched, so that the merge
                // checks the stored line against the former. Without it a change made by someone
                // else would pass unnoticed.
                line.setStored(b, viewRow.original(v));
                line.setValue(b, viewRow.value(v));
            }
        }
        return merged(line);
    }

    // Turns the table's answer into a SaveResult. Of several conflicting columns only the first is
    // named; a missing row names none.
    SaveResult merged(Row& row) {
        UpdateResult u = target().update(row, Update::Merge);
        if (u.status == UpdateResult::Conflict)
            return conflict(target().name(), row, row.recno(), u.columns.value(0));
        if (u.status == UpdateResult::Missing) return conflict(target().name(), row, row.recno());
        return {};
    }

    // Reads the row back after the write, so the computed columns follow from what is stored now,
    // with other users' merged changes in it. It must therefore come after the insert or update.
    void recompute(std::int64_t recno) {
        if (!recompute_) return;
        std::optional<Row> now = target().read(recno);
        if (!now) return;
        recompute_->apply(*now);
        target().update(*now, Update::Plain);
    }

    WorkspaceTable& t_;
    Renumbered& renumbered_;
    const SavePlan::Recompute* recompute_ = nullptr;
};

// A guard holds when every row held of its table still has, stored, the values read.
SaveResult checkGuard(WorkspaceTable& t, const SavePlan::Guard& g) {
    for (const auto& [id, h] : t.held) {
        // An added row has nothing stored to compare with.
        if (isAdded(id)) continue;
        std::optional<Row> now = t.source->read(id);
        if (!now) return conflict(t.name, h.row, id);
        for (const QString& name : g.columns) {
            int i = columnOf(*now->layout(), name);
            // Compares with the value read, not the one held now. Read as 5 and changed here to 8,
            // the guard holds while 5 is stored and fails once it is 6.
            if (now->value(i) != h.row.original(i))
                return conflict(t.name, h.row, id, now->layout()->column(i).name);
        }
    }
    return {};
}

} // namespace

// A failed save returns before `settle`, so the held rows stay and can be corrected and saved
// again. With nothing held no transaction is opened, but the cursors are still refreshed.
SaveResult Workspace::save(const SavePlan& plan) {
    requireNoSavepoint("Shranjevanje");
    Renumbered renumbered;
    if (holdsChanges()) {
        Transaction tx(c_);
        if (SaveResult r = write(plan, renumbered); !r) return r;
        tx.commit();
    }
    settle(renumbered);
    return {};
}

// Inside the caller's transaction: the guards, then every held row in the plan's order.
SaveResult Workspace::write(const SavePlan& plan, Renumbered& renumbered) {
    auto named = [](const WorkspaceTable& t, const QString& name) {
        return t.name.compare(name, Qt::CaseInsensitive) == 0;
    };
    // Tables named in the plan come first, then the others as they stand in `tables_`, each once.
    // With A, B, C and a plan naming only C, the order is C, A, B. Tables written at once are left
    // out.
    std::vector<WorkspaceTable*> order;
    auto add = [&order](WorkspaceTable* t) {
        if (t->holding != WorkspaceTable::AtOnce && std::find(order.begin(), order.end(), t) == order.end())
            order.push_back(t);
    };
    for (const QString& name : plan.order)
        for (auto& t : tables_)
            if (named(*t, name)) add(t.get());
    for (auto& t : tables_)
        add(t.get());
    if (SaveResult r = refused(); !r) return r;
    // Guards come before the first write, since this save's own writes could change the stored
    // values they compare.
    for (const auto& g : plan.guards)
        for (auto& t : tables_)
            if (named(*t, g.table))
                if (SaveResult r = checkGuard(*t, g); !r) return r;
    for (WorkspaceTable* t : order)
        if (SaveResult r = Writer(*t, plan, renumbered).write(); !r) return r;
    return {};
}

// An empty reason, or no `refusal_` set, means the save may go on.
SaveResult Workspace::refused() const {
    SaveResult r;
    if (refusal_)
        if (QString why = refusal_(); !why.isEmpty()) {
            r.status = SaveResult::Refused;
            r.reason = why;
        }
    return r;
}

void Workspace::settle(const Renumbered& renumbered) {
    // Held rows are dropped before the cursors are refreshed, so that nothing held still lies over
    // the stored rows by then.
    for (auto& t : tables_)
        t->held.clear();
    refreshCursors(renumbered);
}

} // namespace zop::store
