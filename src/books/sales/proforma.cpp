/*
 * Prices a proforma line, totals the lines and carries them over to delivery notes. Pricing comes
 * first and sets cena and the VAT per unit; completeProformaLine then derives mpcena and znesek,
 * which the totals and the copies read. After a delivery, lowerProformaLine reduces what is left.
 */
#include "books/sales/proforma.h"

#include "books/masterdata/prices.h"
#include "books/sales/sales_line.h"
#include "books/schema/columns.h"
#include "store/row.h"

namespace zop::books::sales {

void priceProformaByQuantity(store::Row& line, const store::Row& article, const Decimal& rate) {
    const Decimal q = line[col::kolicina];
    const Decimal c = article[col::pcena2_ar], b = article[col::pcena1_ar];
    // The second tier is tried first, so a quantity of 60 with limits of 10 and 50 takes c, not b.
    // Tier prices contain VAT, which is taken out; pcena_ar is used as it stands.
    if (!c.isZero() && q >= article[col::meja2])
        line.set(col::cena, withoutVat(c, rate));
    else if (!b.isZero() && q >= article[col::meja1])
        line.set(col::cena, withoutVat(b, rate));
    else
        line.set(col::cena, article[col::pcena_ar]);
    setVatPerUnit(line, rate);
}

void completeProformaLine(store::Row& line) {
    // davek must already be in the line: 100 less 10 % plus 19.80 gives 109.80, and two pieces
    // 219.60.
    line.set(col::mpcena, discounted(line[col::cena], line[col::rabat]) + line[col::davek]);
    line.set(col::znesek, line[col::kolicina] * line[col::mpcena]);
}

void ProformaTotals::add(const store::Row& line) {
    amount += line[col::znesek];
    vat += line[col::kolicina] * line[col::davek];
}

void ProformaTotals::store(store::Row& header) const {
    header.set(col::znesek, amount);
    header.set(col::davek, vat);
}

// A negative rest, which lowerProformaLine leaves when more was delivered than stood on the line,
// counts as left too.
bool leftToDeliver(const store::Row& proformaLine) {
    return !proformaLine[col::kolicina].isZero();
}

void proposeFromProforma(store::Row& deliveryLine, const store::Row& proformaLine) {
    deliveryLine.set(col::sif_ar, proformaLine[col::sif_ar]);
    deliveryLine.set(col::naz_ar, proformaLine[col::naz_ar]);
    deliveryLine.set(col::kolicina, proformaLine[col::kolicina]);
    deliveryLine.set(col::cena, proformaLine[col::cena]);
}

void copyWholeLine(store::Row& deliveryLine, const store::Row& proformaLine, const store::Row& article) {
    proposeFromProforma(deliveryLine, proformaLine);
    deliveryLine.set(col::rabat, proformaLine[col::rabat]);
    deliveryLine.set(col::mpcena, proformaLine[col::mpcena]);
    deliveryLine.set(col::znesek, proformaLine[col::znesek]);
    deliveryLine.set(col::davek, proformaLine[col::davek]);
    deliveryLine.set(col::sif_da, proformaLine[col::sif_da]);
    deliveryLine.set(col::stopnja_da, proformaLine[col::stopnja_da]);
    // These two come from the article passed in, not from the proforma; ncena is the list price
    // against which the trade book measures a note's discount.
    deliveryLine.set(col::ncena, article[col::mpcena_ar]);
    deliveryLine.set(col::nab_cena, article[col::povcena_ar]);
}

void lowerProformaLine(store::Row& proformaLine, const Decimal& delivered) {
    proformaLine.set(col::kolicina, proformaLine[col::kolicina] - delivered);
    proformaLine.set(col::znesek, proformaLine[col::kolicina] * proformaLine[col::mpcena]);
}

} // namespace zop::books::sales
