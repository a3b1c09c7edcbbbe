/*
 * Computes discounts, VAT and the retail or web price of an article, with rates and discounts
 * given as percentages, so 22 means 22 %. The article functions read their inputs from the row and
 * change nothing in it.
 */
#include "books/masterdata/prices.h"

#include "books/schema/columns.h"
#include "store/row.h"

namespace zop::books {

namespace {
const Decimal hundred(100);
const Decimal hundredth = Decimal::fromScaled(1, 2); // × 0.01 is ÷ 100 exactly, without a division
} // namespace

Decimal discounted(const Decimal& price, const Decimal& discount) {
    // A price of 50 with discount 20 gives 50 × 80 × 0.01 = 40.
    return price * (hundred - discount) * hundredth;
}

Decimal vatOn(const Decimal& net, const Decimal& rate) {
    return net * rate * hundredth;
}

Decimal withVat(const Decimal& net, const Decimal& rate) {
    return net * (hundred + rate) * hundredth;
}

Decimal withoutVat(const Decimal& gross, const Decimal& rate) {
    // A gross price of 122 at rate 22 gives 12200 / 122 = 100.
    return gross * hundred / (hundred + rate);
}

Decimal vatContained(const Decimal& gross, const Decimal& rate) {
    return gross * rate / (rate + hundred);
}

Decimal tierRetailPrice(const store::Row& article, const Decimal& quantity) {
    Decimal c = article[col::pcena2_ar], b = article[col::pcena1_ar];
    // The higher tier is tested first, because a quantity that reaches meja2 usually reaches meja1
    // too.
    if (!c.isZero() && quantity >= article[col::meja2]) return c;
    if (!b.isZero() && quantity >= article[col::meja1]) return b;
    return article[col::mpcena_ar];
}

Decimal webPrice(const store::Row& article) {
    return discounted(article[col::mpcena_ar], article[col::popust_ar]);
}

} // namespace zop::books
