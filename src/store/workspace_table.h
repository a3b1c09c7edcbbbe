#pragma once
// One table as a workspace holds it: where its rows are read from, where they are written, and the
// rows held over the stored ones.
#include "store/sqlite_table.h"

#include <map>
#include <memory>

namespace zop::store {

// An added row carries an id from here up as its record number until Save gives it a real one, so
// that it sorts after every stored row of equal key, in the order rows were added.
inline constexpr std::int64_t addedBase = std::int64_t(1) << 62;
inline bool isAdded(std::int64_t id) {
    return id >= addedBase;
}

struct HeldRow {
    enum State { Added, Changed, Deleted };
    State state;
    Row row;
};

using HeldRows = std::map<std::int64_t, HeldRow>; // by record number (or added id)

// An updatable copy view: its rows are lines of `base`, found by the rowid the view carries in
// `identity`; only `updatable` columns (named as in both) write through.
struct ViewDef {
    QString view;   // a view of the connection, a temporary one too
    QString schema; // where the view is: "temp" for the views across files
    QString identity;
    const TableDef* base = nullptr;
    QStringList updatable;
};

struct WorkspaceTable {
    enum Holding { Held, AtOnce, View };

    QString name, key;
    Holding holding = Held;
    bool inStore = true;               // a .dbc table or view; false for a free table
    std::unique_ptr<Table> source;     // what cursors read
    std::unique_ptr<SqliteTable> base; // a view's lines table
    ViewDef view;
    HeldRows held;

    Table& target() const { return base ? *base : *source; }
};

} // namespace zop::store
