/*
 * Walks one table in a chosen order and filter by fetching pages of rows that follow a given row,
 * keeping only a copy of the current one. Moves first bring the cursor under its parent's present
 * row (`sync`, `settle`); steps and searches then take their rows from `page`, which merges stored
 * rows with those held in the `WorkspaceTable`. Writes go to the source at once or into that held
 * map, depending on the table's holding mode, so any cursor on the same `WorkspaceTable` sees
 * them. A new order, filter or relation merely marks the cursor unplaced, and the next read
 * positions it.
 */
#include "store/cursor.h"

#include "core/error.h"
#include "store/sqlite.h"
#include "store/sqlite_table.h"
#include "store/workspace.h"

#include <algorithm>

namespace zop::store {

namespace {
constexpr int pageSize = 256;
}

Cursor::Cursor(Workspace& ws, WorkspaceTable& table)
    : ws_(ws)
    , t_(table) {}

const QString& Cursor::table() const {
    return t_.name;
}

LayoutPtr Cursor::layout() const {
    return t_.source->layout();
}

Cursor& Cursor::orderBy(const QString& order) {
    std::vector<int> columns;
    for (const QString& name : order.split(QLatin1Char('+'), Qt::SkipEmptyParts)) {
        int i = layout()->indexOf(name.trimmed());
        if (i < 0)
            throw Error(ErrorCode::Schema, QStringLiteral("Tabela %1 nima stolpca %2").arg(table(), name), {},
                        table());
        columns.push_back(i);
    }
    // Assigned only once every name has been found, so an unknown column throws with the former
    // order still in force.
    order_ = order;
    orderColumns_ = std::move(columns);
    unplace();
    return *this;
}

Cursor& Cursor::where(Condition c) {
    int i = layout()->indexOf(c.column);
    if (i < 0)
        throw Error(ErrorCode::Schema, QStringLiteral("Tabela %1 nima stolpca %2").arg(table(), c.column), {},
                    table());
    c.value = fitted(*layout(), i, std::move(c.value)); // compared as stored
    filter_.push_back(std::move(c));
    unplace();
    return *this;
}

// Replaces the predicate given before, whereas conditions of the other overload add up. A row must
// satisfy both the conditions and the predicate.
Cursor& Cursor::where(std::function<bool(const Row&)> predicate) {
    predicate_ = std::move(predicate);
    unplace();
    return *this;
}

Cursor& Cursor::clearWhere() {
    filter_.clear();
    predicate_ = nullptr;
    unplace();
    return *this;
}

Cursor& Cursor::follow(Cursor& parent, const QString& parentColumn, const QString& column) {
    if (parent.layout()->indexOf(parentColumn) < 0 || layout()->indexOf(column) < 0)
        throw Error(ErrorCode::Schema,
                    QStringLiteral("Relacija %1.%2 -> %3.%4 nima stolpca")
                        .arg(parent.table(), parentColumn, table(), column),
                    {}, table());
    // The parent is kept as a bare pointer, so it must outlive this cursor or at least the
    // cursor's last use.
    parent_ = &parent;
    parentColumn_ = parentColumn;
    column_ = column;
    followed_.reset();
    unplace();
    return *this;
}

// ---- reading

std::optional<std::vector<Condition>> Cursor::conditions() {
    // An empty list lets every row pass, while nullopt means no rows at all; callers must keep the
    // two apart. Call it after `sync`, which brings `followed_` up to date.
    std::vector<Condition> all = filter_;
    if (parent_) {
        if (!followed_) return std::nullopt;
        all.push_back({column_, Condition::Eq, *followed_});
    }
    return all;
}

bool Cursor::passes(const Row& r, const std::vector<Condition>& conds) const {
    for (const Condition& c : conds) {
        // The index needs no check: `where` and `follow` refused unknown columns when the
        // condition was set up.
        int i = r.layout()->indexOf(c.column);
        if (!holds(c, r.layout()->column(i), r.value(i))) return false;
    }
    return !predicate_ || predicate_(r);
}

// As the store orders: the order's columns, then the record number (added rows last).
int Cursor::compare(const Row& a, const Row& b) const {
    for (int i : orderColumns_)
        if (int c = compareValues(a.layout()->column(i), a.value(i), b.value(i))) return c;
    return a.recno() < b.recno() ? -1 : a.recno() > b.recno() ? 1 : 0;
}

// Up to `limit` rows after `from` (before it, going backward): a page of stored rows by key, those
// this workspace holds left out, merged with the held rows that pass the filter.
std::vector<Row> Cursor::page(const Row* from, bool backward, int limit, const QStringList& only) {
    auto conds = conditions();
    if (!conds) return {};
    // Turns round with the direction, so that "before" means met earlier on the walk. The cut at
    // `from`, the sort and the merge all use it, and must agree for rows to come out once and in
    // order.
    auto before = [&](const Row& a, const Row& b) {
        return backward ? compare(a, b) > 0 : compare(a, b) < 0;
    };

    std::vector<const Row*> held;
    for (const auto& [id, h] : t_.held) {
        // A held row is judged by its held values, so a change not yet saved can bring it into the
        // filter, take it out or move it in the order.
        if (h.state == HeldRow::Deleted || !passes(h.row, *conds)) continue;
        if (from && !before(*from, h.row)) continue;
        held.push_back(&h.row);
    }
    std::sort(held.begin(), held.end(), [&](const Row* a, const Row* b) { return before(*a, *b); });

    Select s;
    s.conditions = *conds;
    s.predicate = predicate_;
    s.order = order_;
    s.backward = backward;
    s.limit = limit;
    // The order's columns come along even when the caller wants fewer: the merge compares them,
    // and the last row of a page serves as the start of the next.
    if (!only.isEmpty()) s.only = only + order_.split(QLatin1Char('+'), Qt::SkipEmptyParts);
    std::vector<Row> stored;
    std::optional<Row> after;
    if (from) after = *from;
    // Leaving out held rows can make a page short, so reading goes on until enough remain or the
    // store has no more. With limit 3, stored records 1 to 6 and record 2 held, the first read
    // gives 1, 2, 3 and keeps 1 and 3; the second adds 4, 5, 6, and the merge returns 1, the held
    // 2, and 3.
    for (bool exhausted = false; !exhausted && int(stored.size()) < limit;) {
        s.after = after ? &*after : nullptr;
        std::vector<Row> rows = t_.source->select(s);
        rowsRead_ += std::int64_t(rows.size());
        exhausted = int(rows.size()) < limit;
        if (rows.empty()) break;
        // Copied before the loop below moves rows out, and taken even when this row is held, so
        // that the next read starts beyond it.
        after = rows.back();
        for (Row& r : rows)
            if (!t_.held.count(r.recno())) stored.push_back(std::move(r));
    }

    std::vector<Row> out;
    size_t i = 0, j = 0;
    while (int(out.size()) < limit && (i < held.size() || j < stored.size())) {
        // Apart, not by ?: — that would copy the stored row rather than move it.
        if (i < held.size() && (j == stored.size() || before(*held[i], stored[j])))
            out.push_back(*held[i++]);
        else
            out.push_back(std::move(stored[j++]));
    }
    return out;
}

void Cursor::setRow(Row r) {
    current_ = std::move(r);
}

bool Cursor::land(std::vector<Row> rows) {
    if (rows.empty()) return false;
    setRow(std::move(rows.front()));
    return true;
}

// Null when nothing is held for the current row or it is held as deleted. The pointer leads into
// the held map itself, so writing through it alters the held change.
Row* Cursor::heldRow() {
    if (!current_) return nullptr;
    auto it = t_.held.find(current_->recno());
    return it == t_.held.end() || it->second.state == HeldRow::Deleted ? nullptr : &it->second.row;
}

// Opened, ordered or filtered anew, the cursor stands on its first row, read only when it is
// first asked for: a window that sets up its order and filter in steps reads the store once.
void Cursor::unplace() {
    current_.reset();
    unplaced_ = true;
}

// A child stands under its parent's current row: when the parent has moved, it starts again; so
// does a cursor not placed yet, unless the caller only reads rows (`place` false).
bool Cursor::sync(bool place) {
    if (parent_) {
        std::optional<Value> now;
        // `atEnd` and `row` sync the parent in turn, so a chain of relations is brought up to date
        // from the top down.
        if (!parent_->atEnd()) now = parent_->row().value(parent_->layout()->indexOf(parentColumn_));
        if (now != followed_) {
            followed_ = std::move(now);
            unplace();
        }
    }
    // With `place` false the mark stays set, and a later call that needs a current row still puts
    // the cursor on the first one.
    if (!unplaced_ || !place) return false;
    unplaced_ = false;
    current_.reset();
    land(page(nullptr, false, 1));
    return true;
}

// Under its parent, for a move that places the cursor itself.
void Cursor::settle() {
    sync(false);
    // Left set, the mark would make the next `sync` jump to the first row, away from the place the
    // caller is about to choose.
    unplaced_ = false;
}

bool Cursor::first() {
    // When `sync` has just placed the cursor, the first row is already read and a second query is
    // spared.
    if (sync()) return current_.has_value();
    current_.reset();
    return land(page(nullptr, false, 1));
}

bool Cursor::last() {
    settle();
    current_.reset();
    return land(page(nullptr, true, 1));
}

bool Cursor::next() {
    sync();
    if (!current_) return false;
    // Starts from the row as held, since a held change to an order column moves the row and `page`
    // places it by its new values.
    Row from = row();
    return land(page(&from, false, 1));
}

bool Cursor::previous() {
    sync();
    if (!current_) return last();
    Row from = row();
    return land(page(&from, true, 1));
}

// A record number not found leaves the cursor where it stood, or was to stand.
bool Cursor::goTo(std::int64_t recno) {
    sync(false);
    // Held rows come first: the store would give the values before the change, and would still
    // find a row held as deleted.
    if (auto it = t_.held.find(recno); it != t_.held.end()) {
        if (it->second.state == HeldRow::Deleted) return false;
        unplaced_ = false;
        setRow(it->second.row);
        return true;
    }
    std::optional<Row> r = t_.source->read(recno);
    if (!r) return false;
    ++rowsRead_;
    unplaced_ = false;
    setRow(std::move(*r));
    return true;
}

// A key as the order's first column holds it: a text longer than the column is cut, since a longer
// key follows every key that begins with its first characters.
Value Cursor::orderKey(const Value& key) const {
    if (orderColumns_.empty())
        throw Error(ErrorCode::General, QStringLiteral("Tabela %1 nima urejenosti").arg(table()), {},
                    table());
    int at = orderColumns_.front();
    const Column& c = layout()->column(at);
    Value v = key;
    // Must come before `fitted`, which refuses a text too wide. In a column 5 wide, ABCDEFG is
    // looked for as ABCDE.
    if (auto* s = std::get_if<QString>(&v); s && c.kind == Kind::Char && characterCount(*s) > c.width)
        *s = s->left(c.width);
    return fitted(*layout(), at, std::move(v));
}

bool Cursor::seek(const Value& key) {
    settle();
    Value v = orderKey(key);
    // A row that sorts before every row of this key: empty later columns and record number 0.
    std::vector<Value> values;
    for (const Column& each : layout()->columns())
        values.push_back(emptyValue(each.kind));
    // `page` returns only rows strictly after the probe. Ordered by two columns with key 7, the
    // probe is (7, empty, record 0), so even a row equal to it in both columns follows it by its
    // record number.
    Row probe(layout(), 0, std::move(values));
    probe.setValue(orderColumns_.front(), std::move(v));
    current_.reset();
    return land(page(&probe, false, 1));
}

bool Cursor::find(const Value& key, bool prefix) {
    // Worked out here as well, so that the row found is compared with the key as cut to the
    // column, not as the caller gave it.
    Value wanted = orderKey(key);
    if (!seek(wanted)) return false;
    int at = orderColumns_.front();
    const Value& found = row().value(at);
    bool same = compareValues(layout()->column(at), found, wanted) == 0;
    // Only text can match by its beginning: for AB the row found may hold ABC. A number or a date
    // must be equal.
    if (!same && prefix)
        if (auto* s = std::get_if<QString>(&found)) same = s->startsWith(std::get<QString>(wanted));
    if (!same) current_.reset();
    return same;
}

void Cursor::pastEnd() {
    settle();
    current_.reset();
}

void Cursor::refresh() {
    sync();
    reread();
}

void Cursor::toEnd() {
    settle();
    current_.reset();
}

// The current row gone (deleted, rolled back): the next one in order, else (unless the cursor is
// to go past the end) the one before, else none.
void Cursor::reposition(const Row& gone, bool toEnd) {
    // `gone` has to be the caller's own copy, because the current row is emptied before `page`
    // reads from it.
    current_.reset();
    if (land(page(&gone, false, 1)) || toEnd) return;
    land(page(&gone, true, 1));
}

void Cursor::renumber(std::int64_t from, std::int64_t to) {
    if (current_ && current_->recno() == from) current_->setRecno(to);
}

void Cursor::reread() {
    if (!current_) return;
    std::int64_t id = current_->recno();
    if (Row* h = heldRow()) {
        setRow(*h);
        return;
    }
    std::optional<Row> r;
    // An added row has no stored counterpart, and an id still in the held map at this point is
    // held as deleted. Either way the row is gone and the cursor moves to a neighbour.
    if (!store::isAdded(id) && !t_.held.count(id)) r = t_.source->read(id);
    if (r) {
        ++rowsRead_;
        setRow(std::move(*r));
    } else {
        Row gone = *current_;
        reposition(gone, false);
    }
}

bool Cursor::atEnd() {
    sync();
    return !current_;
}

const Row& Cursor::row() {
    sync();
    if (!current_)
        throw Error(ErrorCode::General, QStringLiteral("Tabela %1 nima tekočega zapisa").arg(table()), {},
                    table());
    // The reference leads into the held map or to `current_`, so it lasts only until the cursor
    // moves or the held entry goes. Callers that move or delete take a copy first.
    if (Row* h = heldRow()) return *h;
    return *current_;
}

std::int64_t Cursor::recno() {
    std::int64_t id = row().recno();
    return store::isAdded(id) ? 0 : id;
}

bool Cursor::isAdded() {
    sync();
    return current_ && store::isAdded(current_->recno());
}

// ---- writing

// A table written at once: in the store a short transaction of its own; a free table has none.
void Cursor::atOnce(const std::function<void()>& write) {
    if (!t_.inStore) return write();
    // `commit` is reached only when `write` returns; an Error leaves the scope without it.
    WriteScope scope(ws_.connection());
    write();
    scope.commit();
}

void Cursor::edit(const std::function<void(Row&)>& change) {
    const Row& now = row();
    // The change is made on a copy, so if `change` throws, or a check below refuses the result,
    // the row stays as it was.
    Row copy = now;
    change(copy);
    if (t_.holding == WorkspaceTable::AtOnce) {
        atOnce([&] {
            if (!t_.source->update(copy, Update::Merge))
                throw Error(ErrorCode::Conflict,
                            QStringLiteral("Zapis tabele %1 je medtem spremenila druga postaja").arg(table()),
                            {}, table());
        });
        setRow(std::move(copy));
        return;
    }
    if (t_.holding == WorkspaceTable::View) {
        for (int i = 0; i < copy.layout()->size(); ++i) {
            const QString& name = copy.layout()->column(i).name;
            // Setting a column to the value it already has is allowed; only a real difference
            // outside the view's updatable columns is refused.
            if (copy.value(i) != now.value(i) && !t_.view.updatable.contains(name, Qt::CaseInsensitive))
                throw Error(ErrorCode::Schema,
                            QStringLiteral("Stolpca %1 pogleda %2 ni mogoče spreminjati").arg(name, table()),
                            {}, table());
        }
    }
    // Only the row inside the entry is replaced, not its state, so an added row that is edited
    // again remains Added.
    if (Row* h = heldRow())
        *h = std::move(copy);
    else
        t_.held.insert_or_assign(copy.recno(), HeldRow{HeldRow::Changed, std::move(copy)});
}

void Cursor::append(const std::function<void(Row&)>& fill) {
    sync();
    if (t_.holding == WorkspaceTable::View)
        throw Error(ErrorCode::General, QStringLiteral("V pogled %1 ni mogoče dodajati vrstic").arg(table()),
                    {}, table());
    Row r = Row::blank(layout(), ws_.today());
    if (parent_) {
        if (!followed_)
            throw Error(ErrorCode::General,
                        QStringLiteral("Tabela %1 nima tekočega zapisa").arg(parent_->table()), {}, table());
        // Set before `fill` runs, so `fill` finds the key in place and can read it.
        r.setValue(layout()->indexOf(column_), *followed_);
    }
    if (fill) fill(r);
    if (t_.holding == WorkspaceTable::AtOnce) {
        atOnce([&] { t_.source->insert(r); });
    } else {
        // The workspace gives a provisional number that keys the held entry; `recno()` reports it
        // as 0, and `renumber` puts the final one in its place.
        r.setRecno(ws_.nextAddedId());
        t_.held.emplace(r.recno(), HeldRow{HeldRow::Added, r});
    }
    setRow(std::move(r));
}

void Cursor::remove() {
    Row gone = row();
    if (t_.holding == WorkspaceTable::View)
        throw Error(ErrorCode::General, QStringLiteral("Iz pogleda %1 ni mogoče brisati").arg(table()), {},
                    table());
    if (t_.holding == WorkspaceTable::AtOnce) {
        atOnce([&] { t_.source->remove(gone.recno()); });
    } else if (isAdded()) {
        // An added row exists nowhere but in the map, so erasing its entry deletes it. A stored
        // row stays there marked Deleted, or `page` would bring it back from the store.
        t_.held.erase(gone.recno());
    } else {
        t_.held.insert_or_assign(gone.recno(), HeldRow{HeldRow::Deleted, gone});
    }
    reposition(gone, true);
}

void Cursor::hold() {
    const Row& now = row();
    if (t_.holding != WorkspaceTable::AtOnce && !heldRow())
        t_.held.emplace(now.recno(), HeldRow{HeldRow::Changed, now});
}

std::vector<Row> Cursor::rows(const Row* from, bool backward, int limit) {
    sync(false);
    return page(from, backward, limit);
}

// ---- totals

void Cursor::forEachValue(const QString& column, const std::function<void(const Value&)>& visit) {
    const int at = layout()->indexOf(column);
    sync(false);
    // The direct read sees single stored values: it can neither merge held rows nor hand a whole
    // row to the predicate, so either of these sends the work through `forEach`.
    if (!t_.held.empty() || predicate_) return forEach([&](const Row& r) { visit(r.value(at)); }, {column});
    auto conds = conditions();
    if (!conds) return;
    Select s;
    s.conditions = *conds;
    s.order = order_;
    t_.source->eachValue(s, at, [&](const Value& v) {
        ++rowsRead_;
        visit(v);
    });
}

void Cursor::forEach(const std::function<void(const Row&)>& visit, const QStringList& only) {
    sync(false);
    std::optional<Row> from;
    // Pages grow from 256 rows to 1024, 4096 and then 16384, where they stay: a short list costs
    // one small read, a long one few large ones.
    for (int size = pageSize;; size = std::min(size * 4, 16 * 1024)) {
        std::vector<Row> rows = page(from ? &*from : nullptr, false, size, only);
        for (const Row& r : rows)
            visit(r);
        // A page shorter than asked for is the last. With exactly 256 rows, a second read that
        // returns none ends the walk.
        if (int(rows.size()) < size) return;
        from = std::move(rows.back());
    }
}

void Cursor::forEachHeld(const std::function<void(const Row&)>& visit) const {
    for (const auto& [id, h] : t_.held)
        if (h.state != HeldRow::Deleted) visit(h.row);
}

Decimal Cursor::sum(NumberCol key) {
    Decimal total;
    int i = layout()->indexOf(key);
    forEach([&](const Row& r) { total += std::get<Decimal>(r.value(i)); });
    return total;
}

// Counted by walking the rows, because the store knows nothing of the held ones.
std::int64_t Cursor::count() {
    std::int64_t n = 0;
    forEach([&](const Row&) { ++n; });
    return n;
}

std::int64_t Cursor::recordCount() {
    Select highest;
    highest.backward = true; // in record number order, from the end
    highest.limit = 1;
    std::vector<Row> rows = t_.source->select(highest);
    return rows.empty() ? 0 : rows.front().recno();
}

} // namespace zop::store
