/*
 * The arithmetic of a purchasing line, done on the row itself: small functions read columns, and
 * the setters write results back for later steps to read. Everything builds on netPrice, so price
 * and discount have to be in place first. The per-unit input VAT in davek_n is set separately and
 * must be there before completeLine, which adds it to the amount.
 */
#include "books/purchasing/purchase_line.h"

#include "books/masterdata/prices.h"
#include "books/schema/changes.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "store/cursor.h"
#include "store/row.h"

namespace zop::books::purchasing {

// The article gives only its tax code sif_da; the percentage belonging to it comes from the
// caller.
void takeArticle(store::Row& r, const store::Row& a, const Decimal& rate) {
    r.set(col::naz_ar, a[col::naz_ar]);
    r.set(col::cena, a[col::ncena_ar]);
    r.set(col::mpcena, a[col::mpcena_ar]);
    r.set(col::rabat, a[col::rabat]);
    r.set(col::sif_da, a[col::sif_da]);
    r.set(col::stopnja_da, rate);
}

Decimal netPrice(const store::Row& line) {
    return discounted(line[col::cena], line[col::rabat]);
}

Decimal grossPurchasePrice(const store::Row& line) {
    return withVat(netPrice(line), line[col::stopnja_da]);
}

Decimal netValue(const store::Row& line) {
    return line[col::kolicina] * netPrice(line);
}

// The margin on the line's value, which already holds the quantity: multiplying by the quantity
// once more would show twice the margin for two units.
Decimal marginAmount(const store::Row& line) {
    return netValue(line) * line[col::marza] / Decimal(100);
}

void setInputVat(store::Row& line) {
    line.set(col::davek_n, vatOn(netPrice(line), line[col::stopnja_da]));
}

void setContainedInputVat(store::Row& line) {
    // At a rate of 22, a net price of 122 contains 22 of VAT, where setInputVat would add 26.84 on
    // top.
    line.set(col::davek_n, vatContained(netPrice(line), line[col::stopnja_da]));
}

void priceFromValue(store::Row& line, const Decimal& value) {
    if (!line[col::kolicina].isZero()) line.set(col::cena, value / line[col::kolicina]);
    // The typed value is already net, so a discount left standing would be taken off again by
    // netPrice. It is cleared even when a zero quantity keeps the old price.
    line.set(col::rabat, Decimal());
}

Decimal retailVatOf(const store::Row& line) {
    return line[col::davek_p] * line[col::kolicina];
}

Decimal inputVatOf(const store::Row& line) {
    return line[col::kolicina] * line[col::davek_n];
}

Decimal inputVatOf(store::Cursor& lines) {
    Decimal v;
    lines.forEach([&](const store::Row& l) { v += inputVatOf(l); });
    return v;
}

namespace {

void marginFromRetail(store::Row& line) {
    Decimal g = grossPurchasePrice(line);
    // With N 10 and a rate of 22, G is 12.20, so a retail price of 18.30 gives a margin of 50.
    // When G is 0 the line keeps the margin it had.
    if (!g.isZero()) line.set(col::marza, (line[col::mpcena] / g - Decimal(1)) * Decimal(100));
}

void netFromRetail(store::Row& line) {
    line.set(col::davek_p, vatContained(line[col::mpcena], line[col::stopnja_da]));
    line.set(col::pcena, line[col::mpcena] - line[col::davek_p]);
}

} // namespace

void sellingSide(store::Row& line) {
    marginFromRetail(line);
    netFromRetail(line);
}

void retailFromMargin(store::Row& line) {
    line.set(col::mpcena,
             withVat(netPrice(line) * (Decimal(1) + line[col::marza] / Decimal(100)), line[col::stopnja_da]));
    netFromRetail(line);
}

void retailFromNet(store::Row& line) {
    line.set(col::davek_p, vatOn(line[col::pcena], line[col::stopnja_da]));
    // Reads davek_p back from the row, so the retail price is the sum of the two columns as they
    // are held: 15 + 3.30 = 18.30.
    line.set(col::mpcena, line[col::pcena] + line[col::davek_p]);
    marginFromRetail(line);
}

void completeLine(store::Row& line) {
    Decimal q = line[col::kolicina];
    line.set(col::znesek, q * netPrice(line) + line[col::davek_n] * q);
    sellingSide(line);
}

void completeLevellingLine(store::Row& line) {
    // With no input VAT on the row, valueWithoutVat later takes nothing off znesek.
    line.set(col::davek_n, Decimal());
    line.set(col::znesek, line[col::kolicina] * netPrice(line));
    sellingSide(line);
}

// Rounded as `vre_nab` holds money: the value that a line brings in is then exactly the value that
// taking it back takes out, and the rebuild's sum of the lines is the live sum.
Decimal valueWithoutVat(const Decimal& znesek, const Decimal& davekN, const Decimal& kolicina) {
    static const int decimals = schema::declaredColumn(tables::arti, "vre_nab").decimals;
    return (znesek - davekN * kolicina).rounded(decimals);
}

Decimal valueWithoutVat(const store::Row& line) {
    return valueWithoutVat(line[col::znesek], line[col::davek_n], line[col::kolicina]);
}

Decimal receiptTotalPart(const store::Row& line) {
    return withVat(netValue(line), line[col::stopnja_da]);
}

} // namespace zop::books::purchasing
