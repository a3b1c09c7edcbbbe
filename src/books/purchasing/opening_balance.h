#pragma once
// The opening balance: one list of lines without a header, every line number 0.
#include "core/decimal.h"

namespace zop::store {
class Cursor;
struct SavePlan;
} // namespace zop::store

namespace zop::books::purchasing {

// The shown total: the lines' values without VAT (quantity × net price), as held, rounded to the
// firm's total decimals. It is not the sum of the lines' amounts, which hold the input VAT.
Decimal openingBalanceTotal(store::Cursor& lines, int decimals);
// The articles' stock first, then the lines.
store::SavePlan openingBalancePlan();

} // namespace zop::books::purchasing
