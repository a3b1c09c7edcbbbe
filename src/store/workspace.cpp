/*
 * Opens tables, views and cursors for one window, and takes its held changes back or through a
 * save. Each table is kept once under a key, and all cursors on it share its held rows. Savepoints
 * and saves both work by copying the held rows of every table beforehand; restore puts such a copy
 * back and rereads the cursors.
 */
#include "store/workspace.h"

#include "core/error.h"
#include "store/sqlite.h"
#include "store/sqlite_table.h"

namespace zop::store {

namespace {
QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}
} // namespace

QString SaveResult::message() const {
    if (status == Saved || status == Stopped) return {};
    if (status == Refused) return reason;
    if (status == Duplicate)
        return QStringLiteral("V tabeli %1 je zapis s tem ključem že shranjen. Nič ni shranjeno.").arg(table);
    // A conflict without a column means that the row itself is gone.
    if (column.isEmpty())
        return QStringLiteral("Zapisa %1 v tabeli %2 ni več: zbrisala ga je druga postaja. Nič ni shranjeno.")
            .arg(recno)
            .arg(table);
    return QStringLiteral("Podatek %1 zapisa %2 v tabeli %3 je medtem spremenila druga postaja. "
                          "Nič ni shranjeno.")
        .arg(column)
        .arg(recno)
        .arg(table);
}

Workspace::Workspace(Connection& c, const QDate& today)
    : c_(c)
    , today_(today) {}

Workspace::~Workspace() = default;

// If make throws, nothing has been added, so a later call can try again. The references given out
// stay valid as the vector grows, because it holds pointers.
WorkspaceTable& Workspace::table(const QString& key,
                                 const std::function<std::unique_ptr<WorkspaceTable>()>& make) {
    for (auto& t : tables_)
        if (t->key == key) return *t;
    tables_.push_back(make());
    tables_.back()->key = key;
    return *tables_.back();
}

Cursor& Workspace::cursorOn(WorkspaceTable& t) {
    cursors_.push_back(std::make_unique<Cursor>(*this, t));
    return *cursors_.back(); // on its first row when first asked
}

namespace {
// A table has one way of holding its changes per workspace: after open, an openAtOnce of the same
// table finds it Held and throws. cursorOver skips this test and takes the table as it is.
Cursor& checked(Cursor& c, WorkspaceTable::Holding want, const WorkspaceTable& t) {
    if (t.holding != want)
        throw Error(ErrorCode::General,
                    QStringLiteral("Tabela %1 je v tem delovnem prostoru že odprta drugače").arg(t.name), {},
                    t.name);
    return c;
}
} // namespace

Cursor& Workspace::open(const TableDef& def) {
    auto make = [&] {
        auto t = std::make_unique<WorkspaceTable>();
        t->source = std::make_unique<SqliteTable>(c_, def);
        t->name = t->source->name();
        return t;
    };
    // open, openAtOnce and cursorOver must build the same key, or one table would get two separate
    // sets of held rows.
    WorkspaceTable& t = table(schemaOf(def.home) + '.' + qs(def.name), make);
    return checked(cursorOn(t), WorkspaceTable::Held, t);
}

Cursor& Workspace::cursorOver(const TableDef& def) {
    const QString key = schemaOf(def.home) + '.' + qs(def.name);
    for (auto& t : tables_)
        if (t->key == key) return cursorOn(*t);
    return open(def);
}

Cursor& Workspace::openAtOnce(const TableDef& def) {
    auto make = [&] {
        auto t = std::make_unique<WorkspaceTable>();
        t->source = std::make_unique<SqliteTable>(c_, def);
        t->name = t->source->name();
        t->holding = WorkspaceTable::AtOnce;
        return t;
    };
    WorkspaceTable& t = table(schemaOf(def.home) + '.' + qs(def.name), make);
    return checked(cursorOn(t), WorkspaceTable::AtOnce, t);
}

Cursor& Workspace::openAtOnce(std::unique_ptr<Table> own) {
    // The name is copied now because make moves `own` away. If that name is already open, make is
    // not called: the cursor goes over the earlier table and the one passed in is destroyed.
    QString name = own->name();
    auto make = [&] {
        auto t = std::make_unique<WorkspaceTable>();
        t->name = name;
        t->source = std::move(own);
        t->holding = WorkspaceTable::AtOnce;
        t->inStore = dynamic_cast<SqliteTable*>(t->source.get()) != nullptr;
        return t;
    };
    WorkspaceTable& t = table(QStringLiteral("own.") + name, make);
    return checked(cursorOn(t), WorkspaceTable::AtOnce, t);
}

