#pragma once
// An installation folder, as set-up makes it:
//   PODA.DBF  common/{sifranti.dbc, nalepke.dbf}  <year>/zop.dbc  jt/{jt.dbc, obresti.dbf}  ulb/ulb.dbc
//   naprave/
// and the one place that turns a stored path into a real one.
#include "core/table_def.h"

#include <QString>
#include <memory>
#include <span>

namespace zop::store {

class Connection;
class Table;

class Installation {
public:
    explicit Installation(const QString& folder);
    const QString& folder() const { return folder_; }

    QString poda() const { return resolve(QStringLiteral("PODA.DBF")); }
    QString sifranti() const { return resolve(QStringLiteral("common/sifranti.dbc")); }
    QString nalepke() const { return resolve(QStringLiteral("common/nalepke.dbf")); }
    QString jt() const { return resolve(QStringLiteral("jt/jt.dbc")); }
    QString obresti() const { return resolve(QStringLiteral("jt/obresti.dbf")); }
    QString ulb() const { return resolve(QStringLiteral("ulb/ulb.dbc")); }
    QString devices() const { return resolve(QStringLiteral("naprave")); }
    QString zop(const QString& dataFolder) const; // the year's database in a data folder
    // A free table's file: its declared path from the installation, "year/" meaning the data folder.
    QString freeTable(const TableDef& def, const QString& dataFolder) const;

    // Backslashes become slashes; each name is found in any letter case (as given when there is
    // none yet); a relative path is taken from the installation folder; drive a: is naprave/a,
    // and an Error when that folder is absent (no diskette). Other drives do not exist here.
    QString resolve(const QString& stored) const;
    // A file in a stored folder, which means the same with or without its trailing separator
    // (backslash or slash): every stored folder is joined to a file name here, never by hand.
    QString resolve(const QString& storedFolder, const QString& name) const;
    // Port n is naprave/com<n> where that exists (a test or a forwarded device), else the system's
    // n-th serial port. Takes "COM2", "com2:" or "2"; anything else is a path.
    QString serialPort(int n) const;
    QString serialPort(const QString& stored) const;
    // The form a path is stored in: relative when inside the installation. A path longer than the
    // column is an Error naming the column, never cut.
    QString toStored(const QString& real, int width, const QString& column) const;

    // A station's connection: the data folder's zop.dbc as main, then sifranti, jt and ulb where they
    // exist, always in this order; the free tables whose files exist readable from SQL under their
    // names; and the views across files made temporary.
    std::unique_ptr<Connection> connect(const QString& dataFolder,
                                        std::span<const TableDef* const> freeTables = {}) const;

    // A declared table where it lives: in an attached database of `c`, or its free DBF file.
    std::unique_ptr<Table> open(Connection& c, const QString& dataFolder, const TableDef& def) const;

private:
    QString folder_;
};

} // namespace zop::store
