#pragma once
// The values of a retail receipt: a line as the till adds it, the same line at printing, the
// amount to pay, and the cash of a deposit counted from its pieces.
#include "core/decimal.h"

#include <QString>
#include <optional>
#include <vector>

namespace zop::store {
class Row;
}

namespace zop::books::retail {

// A line entered at the till: retail price, a quantity tier turned into a discount, the price
// without VAT, the amount before the discount and the VAT it contains.
void fillTillLine(store::Row& line, const store::Row& article, const Decimal& rate);
// The same at a retail price typed over the article's.
void fillTillLine(store::Row& line, const store::Row& article, const Decimal& rate,
                  const Decimal& retailPrice);
// Printing: amount, prices and VAT each multiplied by (1 − rabat/100).
void applyDiscount(store::Row& line);
// The amount to pay: Σ kolicina × mpcena × (1 − rabat/100) over the lines still undiscounted,
// rounded to whole units.
Decimal amountToPay(const std::vector<store::Row>& lines);
// The same sum, not rounded: what the payment window divides by a currency's rate.
Decimal receiptSum(const std::vector<store::Row>& lines);
// The till's running total: Σ kolicina × mpcena, the tiers' discounts left for the payment.
Decimal tillTotal(const std::vector<store::Row>& lines);
// A bar code scanned into the quantity field: a "quantity" above 1,000,000 is the next article's
// code, its digits as typed.
std::optional<QString> scannedCode(const QString& typed);
// A deposit's cash: every piece counted at its value, half-tolar pieces too.
void countCash(store::Row& deposit);

} // namespace zop::books::retail
