#pragma once
// The article's own rules: its web price, what Save requires of it, and which articles a price
// list over code and group bounds takes.
#include "books/masterdata/prices.h"
#include "core/decimal.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace zop::store {
class Row;
}

namespace zop::books {

// The web price follows the retail price and the discount, unless the article is on special offer,
// whose web price is typed by hand.
void followWebPrice(store::Row& article);
// A group's discount taken by one of its articles (chosen in the article window, or pushed by the
// group window and the correction tool): the web price follows unless the article is on offer.
void takeGroupDiscount(store::Row& article, const Decimal& groupDiscount);

// The colour chosen, into the article's barva_ar_r, barva_ar_g and barva_ar_b.
void setColour(store::Row& article, int red, int green, int blue);

// What refuses an article's Save, in the order it is checked, and the field it concerns.
struct ArticleFault {
    enum Field { Code, TaxCode, Group };
    Field field;
    QString message;
};
std::optional<ArticleFault> articleFault(const store::Row& article);

// The bounds of a price list: article codes over their full width, group codes over the length of
// the bound as typed (trimmed), so that "A" stands for every group beginning with it. Empty: no bound.
struct PriceListBounds {
    QString article1, article2, group1, group2;
};
bool inPriceList(const store::Row& article, const PriceListBounds& bounds);

} // namespace zop::books
