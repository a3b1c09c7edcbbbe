#pragma once
// A customer-order line and the order's totals. The line is priced as a delivery-note line; its VAT
// per unit may be typed over and stands as typed. Nothing on an order moves stock; what is delivered
// of it the delivery notes count in odprema.
#include "books/report_rows.h"
#include "books/sales/proforma.h"
#include "core/decimal.h"

namespace zop::store {
class Row;
}

namespace zop::books::sales {

// A line is open while more was ordered (kolicina) than delivered so far (odprema): the copy
// window lists it, "Izpis obveznosti" prints it.
bool stillToDeliver(const store::Row& orderLine);
// The open lines of PREJIZDO, with the user of their order, that pass the filter, ordered by `order`.
PrintRows openOrderLines(store::Connection& c, const Filter& filter, const QStringList& order);

// The order's totals over its lines as held, as a proforma has them.
using OrderTotals = ProformaTotals;

} // namespace zop::books::sales
