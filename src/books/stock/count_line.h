#pragma once
// A line of an inventory count: the article's book quantity and average price when it is entered,
// the counted quantity, and the value of the difference.
#include "core/decimal.h"

namespace zop::store {
class Row;
}

namespace zop::books::stock {

// Entering the article: name, book quantity, average price, tax code and rate, VAT on the price,
// retail price.
void takeBookValues(store::Row& line, const store::Row& article, const Decimal& rate);
// "Zapiši": znesek = (prejem − izdaja) × cena. A stocked article's `sta_ar` moves by the
// difference, which is what the caller applies.
void completeCountLine(store::Row& line, const Decimal& counted);
// Σ of the lines' amounts, rounded to the firm's decimals, as the header stores it.
Decimal countTotal(const Decimal& sumOfLines, int decimals);

} // namespace zop::books::stock
