#pragma once
// The values of a proforma: its lines priced by the article's quantity tiers and the customer's
// discount, its totals, and its lines copied into a delivery note. Nothing here moves stock.
#include "core/decimal.h"

namespace zop::store {
class Row;
}

namespace zop::books::sales {

// Leaving the quantity: tier C from `meja2` on, else tier B from `meja1` on (a tier without a
// price does not count), each without VAT; else the article's stored net price `pcena_ar`. The
// VAT per unit follows the new price.
void priceProformaByQuantity(store::Row& line, const store::Row& article, const Decimal& rate);
// "Zapiši": mpcena = cena × (1 − rabat/100) + davek as it stands (typed over too), then
// znesek = kolicina × mpcena as stored.
void completeProformaLine(store::Row& line);

// Z = Σ znesek, V = Σ kolicina × davek; shown and stored without rounding beyond the columns.
struct ProformaTotals {
    Decimal amount, vat;
    void add(const store::Row& line);
    Decimal net() const { return amount - vat; }
    void store(store::Row& header) const;
};

// Listed for copying: a line of the partner's with a quantity left (not 0, below 0 too).
bool leftToDeliver(const store::Row& proformaLine);
// A delivery-note line proposed from a proforma line: article, name, the quantity left and the
// net price; the line window does the rest.
void proposeFromProforma(store::Row& deliveryLine, const store::Row& proformaLine);
// A whole proforma copied line by line: the proforma's own values, with the article's prices of
// the moment as the delivery line records them.
void copyWholeLine(store::Row& deliveryLine, const store::Row& proformaLine, const store::Row& article);
// The proforma line less what went into the delivery note, valued at its own price.
void lowerProformaLine(store::Row& proformaLine, const Decimal& delivered);

} // namespace zop::books::sales
