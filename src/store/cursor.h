#pragma once
// A window's view of one table in its workspace: a filter, an order, a current row and the moves.
// It reads the store page by page by key, the held rows laid over the stored ones, so a table of
// any size is never loaded whole and no statement stays open between calls.
#include "store/table.h"

#include <functional>
#include <optional>

namespace zop::store {

class Workspace;
struct WorkspaceTable;

class Cursor {
public:
    Cursor(Workspace& ws, WorkspaceTable& table);
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    const QString& table() const;
    LayoutPtr layout() const;
    const QString& order() const { return order_; }

    // The order: column names joined by '+', as in a tag; empty is record number order.
    Cursor& orderBy(const QString& order);
    template <class T> Cursor& where(Col<T> key, Condition::Op op, const T& v) {
        return where({QString::fromUtf8(key.name.data(), qsizetype(key.name.size())), op, Value(v)});
    }
    Cursor& where(Condition c);
    Cursor& where(std::function<bool(const Row&)> predicate);
    // Every row again: the conditions and the predicate dropped (a list limited to a group, then not).
    Cursor& clearWhere();
    // Only the rows whose `key` equals the parent's current `parentKey`, followed as the parent
    // moves (header -> lines). With the same column it is also a lookup: line -> its article.
    template <class T> Cursor& follow(Cursor& parent, Col<T> parentKey, Col<T> key) {
        return follow(parent, name(parentKey), name(key));
    }
    template <class T> Cursor& follow(Cursor& parent, Col<T> key) { return follow(parent, key, key); }
    Cursor& follow(Cursor& parent, const QString& parentColumn, const QString& column);

    // Moves; each says whether the cursor stands on a row. `next` on the last row and `previous`
    // on the first stay there; from past the end, `previous` goes to the last row.
    bool first();
    bool last();
    bool next();
    bool previous();
    bool goTo(std::int64_t recno); // ignores the filter, as a record number does
    // Near positioning by the order's first column: the first row whose key is `key` or follows it
    // (the order's later columns as if empty). Past the end, and false, when no key follows.
    bool seek(const Value& key);
    // The first row whose key is `key`, or, for a prefix, begins with it; else past the end.
    bool find(const Value& key, bool prefix = false);
    // Stands on no row, as past the end (a code that was looked for and not found).
    void pastEnd();
    // Re-reads the current row, or moves to the first when the parent moved.
    void refresh();
    // Past the end, on no row: what a search that found nothing leaves.
    void toEnd();

    bool atEnd();         // past the end: no current row
    const Row& row();     // the current row as held; an Error past the end
    std::int64_t recno(); // 0 for a row added and not saved yet
    bool isAdded();
    template <class T> T operator[](Col<T> key) { return row()[key]; }

    // Changes the current row. In a held table the change is held; in a table written at once it
    // is written now, in a short transaction of its own.
    void edit(const std::function<void(Row&)>& change);
    template <class T> void set(Col<T> key, const T& v) {
        edit([&](Row& r) { r.set(key, v); });
    }
    void set(TextCol key, const char* v) { set(key, QString::fromUtf8(v)); }
    // Adds a row at its defaults (the followed key already set), filled by `fill`; it becomes current.
    void append(const std::function<void(Row&)>& fill = {});
    // Deletes the current row and moves to the next one, or past the end.
    void remove();
    // Holds the current row as read, unchanged, so that Save checks it against the store.
    void hold();

    // Up to `limit` rows after `from` in the order (before it, the nearest first, when `backward`;
    // from the first or the last row without `from`), as held, added rows in their places. The
    // cursor does not move: a grid reads the rows in view with it.
    std::vector<Row> rows(const Row* from, bool backward, int limit);

    // Every row of the filter, in order, as held. With `only`, the stored rows bring only those
    // columns (and the order's), the others empty: a long list of names read quickly.
    void forEach(const std::function<void(const Row&)>& visit, const QStringList& only = {});
    // One column of every row, in order, held changes included; with none held it is read straight
    // from the store, without making the rows.
    void forEachValue(const QString& column, const std::function<void(const Value&)>& visit);
    // The rows of the table this workspace holds added or changed, in no order: what Save will write.
    void forEachHeld(const std::function<void(const Row&)>& visit) const;
    Decimal sum(NumberCol key);
    std::int64_t count();
    // The rows of the table as record numbers count them, the deleted ones and the filter's others
    // included: the highest record number stored.
    std::int64_t recordCount();
    // Rows read from the store so far: a table is paged, never loaded whole.
    std::int64_t rowsRead() const { return rowsRead_; }

private:
    friend class Workspace;
    template <class T> static QString name(Col<T> key) {
        return QString::fromUtf8(key.name.data(), qsizetype(key.name.size()));
    }
    struct Bound;
    std::optional<std::vector<Condition>> conditions(); // none: the parent stands on no row
    bool passes(const Row& r, const std::vector<Condition>& conds) const;
    int compare(const Row& a, const Row& b) const;
    std::vector<Row> page(const Row* from, bool backward, int limit, const QStringList& only = {});
    Value orderKey(const Value& key) const;
    bool land(std::vector<Row> rows);
    void unplace();
    void settle();
    bool sync(bool place = true); // true when it moved to the first row (under a new parent row)
    void reposition(const Row& gone, bool toEnd);
    // After Save or Undo: an added row renumbered, and the current row read anew.
    void renumber(std::int64_t from, std::int64_t to);
    void reread();
    void setRow(Row r);
    void atOnce(const std::function<void()>& write);
    Row* heldRow();

    Workspace& ws_;
    WorkspaceTable& t_;
    QString order_;
    std::vector<int> orderColumns_;
    std::vector<Condition> filter_;
    std::function<bool(const Row&)> predicate_;
    Cursor* parent_ = nullptr;
    QString parentColumn_, column_;
    std::optional<Value> followed_; // the parent's value the cursor stands under
    std::optional<Row> current_;    // as read; a held row is taken from the table's held rows
    bool unplaced_ = true;          // to stand on the first row when next asked
    std::int64_t rowsRead_ = 0;
};

} // namespace zop::store
