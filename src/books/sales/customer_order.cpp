#include "books/sales/customer_order.h"

#include "books/masterdata/prices.h"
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

void completeOrderLine(store::Row& line, const store::Row& article) {
    line.set(col::mpcena, discounted(line[col::cena], line[col::rabat]) + line[col::davek]);
    line.set(col::znesek, line[col::kolicina] * line[col::mpcena]);
    line.set(col::sif_da, article[col::sif_da]);
}

void OrderTotals::add(const store::Row& line) {
    amount += line[col::znesek];
    vat += line[col::kolicina] * line[col::davek];
}

void OrderTotals::store(store::Row& header) const {
    header.set(col::znesek, amount);
    header.set(col::davek, vat);
}

} // namespace zop::books::sales
