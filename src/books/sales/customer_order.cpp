#include "books/sales/customer_order.h"

#include "books/schema/columns.h"
#include "store/row.h"

namespace zop::books::sales {

bool stillToDeliver(const store::Row& orderLine) {
    return orderLine[col::kolicina] > orderLine[col::odprema];
}

PrintRows openOrderLines(store::Connection& c, const Filter& filter, const QStringList& order) {
    PrintRows lines = selectRows(c, QStringLiteral("SELECT * FROM PREJIZDO"), filter, order);
    std::erase_if(lines.rows, [](const store::Row& l) { return !stillToDeliver(l); });
    return lines;
}

} // namespace zop::books::sales
