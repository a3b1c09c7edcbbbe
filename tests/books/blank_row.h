#pragma once
// A new row of a declared table, without a database: every column at its default, as on the
// first day of 2001. Amounts in the rules' tests are written as text.
#include "books/schema/tables.h"
#include "store/row.h"
#include "store/stored.h"

#include <QDate>
#include <memory>
#include <vector>

namespace zop::books::test {

inline Decimal d(const char* s) {
    return Decimal::mustParse(s);
}

inline store::Row blank(const TableDef& def) {
    std::vector<store::Column> columns;
    for (const ColumnDef& c : def.columns)
        columns.push_back(store::columnOf(c));
    auto layout = std::make_shared<const store::Layout>(QString::fromUtf8(def.name.data()), columns, &def);
    return store::Row::blank(layout, QDate(2001, 1, 1));
}

} // namespace zop::books::test
