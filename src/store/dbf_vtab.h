#pragma once
// Free tables readable from SQL (the console, a temporary view over the movement table): a
// read-only virtual table over a DBF file. The module is registered on each connection and is
// refused in a stored schema: only a connection's own temporary tables use it.
//   CREATE VIRTUAL TABLE temp.temp USING dbf('/path/TEMP.DBF')
// Columns carry the stored types of SQLite tables, and numbers come out as the same scaled
// integers as a stored SCALED_INT column of that width.
#include <QString>

struct sqlite3;

namespace zop::store {

class Connection;

void registerDbfModule(sqlite3* db);
// Makes `alias` a temporary table of the connection over the file.
void attachFreeTable(Connection& c, const QString& alias, const QString& path);

} // namespace zop::store
