#pragma once
// Tables from their declaration, for set-up and the schema upgrades. Nothing is ever dropped:
// columns the program does not know stay, with their values, through every change.
#include "core/table_def.h"
#include "store/row.h"

namespace zop::store {

class Connection;

// The table's actual columns in `schema` (main, sifranti, ...); null when there is no such table.
LayoutPtr readLayout(Connection& c, const QString& schema, const QString& table,
                     const TableDef* declared = nullptr);
bool tableExists(Connection& c, const QString& schema, const QString& table);

// One index per tag, `primary` unique; names sort through the Slovenian key.
void createTable(Connection& c, const QString& schema, const TableDef& def);
void createIndexes(Connection& c, const QString& schema, const TableDef& def); // the missing ones
// A tag's index is named <table>_<tag>; `unique` is taken as given, so that an older table can carry
// its code's index before the upgrade has checked the codes and made it the primary key.
QString indexName(const TableDef& def, const TagDef& tag);
bool indexExists(Connection& c, const QString& schema, const QString& name);
void createIndex(Connection& c, const QString& schema, const TableDef& def, const TagDef& tag, bool unique);
void addColumn(Connection& c, const QString& schema, const QString& table, const ColumnDef& def);
// A column of another width, decimals or kind, values kept and converted (a value that no longer
// fits is an Error naming the column, and nothing changes). Rowids and unknown columns stay.
void changeColumn(Connection& c, const QString& schema, const QString& table, const ColumnDef& def);

// Brings a table to its declaration: made when missing, missing columns added, changed ones
// changed, missing indexes made. Returns whether anything changed.
bool upgradeTable(Connection& c, const QString& schema, const TableDef& def);

// A value of one column as another column holds it; an Error naming the column when it cannot.
Value converted(const Value& v, const Column& from, const Layout& to, int column);

} // namespace zop::store
