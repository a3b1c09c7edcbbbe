/*
 * Turns column declarations into DBF field descriptions; the upgrades use them to add columns to
 * free tables and to create the movement table, with fields in declared order.
 */
#include "books/schema/dbf_fields.h"

#include "books/schema/changes.h"

namespace zop::books::schema {

dbf::FieldSpec fieldOf(const ColumnDef& column) {
    // Char keeps this initial value, so its case only breaks.
    char type = 'C';
    switch (column.kind) {
    case Kind::Char:
        break;
    case Kind::Numeric:
        type = 'N';
        break;
    case Kind::Date:
        type = 'D';
        break;
    case Kind::Logical:
        type = 'L';
        break;
    case Kind::Memo:
        type = 'M';
        break;
    }
    return {qs(column.name), type, column.width, column.decimals};
}

QList<dbf::FieldSpec> fieldsOf(const TableDef& table) {
    QList<dbf::FieldSpec> out;
    for (const ColumnDef& c : table.columns)
        out << fieldOf(c);
    return out;
}

} // namespace zop::books::schema
