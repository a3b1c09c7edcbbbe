/*
 * Computes the money values of a receipt from its lines. A line is filled at entry with its
 * undiscounted amount and a rabat; receiptSum and amountToPay read lines in that state, and
 * applyDiscount turns the amounts into discounted ones for printing. Sums must be taken before
 * that, since rabat stays on the line and would be applied twice. Separate helpers recognise a
 * scanned code and count a deposit's cash.
 */
#include "books/retail/till_line.h"

#include "books/masterdata/prices.h"
#include "books/schema/columns.h"
#include "store/row.h"

namespace zop::books::retail {

namespace {
const Decimal hundred(100);

// In percent: a tier price of 8 against a price of 10 gives 20. The price must not be zero.
Decimal tierDiscount(const Decimal& tierPrice, const Decimal& price) {
    return (Decimal(1) - tierPrice / price) * hundred;
}
} // namespace

void fillTillLine(store::Row& line, const store::Row& article, const Decimal& rate) {
    fillTillLine(line, article, rate, article[col::mpcena_ar]);
}

void fillTillLine(store::Row& line, const store::Row& article, const Decimal& rate,
                  const Decimal& retailPrice) {
    line.set(col::mpcena, retailPrice);
    Decimal q = line[col::kolicina], price = line[col::mpcena];
    // A tier without a price does not count, as in every other window: no 100 % off.
    auto tier = [&](NumberCol limit, NumberCol tierPrice) {
        Decimal m = article[limit], p = article[tierPrice];
        if (!m.isZero() && !p.isZero() && q >= m) line.set(col::rabat, tierDiscount(p, price));
    };
    // Skipped at a zero price, which tierDiscount would divide by. The second tier runs last, so
    // its discount replaces the first when both limits are reached.
    if (!price.isZero()) {
        tier(col::meja1, col::pcena1_ar);
        tier(col::meja2, col::pcena2_ar);
    }
    line.set(col::sif_da, article[col::sif_da]);
    line.set(col::stopnja_da, rate);
    line.set(col::cena, withoutVat(price, rate));
    line.set(col::znesek, price * q);
    line.set(col::davek, vatContained(line[col::znesek], rate));
}

void applyDiscount(store::Row& line) {
    Decimal r = line[col::rabat];
    for (auto key : {col::znesek, col::mpcena, col::cena, col::davek})
        line.set(key, discounted(line[key], r));
}

Decimal receiptSum(const std::vector<store::Row>& lines) {
    Decimal sum;
    for (const store::Row& l : lines)
        sum += l[col::kolicina] * discounted(l[col::mpcena], l[col::rabat]);
    return sum;
}

// Rounds the sum once, not line by line: three lines of 0.40 make 1.20 and so 1, not 0.
Decimal amountToPay(const std::vector<store::Row>& lines) {
    return receiptSum(lines).rounded(0);
}

Decimal tillTotal(const std::vector<store::Row>& lines) {
    Decimal sum;
    for (const store::Row& l : lines)
        sum += l[col::kolicina] * l[col::mpcena];
    return sum;
}

std::optional<QString> scannedCode(const QString& typed) {
    const QString t = typed.trimmed();
    std::optional<Decimal> q = Decimal::parse(t.toStdString());
    // Exactly 1000000 is still a quantity; 1000001 is a code.
    if (!q || *q <= Decimal(1000000)) return std::nullopt;
    for (QChar c : t)
        if (!c.isDigit()) return q->truncated(0).toString(0).c_str(); // typed with a separator
    return t; // digits as typed: a code keeps its leading zeros
}

void countCash(store::Row& deposit) {
    struct Piece {
        NumberCol count;
        int value;
    };
    static const Piece pieces[] = {{col::sit10000, 10000}, {col::sit5000, 5000}, {col::sit1000, 1000},
                                   {col::sit500, 500},     {col::sit200, 200},   {col::sit100, 100},
                                   {col::sit50, 50},       {col::sit20, 20},     {col::sit10, 10},
                                   {col::sit5, 5},         {col::sit2, 2},       {col::sit1, 1}};
    Decimal cash;
    for (const Piece& p : pieces)
        cash += deposit[p.count] * Decimal(p.value);
    // Half-unit pieces do not fit the table's whole values; three of them add 1.5 here.
    cash += deposit[col::sit05] / Decimal(2);
    deposit.set(col::pologgot, cash);
}

} // namespace zop::books::retail
