#pragma once
// The opening balance: one list of lines without a header, every line number 0.
#include "core/decimal.h"

namespace zop::store {
class Cursor;
}

namespace zop::books::purchasing {

// The shown total: the lines' values without VAT (quantity × net price), as held, rounded to the
// firm's total decimals. It is not the sum of the lines' amounts, which hold the input VAT.
Decimal openingBalanceTotal(store::Cursor& lines, int decimals);

} // namespace zop::books::purchasing
