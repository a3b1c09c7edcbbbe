/*
 * Fills a count line in two steps: takeBookValues() first, then completeCountLine(), which needs
 * the izdaja and cena set there.
 */
#include "books/stock/count_line.h"

#include "books/masterdata/prices.h"
#include "books/schema/columns.h"
#include "store/row.h"

namespace zop::books::stock {

void takeBookValues(store::Row& line, const store::Row& article, const Decimal& rate) {
    line.set(col::sif_ar, article[col::sif_ar]);
    line.set(col::naz_ar, article[col::naz_ar]);
    line.set(col::cena, article[col::povcena_ar]);
    line.set(col::sif_da, article[col::sif_da]);
    line.set(col::izdaja, article[col::sta_ar]);
    line.set(col::stopnja_da, rate);
    // Reads the price back from the line, so cena must be set before.
    line.set(col::davek, vatOn(line[col::cena], rate));
    line.set(col::mpcena, article[col::mpcena_ar]);
}

void completeCountLine(store::Row& line, const Decimal& counted) {
    line.set(col::prejem, counted);
    // Book 10, counted 7, price 2.50: (7 − 10) × 2.50 = −7.50, negative for a shortage.
    line.set(col::znesek, (line[col::prejem] - line[col::izdaja]) * line[col::cena]);
}

Decimal countTotal(const Decimal& sumOfLines, int decimals) {
    return sumOfLines.rounded(decimals);
}

} // namespace zop::books::stock
