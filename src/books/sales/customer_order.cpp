#include "books/sales/customer_order.h"

#include "books/schema/columns.h"
#include "store/row.h"

namespace zop::books::sales {

bool stillToDeliver(const store::Row& orderLine) {
    return orderLine[col::kolicina] > orderLine[col::odprema];
}

PrintRows openOrderLines(store::Connection& c, const Filter& filter, const QStringList& order) {
    // The view carries no user; the user bound compares the order's header, taken beside the view.
    PrintRows lines =
        selectRows(c,
                   QStringLiteral("SELECT v.*, h.sif_up FROM PREJIZDO AS v LEFT JOIN prejpart AS h "
                                  "ON h.rowid = (SELECT rowid FROM prejpart WHERE sif_dok = "
                                  "v.sif_dok LIMIT 1)"),
                   filter, order);
    std::erase_if(lines.rows, [](const store::Row& l) { return !stillToDeliver(l); });
    return lines;
}

} // namespace zop::books::sales
