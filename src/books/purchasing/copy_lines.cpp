/*
 * Copying works on rows in memory only: a source line fills a receipt line, and the quantity the
 * receipt took is then counted back on the source. Saving both rows is left to the caller.
 */
#include "books/purchasing/copy_lines.h"

#include "books/purchasing/purchase_line.h"
#include "books/schema/columns.h"
#include "store/row.h"

namespace zop::books::purchasing {

bool stillToReceive(const store::Row& orderLine) {
    return orderLine[col::kolicina] > orderLine[col::odprema];
}

bool stillOnConsignment(const store::Row& consignmentLine) {
    return !consignmentLine[col::kolicina].isZero();
}

namespace {
// Sets these four columns and no others, so the receipt line's discount, VAT and amount stay as
// they were.
void propose(store::Row& receiptLine, const store::Row& source, const Decimal& quantity) {
    receiptLine.set(col::sif_ar, source[col::sif_ar]);
    receiptLine.set(col::naz_ar, source[col::naz_ar]);
    receiptLine.set(col::kolicina, quantity);
    receiptLine.set(col::cena, source[col::cena]);
}
} // namespace

void proposeFromOrder(store::Row& receiptLine, const store::Row& orderLine) {
    propose(receiptLine, orderLine, orderLine[col::kolicina] - orderLine[col::odprema]);
}

void proposeFromConsignment(store::Row& receiptLine, const store::Row& consignmentLine) {
    propose(receiptLine, consignmentLine, consignmentLine[col::kolicina]);
}

void countReceived(store::Row& orderLine, const Decimal& quantity) {
    orderLine.set(col::odprema, orderLine[col::odprema] + quantity);
}

void keepOnConsignment(store::Row& consignmentLine, const Decimal& taken) {
    const Decimal left = consignmentLine[col::kolicina] - taken;
    consignmentLine.set(col::kolicina, left);
    // The amount is worked out anew from what is left: 10 held, 4 taken, net price 5 and davek_n 1
    // leave 6 × 5 + 1 × 6 = 36.
    consignmentLine.set(col::znesek, left * netPrice(consignmentLine) + consignmentLine[col::davek_n] * left);
}

} // namespace zop::books::purchasing
