/*
 * Moves an article's stock fields in memory; writing the row is left to the caller. Incoming goods
 * pass through receive(), and takeBack() is the same step with negative amounts.
 */
#include "books/stock/live_stock.h"

#include "books/purchasing/purchase_line.h"
#include "books/schema/columns.h"
#include "store/row.h"

namespace zop::books::stock {

void addToBasis(store::Row& article, const Decimal& quantity, const Decimal& value) {
    article.set(col::sta_nab, article[col::sta_nab] + quantity);
    article.set(col::vre_nab, article[col::vre_nab] + value);
}

void averageAgain(store::Row& article) {
    Decimal basis = article[col::sta_nab];
    // With a basis of 0 the last average stays on the article.
    if (!basis.isZero()) article.set(col::povcena_ar, article[col::vre_nab] / basis);
}

// 10 pieces worth 20, then 10 more for 40: 60 / 20 makes the average 3.
void receive(store::Row& article, const Decimal& quantity, const Decimal& value) {
    article.set(col::sta_ar, article[col::sta_ar] + quantity);
    addToBasis(article, quantity, value);
    averageAgain(article);
}

void takeBack(store::Row& article, const store::Row& line) {
    if (!article[col::skl_ar]) return;
    receive(article, -line[col::kolicina], -purchasing::valueWithoutVat(line));
}

void issue(store::Row& article, const Decimal& quantity) {
    article.set(col::sta_ar, article[col::sta_ar] - quantity);
}

// Unlike averageAgain(), a basis of 0 gives 0 here, not the earlier average.
Decimal rebuiltAverage(const store::Row& article) {
    Decimal basis = article[col::sta_nab];
    if (!article[col::skl_ar] || basis.isZero()) return Decimal();
    return article[col::vre_nab] / basis;
}

} // namespace zop::books::stock
