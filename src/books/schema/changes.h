#pragma once
// The small test-then-act changes the upgrades are made of. Each looks at the table as it is and
// changes it only when it differs from the declaration, so that a second run changes nothing.
#include "core/table_def.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <string_view>

namespace zop::store {
class Connection;
class TableLock;
} // namespace zop::store

namespace zop::books::schema {

using store::Connection;

// The declared table or column; an Error when the declaration lacks it.
const TableDef& declared(std::string_view table);
const ColumnDef& declaredColumn(const TableDef& def, std::string_view column);

// An Error naming the table when `schema` lacks it.
void requireTable(Connection& c, const QString& schema, const TableDef& def);

// Adds the columns marked `upgrade` that the table lacks, in declared order. Rows already there get
// the kind's empty value; the declared default holds for rows added later. Returns the names added.
QStringList addUpgradeColumns(Connection& c, const QString& schema, const TableDef& def);
// Gives a column the declared kind, width and decimals when it has others; true when it changed.
bool setColumnType(Connection& c, const QString& schema, const TableDef& def, const ColumnDef& column);
// Makes the stored default the declared one when it is another; true when it changed.
bool setColumnDefault(Connection& c, const QString& schema, const TableDef& def, const ColumnDef& column);
// Drops and builds again the index of one tag.
void rebuildIndex(Connection& c, const QString& schema, const TableDef& def, std::string_view tag);

// Exclusive use of one table for the time of a step; an Error (InUse) when another holds it.
class ExclusiveUse {
public:
    ExclusiveUse(Connection& c, const QString& schema, const TableDef& def);
    ~ExclusiveUse();
    ExclusiveUse(const ExclusiveUse&) = delete;
    ExclusiveUse& operator=(const ExclusiveUse&) = delete;

private:
    std::unique_ptr<store::TableLock> lock_;
};

QString qs(std::string_view s);

} // namespace zop::books::schema
