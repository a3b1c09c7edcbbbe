#pragma once
// The live stock fields of an article: `sta_ar` (on hand), `sta_nab` and `vre_nab` (quantity and
// value without VAT of the goods that came in) and `povcena_ar`, their average. Documents move
// them line by line; the rebuild sets them afresh from all lines and must arrive at the same.
#include "core/decimal.h"

namespace zop::store {
class Row;
}

namespace zop::books::stock {

// Goods coming in (a receipt, consignment or opening-balance line, a work order's product):
// quantity and value added, the average recomputed where the quantity basis is not 0.
void receive(store::Row& article, const Decimal& quantity, const Decimal& value);
// A deleted purchasing line (a receipt's, the opening balance's, a levelling line) takes back from
// a stocked article what it brought in: its quantity and its value without VAT. An article that is
// not stocked is left as it is.
void takeBack(store::Row& article, const store::Row& line);
// Only the quantity basis and the value, each addition to the value stored at its decimals.
void addToBasis(store::Row& article, const Decimal& quantity, const Decimal& value);
// The average again from the quantity basis and the value, where the basis is not 0.
void averageAgain(store::Row& article);
// An issue, a return (negative), a count's difference: the quantity on hand alone.
void issue(store::Row& article, const Decimal& quantity);

// The average as the rebuild leaves it: vre_nab / sta_nab for a stocked article, else 0.
Decimal rebuiltAverage(const store::Row& article);

} // namespace zop::books::stock
