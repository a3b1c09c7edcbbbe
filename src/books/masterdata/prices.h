#pragma once
// The price relations every document shares. Each returns the exact value; the caller rounds it
// by putting it into its column.
#include "core/decimal.h"

namespace zop::store {
class Row;
}

namespace zop::books {

// price × (1 − discount/100)
Decimal discounted(const Decimal& price, const Decimal& discount);
// net × rate/100: the VAT added on top of a net price.
Decimal vatOn(const Decimal& net, const Decimal& rate);
// net × (1 + rate/100)
Decimal withVat(const Decimal& net, const Decimal& rate);
// gross / (1 + rate/100)
Decimal withoutVat(const Decimal& gross, const Decimal& rate);
// gross × rate/(rate + 100): the VAT a price with VAT contains.
Decimal vatContained(const Decimal& gross, const Decimal& rate);

// The retail price with VAT that a sales line's quantity reaches on an article: tier C from
// `meja2` on, else tier B from `meja1` on (a tier without a price does not count), else
// `mpcena_ar`.
Decimal tierRetailPrice(const store::Row& article, const Decimal& quantity);

// The web price with VAT: the retail price less the web discount, `mpcena_ar` × (1 − `popust_ar`/100).
// It goes into `webcena_ar`, which rounds it to two decimals.
Decimal webPrice(const store::Row& article);

} // namespace zop::books
