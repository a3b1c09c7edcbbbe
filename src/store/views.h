#pragma once
// SQLite stores no view across two files. Such views are kept as text in a table of zop.dbc, and
// every connection makes them temporary views once the other databases are attached.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace zop::store {

class Connection;

inline constexpr const char* viewTable = "zop_pogledi";

// Keeps (or replaces) a view's definition, a single SELECT, in the main database.
void putView(Connection& c, const QString& name, const QString& select);
std::vector<std::pair<QString, QString>> storedViews(Connection& c); // name and SELECT, by name

// Makes every kept view a temporary view of this connection. A view that cannot be made (a
// database not attached, a table missing) does not stop the others: each comes back with its error.
std::vector<std::pair<QString, QString>> makeViewsTemporary(Connection& c);

} // namespace zop::store
