// The proforma's rules on the cases they give, each value rounded into its own column: the tiers
// with the fallback to the stored net price, "Zapiši" from the VAT as it stands, the totals, and a
// line lowered by what a delivery note took.
#include "../blank_row.h"
#include "books/sales/proforma.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "store/row.h"

#include <gtest/gtest.h>

namespace zop::books {
namespace {

using test::blank;
using test::d;

// 119.00 with VAT, but a stored net price of 99.00; B 107.10 from 10, C 95.20 from 50.
store::Row article() {
    store::Row a = blank(tables::arti);
    a.set(col::mpcena_ar, d("119"));
    a.set(col::pcena_ar, d("99"));
    a.set(col::pcena1_ar, d("107.10"));
    a.set(col::meja1, d("10"));
    a.set(col::pcena2_ar, d("95.20"));
    a.set(col::meja2, d("50"));
    return a;
}

TEST(Proforma, TheQuantityPricesByTierOrByTheStoredNetPrice) {
    struct Case {
        const char *quantity, *b, *c, *meja2, *cena, *davek;
    } cases[] = {
        {"1", "107.10", "95.20", "50", "99.00", "16.9290000000"},  // below the tiers: pcena_ar, not 100
        {"10", "107.10", "95.20", "50", "90.00", "15.3900000000"}, // at meja1: B
        {"49.999", "107.10", "95.20", "50", "90.00", "15.3900000000"},
        {"50", "107.10", "95.20", "50", "80.00", "13.6800000000"}, // at meja2: C
        {"100", "107.10", "0", "50", "90.00", "15.3900000000"},    // no C price: B
        {"100", "0", "0", "50", "99.00", "16.9290000000"},         // no tier price at all
        {"0", "107.10", "95.20", "0", "80.00", "13.6800000000"},   // meja2 of 0: C for every quantity
    };
    for (const Case& k : cases) {
        store::Row a = article();
        a.set(col::pcena1_ar, d(k.b));
        a.set(col::pcena2_ar, d(k.c));
        a.set(col::meja2, d(k.meja2));
        store::Row line = blank(tables::predarti);
        line.set(col::cena, d("100")); // as the choice of the article set it
        line.set(col::rabat, d("10"));
        line.set(col::kolicina, d(k.quantity));
        sales::priceProformaByQuantity(line, a, d("19"));
        EXPECT_EQ(line[col::cena], d(k.cena)) << k.quantity << " B " << k.b << " C " << k.c;
        EXPECT_EQ(line[col::davek], d(k.davek)) << k.quantity;
    }
}

TEST(Proforma, ZapisiTotalsAndWhatADeliveryLeaves) {
    struct Case {
        const char *quantity, *cena, *davek, *mpcena, *znesek;
    } cases[] = {
        {"10", "90", "15.39", "96.39", "963.90"},
        {"7", "99", "16.929", "106.03", "742.21"}, // from the stored 106.03, not 742.20
        {"10", "90", "20", "101.00", "1010.00"},   // a VAT typed over stands
        {"0", "90", "15.39", "96.39", "0.00"},
    };
    sales::ProformaTotals totals;
    for (const Case& k : cases) {
        store::Row line = blank(tables::predarti);
        line.set(col::kolicina, d(k.quantity));
        line.set(col::cena, d(k.cena));
        line.set(col::rabat, d("10"));
        line.set(col::davek, d(k.davek));
        sales::completeProformaLine(line);
        EXPECT_EQ(line[col::mpcena], d(k.mpcena)) << k.quantity << ' ' << k.davek;
        EXPECT_EQ(line[col::znesek], d(k.znesek)) << k.quantity << ' ' << k.davek;
        totals.add(line);
    }
    // Z = 963.90 + 742.21 + 1010.00; V = 153.90 + 118.503 + 200, stored to two decimals.
    store::Row header = blank(tables::predpart);
    totals.store(header);
    EXPECT_EQ(header[col::znesek], d("2716.11"));
    EXPECT_EQ(header[col::davek], d("472.40"));
    EXPECT_EQ(totals.net(), d("2243.707"));

    struct Left {
        const char *delivered, *kolicina, *znesek;
        bool listed;
    } lefts[] = {
        {"4", "6.000", "578.34", true}, {"10", "0.000", "0.00", false}, {"12", "-2.000", "-192.78", true}};
    for (const Left& k : lefts) {
        store::Row line = blank(tables::predarti);
        line.set(col::kolicina, d("10"));
        line.set(col::mpcena, d("96.39"));
        sales::lowerProformaLine(line, d(k.delivered));
        EXPECT_EQ(line[col::kolicina], d(k.kolicina)) << k.delivered;
        EXPECT_EQ(line[col::znesek], d(k.znesek)) << k.delivered;
        EXPECT_EQ(sales::leftToDeliver(line), k.listed) << k.delivered;
    }
}

} // namespace
} // namespace zop::books
