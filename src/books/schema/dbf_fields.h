#pragma once
// A declared column as a DBF field: the free tables carry the same types as the declaration.
#include "core/table_def.h"
#include "dbf/field.h"

#include <QList>

namespace zop::books::schema {

dbf::FieldSpec fieldOf(const ColumnDef& column);
QList<dbf::FieldSpec> fieldsOf(const TableDef& table); // every declared column, in order

} // namespace zop::books::schema
