/*
 * Keeps an article row consistent when its discount changes, checks the row before a save and
 * tests it against price list bounds. The functions hold no state: they read and write the columns
 * of the row they are given. The web price is computed from the row itself, so a new discount has
 * to be in the row before the price is worked out.
 */
#include "books/masterdata/articles.h"

#include "books/masterdata/prices.h"
#include "books/schema/columns.h"
#include "store/row.h"

namespace zop::books {

void followWebPrice(store::Row& article) {
    // With akcija_ar set, webcena_ar is left exactly as it stands.
    if (!article[col::akcija_ar]) article.set(col::webcena_ar, webPrice(article));
}

void takeGroupDiscount(store::Row& article, const Decimal& groupDiscount) {
    article.set(col::popust_ar, groupDiscount);
    followWebPrice(article);
}

void setColour(store::Row& article, int red, int green, int blue) {
    article.set(col::barva_ar_r, Decimal(red));
    article.set(col::barva_ar_g, Decimal(green));
    article.set(col::barva_ar_b, Decimal(blue));
}

std::optional<ArticleFault> articleFault(const store::Row& article) {
    // Only the first fault found is returned; a code of nothing but blanks counts as missing.
    const QString code = article[col::sif_ar].trimmed();
    if (code.isEmpty())
        return ArticleFault{ArticleFault::Code, QStringLiteral("Šifra artikla je obvezen podatek")};
    // A weighed article is found by the first seven characters of a scale label.
    if (article[col::vnos_teze] && code.size() != 7)
        return ArticleFault{ArticleFault::Code,
                            QStringLiteral("Šifra artikla z vnosom teže mora biti dolga 7 znakov")};
    if (article[col::sif_da].trimmed().isEmpty())
        return ArticleFault{ArticleFault::TaxCode,
                            QStringLiteral("Šifra tarifne številke je obvezen podatek")};
    if (article[col::sif_gr].trimmed().isEmpty())
        return ArticleFault{ArticleFault::Group, QStringLiteral("Šifra grupe je obvezen podatek")};
    return std::nullopt;
}

namespace {

// Codes compare as stored, blanks to the full width of the column.
QString padded(const QString& code, int width) {
    // The last argument also cuts a longer text to the width, so both sides of a comparison have
    // equal length.
    return code.leftJustified(width, QLatin1Char(' '), true);
}

} // namespace

bool inPriceList(const store::Row& article, const PriceListBounds& b) {
    const QString code = padded(article[col::sif_ar], 13);
    if (!b.article1.trimmed().isEmpty() && code < padded(b.article1, 13)) return false;
    // Both bounds are inclusive. With an upper bound of "12", the code "123" falls outside,
    // because "3" sorts after the blank that pads the bound.
    if (!b.article2.trimmed().isEmpty() && code > padded(b.article2, 13)) return false;
    const QString group = padded(article[col::sif_gr], 4);
    const QString low = b.group1.left(4).trimmed(), high = b.group2.left(4).trimmed();
    if (!low.isEmpty() && group.left(low.size()) < low) return false;
    // Only as many characters as the bound has are compared: an upper bound "B" cuts the group
    // "B12" to "B", which is not greater, so it stays in.
    if (!high.isEmpty() && group.left(high.size()) > high) return false;
    return true;
}

} // namespace zop::books
