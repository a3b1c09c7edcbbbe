#pragma once
// A table that the table tools were pointed at: a free .dbf file, or one table of a .dbc. A .dbc
// the run has attached is reached through the run's connection; any other through its own.
#include <QString>
#include <QStringList>
#include <memory>

namespace zop::store {
class Connection;
class Table;
} // namespace zop::store

namespace zop::books {
class Station;
}

namespace zop::books::console {

class TableFile {
public:
    // The tables of a .dbc, by name; an Error when it is no database.
    static QStringList tablesOf(Station& station, const QString& dbc);
    static bool isDatabase(const QString& path); // by its extension: .dbc

    // Opens a .dbf, or `table` of a .dbc; an Error when there is no such table.
    TableFile(Station& station, const QString& path, const QString& table = {});
    ~TableFile();

    bool isFree() const { return !connection_; }
    const QString& path() const { return path_; }
    const QString& name() const { return name_; }
    QString title() const; // "arti v sifranti.dbc", "nalepke.dbf"
    store::Table& table() { return *table_; }

    // For a table of a .dbc: the connection and schema it is reached by.
    store::Connection& connection() const { return *connection_; }
    const QString& schema() const { return schema_; }

    // Closes the table for a change of its file, and opens it again afterwards.
    void close();
    void reopen();

private:
    static store::Connection* attached(Station& station, const QString& path, QString& schema);

    Station& station_;
    QString path_, name_, schema_;
    std::unique_ptr<store::Connection> own_;
    store::Connection* connection_ = nullptr;
    std::unique_ptr<store::Table> table_;
};

} // namespace zop::books::console
