/*
 * Fills in the computed columns of sales lines and headers, working on the rows handed in and
 * leaving it to the caller to save them. A line needs its net price and discount first, then davek
 * from both, then the amounts, which mostly read those columns back instead of carrying unrounded
 * values along. The totals structs are fed line by line through add and read at the end, so lines
 * must be complete before they are added.
 */
#include "books/sales/sales_line.h"

#include "books/masterdata/prices.h"
#include "books/schema/columns.h"
#include "store/row.h"

namespace zop::books::sales {

namespace {
Decimal netOf(const store::Row& line) {
    return discounted(line[col::cena], line[col::rabat]);
}
} // namespace

void setPriceByQuantity(store::Row& line, const store::Row& article, const Decimal& rate, bool transferNote) {
    if (transferNote) {
        line.set(col::cena, article[col::povcena_ar]);
        return;
    }
    line.set(col::cena, withoutVat(tierRetailPrice(article, line[col::kolicina]), rate));
}

void setVatPerUnit(store::Row& line, const Decimal& rate) {
    line.set(col::davek, vatOn(netOf(line), rate));
}

// The line's `cena` has to be in place before the call, since setVatPerUnit reads it back together
// with `rabat`. With the discount set after that step, davek would be worked out from the previous
// one.
void takeArticleAtItsPrice(store::Row& line, const store::Row& article, const Decimal& rate,
                           const Decimal& customerDiscount) {
    line.set(col::naz_ar, article[col::naz_ar]);
    line.set(col::stopnja_da, rate);
    line.set(col::sif_da, article[col::sif_da]);
    line.set(col::rabat, customerDiscount);
    setVatPerUnit(line, rate);
}

void takeArticle(store::Row& line, const store::Row& article, const Decimal& rate,
                 const Decimal& customerDiscount, bool transferNote) {
    line.set(col::cena, transferNote ? article[col::povcena_ar] : withoutVat(article[col::mpcena_ar], rate));
    takeArticleAtItsPrice(line, article, rate, customerDiscount);
}

bool beyondStock(const store::Row& article, const Decimal& quantity) {
    return article[col::skl_ar] && quantity > article[col::sta_ar];
}

bool offersPriceBack(const Decimal& price, const store::Row& article, bool transferNote, bool wholesale) {
    return wholesale && !transferNote && price != article[col::pcena_ar];
}

void takePriceBack(store::Row& article, const Decimal& price, const Decimal& rate) {
    article.set(col::pcena_ar, price);
    article.set(col::mpcena_ar, withVat(price, rate));
}

// With cena 100, rabat 10, rate 20 and quantity 3, the net price is 90, davek 18, znesek 270 + 54
// = 324 and mpcena 324 / 3 = 108. The price is derived from the amount here, whereas
// completeLoanLine goes from price to amount.
void completeDeliveryLine(store::Row& line, const store::Row& article, const Decimal& rate) {
    setVatPerUnit(line, rate);
    Decimal q = line[col::kolicina];
    line.set(col::znesek, netOf(line) * q + line[col::davek] * q);
    // A zero quantity leaves mpcena as it was, because there is nothing to divide by.
    if (!q.isZero()) line.set(col::mpcena, line[col::znesek] / q);
    line.set(col::sif_da, article[col::sif_da]);
    line.set(col::ncena, article[col::mpcena_ar]);
    line.set(col::nab_cena, article[col::povcena_ar]);
    line.set(col::stopnja_da, rate);
}

void DeliveryTotals::add(const store::Row& line) {
    net += line[col::kolicina] * netOf(line);
    vat += line[col::davek] * line[col::kolicina];
}

void DeliveryTotals::store(store::Row& header) const {
    header.set(col::davek, vat);
    header.set(col::znesek, net + header[col::davek]);
}

Decimal invoiceTotal(const std::vector<Decimal>& noteTotals, int decimals) {
    Decimal sum;
    for (const Decimal& t : noteTotals)
        sum += t;
    return sum.rounded(decimals);
}

void completeLoanLine(store::Row& line, const Decimal& rate) {
    setVatPerUnit(line, rate);
    line.set(col::mpcena, netOf(line) + line[col::davek]);
    line.set(col::znesek, line[col::kolicina] * line[col::mpcena]);
    line.set(col::stopnja_da, rate);
}

void completeCreditLine(store::Row& line, const Decimal& returned, const Decimal& rate) {
    line.set(col::kolicina, line[col::skolicina] - returned);
    completeLoanLine(line, rate);
}

void CreditTotals::add(const store::Row& line) {
    oldValue += line[col::skolicina] * line[col::smpcena];
    newValue += line[col::kolicina] * line[col::mpcena];
}

Decimal CreditTotals::difference(int decimals) const {
    return oldValue.rounded(decimals) - newValue.rounded(decimals);
}

Decimal serviceTotalPart(const store::Row& line) {
    return line[col::cena] * line[col::kolicina];
}

// `averagePrices` runs parallel to `materials` and needs an entry for each one. The price is read
// back from its column before multiplying, so the value agrees with the stored lines.
Decimal costWorkOrder(store::Row& header, std::vector<store::Row>& materials,
                      const std::vector<Decimal>& averagePrices) {
    Decimal m;
    for (size_t i = 0; i < materials.size(); ++i) {
        materials[i].set(col::cena, averagePrices[i]);
        m += materials[i][col::cena] * materials[i][col::kolicina];
    }
    header.set(col::znesek, m);
    Decimal q = header[col::kolicina];
    if (!q.isZero()) header.set(col::cena, header[col::znesek] / q);
    return m;
}

Decimal materialKept(const Decimal& wanted, const Decimal& onHand) {
    if (wanted <= onHand) return wanted;
    return onHand < Decimal() ? Decimal() : onHand;
}

std::string onlyInStock(const Decimal& onHand) {
    std::string n = onHand.toString(3);
    // A number longer than ten characters is returned whole, never cut.
    if (n.size() < 10) n.insert(0, 10 - n.size(), ' ');
    return n;
}

} // namespace zop::books::sales
