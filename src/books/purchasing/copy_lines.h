#pragma once
// A line of an order or a consignment receipt copied into a goods receipt: what the new receipt
// line is proposed from it, which source lines still have something to take, and how the source
// line changes by what the receipt line wrote.
#include "core/decimal.h"

namespace zop::store {
class Row;
}

namespace zop::books::purchasing {

// An order line still to receive: more ordered (kolicina) than received so far (odprema).
bool stillToReceive(const store::Row& orderLine);
// A consignment line that still holds goods on consignment.
bool stillOnConsignment(const store::Row& consignmentLine);

// The source's article, name and price; the quantity still open on an order line, all that a
// consignment line holds.
void proposeFromOrder(store::Row& receiptLine, const store::Row& orderLine);
void proposeFromConsignment(store::Row& receiptLine, const store::Row& consignmentLine);

// The order line counts the quantity written into the receipt as received, above the ordered too.
void countReceived(store::Row& orderLine, const Decimal& quantity);
// What stays on the consignment line when `taken` goes into the receipt: its quantity less that,
// valued at the line's own price, discount and input VAT. Below zero when more was taken.
void keepOnConsignment(store::Row& consignmentLine, const Decimal& taken);

} // namespace zop::books::purchasing
