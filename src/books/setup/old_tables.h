#pragma once
// The tables of an older installation, which lie as DBF files: the code lists in common/ or beside
// it, the program's tables in a year folder or beside it, the settings table at the top.
#include "core/table_def.h"

#include <QString>
#include <functional>
#include <vector>

namespace zop::store {
class Connection;
}

namespace zop::books::setup {

using Report = std::function<void(const QString& line)>;

struct OldTable {
    const TableDef* def;
    QString path;
};

struct OldInstallation {
    QString folder;
    QString year; // the name of the folder that holds the program's tables; empty when they lie at the top
    std::vector<OldTable> tables;
    const OldTable* find(const TableDef& def) const;
};

// Looks for every declared table's file, in any letter case. Only reads.
OldInstallation findOldTables(const QString& folder);

// A new table of `schema` with the old table's columns only: a declared column found by its name or
// by the ten characters a DBF name keeps, with its declared kind; any other column kept as it is.
// Rows keep their record numbers; deleted ones are left out. Says what it took and what it could not.
void importTable(store::Connection& c, const QString& schema, const OldTable& old, const Report& report);
// The same for a free table, written as a DBF file at `target`.
void importFreeTable(const OldTable& old, const QString& target, const Report& report);

} // namespace zop::books::setup