Cursor& Workspace::openView(const ViewDef& view) {
    auto make = [&] {
        if (!view.base)
            throw Error(ErrorCode::Schema, QStringLiteral("Pogled %1 nima tabele vrstic").arg(view.view), {},
                        view.view);
        auto t = std::make_unique<WorkspaceTable>();
        t->source = std::make_unique<SqliteTable>(c_, view.schema, view.view, nullptr, view.identity);
        t->base = std::make_unique<SqliteTable>(c_, *view.base);
        // Checked on opening, so that a wrong column list shows before any change is held.
        for (const QString& name : view.updatable)
            if (t->source->layout()->indexOf(name) < 0 || t->base->layout()->indexOf(name) < 0)
                throw Error(ErrorCode::Schema,
                            QStringLiteral("Stolpca %1 ni v pogledu %2 ali v tabeli %3")
                                .arg(name, view.view, t->base->name()),
                            {}, view.view);
        t->name = t->source->name();
        t->holding = WorkspaceTable::View;
        t->view = view;
        return t;
    };
    // Lower case, so that spellings of the view name that differ only in case share one entry.
    WorkspaceTable& t = table(view.schema + '.' + view.view.toLower(), make);
    return checked(cursorOn(t), WorkspaceTable::View, t);
}

bool Workspace::holdsChanges() const {
    for (const auto& t : tables_)
        if (!t->held.empty()) return true;
    return false;
}

// ---- savepoints

Workspace::Savepoint::Savepoint(Workspace& ws, size_t depth)
    : ws_(ws)
    , depth_(depth) {}

Workspace::Savepoint::~Savepoint() {
    if (!open_) return;
    try {
        // An exception leaving a destructor would end the program.
        ws_.endSavepoint(depth_, false);
    } catch (...) {
        // a destructor may run while another failure unwinds; the held rows are restored already
    }
}

void Workspace::Savepoint::release() {
    ws_.endSavepoint(depth_, true);
    open_ = false;
}

void Workspace::Savepoint::rollback() {
    ws_.endSavepoint(depth_, false);
    open_ = false;
}

Workspace::Savepoint Workspace::savepoint() {
    std::vector<HeldRows> mark;
    // Marks match tables by position, which works because tables are only ever appended.
    for (const auto& t : tables_)
        mark.push_back(t->held);
    marks_.push_back(std::move(mark));
    // The depth is the count including this mark: 1 for an outer savepoint, 2 for one inside it.
    return Savepoint(*this, marks_.size());
}

void Workspace::endSavepoint(size_t depth, bool keep) {
    // Only the innermost may end: with two open, ending depth 1 meets a size of 2 and throws.
    if (depth != marks_.size())
        throw Error(ErrorCode::General, QStringLiteral("Vgnezdena točka vrnitve še ni končana"));
    std::vector<HeldRows> mark = std::move(marks_.back());
    marks_.pop_back();
    // A release just drops the copy. An outer savepoint still has its own, so its rollback
    // discards these changes too.
    if (!keep) restore(std::move(mark));
}

void Workspace::restore(std::vector<HeldRows> mark) {
    // Tables opened after the mark have no entry and are emptied: with two marked and three open,
    // the third loses all its held rows.
    for (size_t i = 0; i < tables_.size(); ++i)
        tables_[i]->held = i < mark.size() ? std::move(mark[i]) : HeldRows();
    refreshCursors({});
}

// Save and undo replace the held rows; a rollback afterwards would bring back changes already
// written or discarded.
void Workspace::requireNoSavepoint(const char* what) const {
    if (!marks_.empty())
        throw Error(ErrorCode::General,
                    QStringLiteral("%1 med odprto točko vrnitve ni mogoč").arg(QLatin1String(what)));
}

// ---- a save with changes of its own

SaveResult Workspace::saveWith(const std::function<void()>& alongside, const SavePlan& plan) {
    // Always answers true, so this form never ends as Stopped.
    return saveWithin(
        [&] {
            alongside();
            return true;
        },
        plan);
}

SaveResult Workspace::saveWithin(const std::function<bool()>& inside, const SavePlan& plan) {
    requireNoSavepoint("Shranjevanje");
    // Copied before `inside` runs, so that changes it makes to held rows are taken back as well
    // when the save fails.
    std::vector<HeldRows> mark;
    for (const auto& t : tables_)
        mark.push_back(t->held);
    std::map<std::int64_t, std::int64_t> renumbered;
    try {
        Transaction tx(c_);
        // Each step runs only if the one before succeeded: a refusal keeps `inside` from being
        // called, and its false keeps write from being called. Returning without the commit leaves
        // the store unchanged.
        SaveResult r = refused();
        if (r && !inside()) r.status = SaveResult::Stopped;
        if (r) r = write(plan, renumbered);
        if (!r) {
            restore(std::move(mark));
            return r;
        }
        tx.commit();
    } catch (...) {
        // Reached also when the commit itself throws; the held rows come back, so the user can
        // save again.
        restore(std::move(mark));
        throw;
    }
    // Only after the commit, since the new record numbers hold only once the rows are really
    // stored.
    settle(renumbered);
    return {};
}

// ---- undo

void Workspace::undo() {
    requireNoSavepoint("Razveljavitev");
    for (auto& t : tables_)
        t->held.clear();
    refreshCursors({});
}

void Workspace::refreshCursors(const std::map<std::int64_t, std::int64_t>& renumbered) {
    for (auto& c : cursors_) {
        // Renumbering comes before the reread, so that a cursor looks for its row under the number
        // it has now. Undo and restore pass an empty map.
        for (const auto& [from, to] : renumbered)
            c->renumber(from, to);
        c->reread();
    }
}

} // namespace zop::store
