#pragma once
// Orders to suppliers as the prints read them: the lines still open, and their monthly sums.
#include "books/report_rows.h"

namespace zop::books::purchasing {

// The order lines of NAROIZDO that receipts have not yet taken in full: ordered more than received.
QString openOrderLines();
// What is still to come, as "Izpis obveznosti" charts it: the open quantity, and its value at the
// line's price, by the month of the order.
std::vector<MonthSum> openOrderMonths(store::Connection& c, const Filter& filter);

} // namespace zop::books::purchasing
