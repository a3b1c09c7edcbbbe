// The line formulas, on the cases their rules give, each value rounded into its own column.
#include "blank_row.h"
#include "books/purchasing/purchase_line.h"
#include "books/retail/till_line.h"
#include "books/sales/sales_line.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "core/ean.h"
#include "store/row.h"

#include <gtest/gtest.h>

namespace zop::books {
namespace {

using test::blank;
using test::d;

// The rate only chooses the tax code, "1" for 19 and "2" for anything else. std::string makes the
// comparison look at the text and not at the pointers.
store::Row article(const char* retail, const char* rate = "19") {
    store::Row a = blank(tables::arti);
    a.set(col::mpcena_ar, d(retail));
    a.set(col::povcena_ar, d("61.25"));
    a.set(col::sif_da, rate == std::string("19") ? "1" : "2");
    return a;
}

// Cost per unit is 100 less 10 %, so 90. From a VAT payer 17.10 is added and three units make
// 321.30; without setInputVat the tax stays 0 and they make 270.00. The selling side is the same
// in both cases.
TEST(PurchaseLine, ReceiptFromAVatPayerAndFromAnotherSupplier) {
    struct Case {
        bool vatPayer;
        const char *davekN, *znesek, *value;
    } cases[] = {{true, "17.10", "321.30", "270.00"}, {false, "0", "270.00", "270.00"}};
    for (const Case& k : cases) {
        store::Row line = blank(tables::prevarti);
        line.set(col::kolicina, d("3"));
        line.set(col::cena, d("100"));
        line.set(col::rabat, d("10"));
        line.set(col::stopnja_da, d("19"));
        line.set(col::mpcena, d("129"));
        if (k.vatPayer) purchasing::setInputVat(line);
        purchasing::completeLine(line);
        EXPECT_EQ(line[col::davek_n], d(k.davekN));
        EXPECT_EQ(line[col::znesek], d(k.znesek));
        EXPECT_EQ(line[col::davek_p], d("20.60"));
        EXPECT_EQ(line[col::pcena], d("108.40"));
        // The margin is taken from the unrounded net price: 129 / 1.19 is 108.4034, which is
        // 20.448 % above 90 and rounds to 20.45. The stored 108.40 would give 20.44.
        EXPECT_EQ(line[col::marza], d("20.45"));
        EXPECT_EQ(purchasing::valueWithoutVat(line), d(k.value));
        EXPECT_EQ(purchasing::netValue(line), d("270.00"));
        // 270.00 × 20.45 % is 55.215, rounded to 55.22. The net value already holds the three
        // units.
        EXPECT_EQ(purchasing::marginAmount(line).rounded(2), d("55.22")) << "the quantity counts once";
    }
}

TEST(PurchaseLine, TheMarginOrTheNetSellingPriceSetsTheRetailPrice) {
    store::Row line = blank(tables::prevarti);
    line.set(col::cena, d("100"));
    line.set(col::rabat, d("10"));
    line.set(col::stopnja_da, d("19"));
    line.set(col::marza, d("20"));
    // From the margin upwards: 90 × 1.20 is 108.00 net, 19 % of it is 20.52, together 128.52.
    purchasing::retailFromMargin(line);
    EXPECT_EQ(line[col::mpcena], d("128.52"));
    EXPECT_EQ(line[col::davek_p], d("20.52"));
    EXPECT_EQ(line[col::pcena], d("108.00"));

    line.set(col::pcena, d("100"));
    purchasing::retailFromNet(line); // VAT on top of the net price, and the margin follows
    EXPECT_EQ(line[col::davek_p], d("19.00"));
    EXPECT_EQ(line[col::mpcena], d("119.00"));
    // 100 is 10 above the cost of 90, which is 11.11 %.
    EXPECT_EQ(line[col::marza], d("11.11"));

    // The margin is a percentage of the cost per unit; at a cost of zero there is nothing to
    // divide by, so the old value is kept.
    line.set(col::cena, Decimal()); // G is 0: the margin stays as it was
    purchasing::sellingSide(line);
    EXPECT_EQ(line[col::marza], d("11.11"));
}

TEST(PurchaseLine, LevellingPairCancelsInQuantityAndValue) {
    store::Row first = blank(tables::prevarti);
    first.set(col::kolicina, d("7"));
    first.set(col::cena, d("12.35"));
    first.set(col::rabat, d("3"));
    first.set(col::stopnja_da, d("8"));
    first.set(col::mpcena, d("19"));
    purchasing::completeLevellingLine(first);
    // The second line is a copy, so both have the same cost, and only the sign of the quantity and
    // the retail price differ. The value must depend on the cost alone, or a changed retail price
    // would leave a remainder in the sum.
    store::Row second = first;
    second.set(col::kolicina, d("-7"));
    second.set(col::mpcena, d("17"));
    purchasing::completeLevellingLine(second);
    EXPECT_EQ(first[col::znesek], d("83.86")); // 7 × 11.9795
    EXPECT_EQ(first[col::znesek] + second[col::znesek], Decimal());
    EXPECT_NE(first[col::pcena], second[col::pcena]);
}

// Tier prices include VAT and the line's price does not: 130.90, 119.00 and 107.10 at 19 % become
// 110, 100 and 90. A limit counts as reached at exactly its quantity, as 10 and 50 show.
TEST(SalesLine, QuantityTiersPriceTheLine) {
    store::Row a = article("130.90");
    a.set(col::meja1, d("10"));
    a.set(col::pcena1_ar, d("119.00"));
    a.set(col::meja2, d("50"));
    a.set(col::pcena2_ar, d("107.10"));
    struct Case {
        const char *quantity, *price;
        bool withoutC;
    } cases[] = {
        {"5", "110.00", false}, {"10", "100.00", false}, {"50", "90.00", false}, {"60", "100.00", true}};
    for (const Case& k : cases) {
        store::Row tiered = a;
        // A second tier without a price is passed over, so 60 pieces get the first tier's 100.00
        // and not a price of zero.
        if (k.withoutC) tiered.set(col::pcena2_ar, Decimal());
        store::Row line = blank(tables::servarti);
        line.set(col::kolicina, d(k.quantity));
        sales::setPriceByQuantity(line, tiered, d("19"));
        EXPECT_EQ(line[col::cena], d(k.price)) << k.quantity;
    }
    // A transfer takes povcena_ar as it is: no tier and no VAT taken out.
    store::Row transfer = blank(tables::dobaarti);
    sales::setPriceByQuantity(transfer, a, d("19"), true);
    EXPECT_EQ(transfer[col::cena], d("61.25"));
}

// The article accepted: its plain price without VAT and the customer's discount, whatever the
// tiers; a transfer note takes the average purchase price. The stock test and the write-back.
TEST(SalesLine, ArticleStockAndPriceBack) {
    store::Row a = article("130.90");
    a.set(col::naz_ar, "Čaj");
    // A limit of 0 is reached by any quantity, so tier pricing would give 100.00 here. The
    // expected 110.00 shows that taking the article ignores the tiers.
    a.set(col::meja1, d("0"));
    a.set(col::pcena1_ar, d("119.00"));
    a.set(col::pcena_ar, d("110.00"));
    for (bool transfer : {false, true}) {
        store::Row line = blank(tables::dobaarti);
        sales::takeArticle(line, a, d("19"), d("10"), transfer);
        EXPECT_EQ(line[col::naz_ar], "Čaj");
        EXPECT_EQ(line[col::cena], d(transfer ? "61.25" : "110.00"));
        EXPECT_EQ(line[col::rabat], d("10"));
        // VAT per unit after the discount: 110 less 10 % is 99, and 19 % of that is 18.81. For the
        // transfer 61.25 becomes 55.125 and the tax 10.47375, which this table's column holds
        // without rounding.
        EXPECT_EQ(line[col::davek], d(transfer ? "10.47375" : "18.81")) << transfer;
    }

    // Until skl_ar is set the stock is not looked at, and even 5.001 of 5 passes. Once it is set,
    // the whole stock may still go out, and a negative quantity is never beyond it.
    a.set(col::sta_ar, d("5"));
    EXPECT_FALSE(sales::beyondStock(a, d("5")));
    EXPECT_FALSE(sales::beyondStock(a, d("5.001")));
    a.set(col::skl_ar, true);
    EXPECT_FALSE(sales::beyondStock(a, d("5")));
    EXPECT_TRUE(sales::beyondStock(a, d("5.001")));
    EXPECT_FALSE(sales::beyondStock(a, d("-7")));

    // The question comes only when three things hold: the price differs from the article's 110,
    // the line is no transfer, and the wholesale flag is set. The other rows each break one of
    // them.
    struct Case {
        const char* price;
        bool transfer, wholesale, asked;
    } cases[] = {{"100", false, true, true},
                 {"110", false, true, false},
                 {"100", true, true, false},
                 {"100", false, false, false}};
    for (const Case& k : cases)
        EXPECT_EQ(sales::offersPriceBack(d(k.price), a, k.transfer, k.wholesale), k.asked) << k.price;
    // The retail price follows the new net price: 100.01 × 1.19 is 119.0119, stored as 119.01.
    sales::takePriceBack(a, d("100.01"), d("19"));
    EXPECT_EQ(a[col::pcena_ar], d("100.01"));
    EXPECT_EQ(a[col::mpcena_ar], d("119.01"));
}

// A service line keeps its VAT per unit at two decimals, a delivery-note line at ten: the amount
// is built from the stored value.
TEST(SalesLine, AmountIsBuiltFromTheStoredVatPerUnit) {
    // The tax on 0.99 at 8 % is 0.0792. Servarti stores 0.08, so 100 pieces cost 100 × 1.07 =
    // 107.00; dobaarti keeps 0.0792 and gives 106.92. The retail price is 1.07 in both, so it
    // can't be used to work the amount back.
    struct Case {
        const TableDef* table;
        const char *price, *discount, *rate, *quantity, *davek, *znesek, *mpcena;
    } cases[] = {
        {&tables::servarti, "100", "10", "19", "3", "17.10", "321.30", "107.10"},
        {&tables::servarti, "0.99", "0", "8", "100", "0.08", "107.00", "1.07"},
        {&tables::dobaarti, "0.99", "0", "8", "100", "0.0792", "106.92", "1.07"},
    };
    for (const Case& k : cases) {
        store::Row line = blank(*k.table);
        line.set(col::cena, d(k.price));
        line.set(col::rabat, d(k.discount));
        line.set(col::kolicina, d(k.quantity));
        sales::completeDeliveryLine(line, article("130.90", k.rate), d(k.rate));
        EXPECT_EQ(line[col::davek], d(k.davek)) << k.table->name << ' ' << k.price;
        EXPECT_EQ(line[col::znesek], d(k.znesek)) << k.table->name << ' ' << k.price;
        EXPECT_EQ(line[col::mpcena], d(k.mpcena)) << k.table->name << ' ' << k.price;
        EXPECT_EQ(line[col::nab_cena], d("61.25"));
    }
}

TEST(SalesLine, TotalsOfNotesInvoicesAndCreditNotes) {
    sales::DeliveryTotals note;
    for (const char* q : {"3", "7"}) {
        store::Row line = blank(tables::dobaarti);
        line.set(col::cena, d("0.99"));
        line.set(col::kolicina, d(q));
        sales::completeDeliveryLine(line, article("1.07", "8"), d("8"));
        note.add(line);
    }
    store::Row header = blank(tables::dobapart);
    note.store(header);
    EXPECT_EQ(header[col::davek], d("0.79"));   // 10 × 0.0792
    EXPECT_EQ(header[col::znesek], d("10.69")); // 9.90 + 0.79 as stored
    // The second argument is the number of decimals: the sum 10.695 becomes 10.70 with two and 11
    // with none.
    EXPECT_EQ(sales::invoiceTotal({d("10.69"), d("0.005")}, 2), d("10.70"));
    EXPECT_EQ(sales::invoiceTotal({d("10.69"), d("0.005")}, 0), d("11"));

    store::Row credit = blank(tables::dobrarti);
    // Five were sold at 107.10 and two come back, so the line is left with three, worth 321.30.
    // The difference is what the customer gets back: 535.50 − 321.30 = 214.20.
    credit.set(col::skolicina, d("5"));
    credit.set(col::smpcena, d("107.10"));
    credit.set(col::cena, d("100"));
    credit.set(col::rabat, d("10"));
    sales::completeCreditLine(credit, d("2"), d("19"));
    EXPECT_EQ(credit[col::kolicina], d("3"));
    EXPECT_EQ(credit[col::znesek], d("321.30"));
    sales::CreditTotals totals;
    totals.add(credit);
    EXPECT_EQ(totals.difference(2), d("214.20"));
}

TEST(TillLine, TierBecomesADiscountAndPrintingAppliesIt) {
    store::Row a = article("130.90");
    a.set(col::meja1, d("10"));
    a.set(col::pcena1_ar, d("119.00"));
    store::Row line = blank(tables::malodnev);
    line.set(col::kolicina, d("10"));
    retail::fillTillLine(line, a, d("19"));
    // The tier price is turned into a percentage of the full price: 11.90 off 130.90 is 9.09 %.
    // Price, amount and tax on the line stay at full price until applyDiscount runs.
    EXPECT_EQ(line[col::rabat], d("9.09"));
    EXPECT_EQ(line[col::cena], d("110.00"));
    EXPECT_EQ(line[col::znesek], d("1309.00"));
    EXPECT_EQ(line[col::davek], d("209.00"));
    EXPECT_EQ(retail::amountToPay({line}), d("1190")); // 10 × 130.90 × 0.9091, to whole tolars
    retail::applyDiscount(line);
    // One hundredth above 10 × 119.00, because the discount was stored with two decimals: 1309.00
    // × 0.9091 is 1190.0119.
    EXPECT_EQ(line[col::znesek], d("1190.01"));
    EXPECT_EQ(line[col::mpcena], d("119.00"));
}

TEST(TillLine, ATierWithoutAPriceDoesNotCountAndTheSecondTierWins) {
    struct Case {
        const char *quantity, *price1, *price2, *rabat;
    } cases[] = {
        {"10", "90.00", "80.00", "20.00"}, // both reached: the second wins
        {"7", "90.00", "80.00", "10.00"},  // the first only
        {"10", "90.00", "0", "10.00"},     // the second has no price: the first stands
        {"10", "0", "0", "0"},             // no tier priced: no 100 % off
        {"4", "90.00", "80.00", "0"},
    };
    for (const Case& c : cases) {
        // At a full price of 100.00 the expected discount is simply 100 less the tier price.
        store::Row a = article("100.00");
        a.set(col::meja1, d("5"));
        a.set(col::meja2, d("10"));
        a.set(col::pcena1_ar, d(c.price1));
        a.set(col::pcena2_ar, d(c.price2));
        store::Row line = blank(tables::malodnev);
        line.set(col::kolicina, d(c.quantity));
        retail::fillTillLine(line, a, d("19"));
        EXPECT_EQ(line[col::rabat], d(c.rabat)) << c.quantity << " " << c.price1 << " " << c.price2;
    }
}

// The text comes back unchanged and not as a number, which would drop the leading zeros of
// 0012345678905. The limit itself is still a quantity: exactly 1000000 gives no code.
TEST(TillLine, AQuantityAboveAMillionIsTheNextCodeAsTyped) {
    EXPECT_EQ(retail::scannedCode(QStringLiteral("0012345678905")), QStringLiteral("0012345678905"));
    EXPECT_EQ(retail::scannedCode(QStringLiteral("3830000000014")), QStringLiteral("3830000000014"));
    EXPECT_EQ(retail::scannedCode(QStringLiteral("1000000")), std::nullopt); // still a quantity
    EXPECT_EQ(retail::scannedCode(QStringLiteral("2.5")), std::nullopt);
}

// 2 × 10000 + 3 × 500 + 4 × 2 + 3 × 0.50 makes 21509.50; sit05 counts halves, and the pieces left
// blank add nothing.
TEST(Deposit, CashIsCountedFromThePieces) {
    store::Row deposit = blank(tables::malopolo);
    deposit.set(col::sit10000, d("2"));
    deposit.set(col::sit500, d("3"));
    deposit.set(col::sit2, d("4"));
    deposit.set(col::sit05, d("3"));
    retail::countCash(deposit);
    EXPECT_EQ(deposit[col::pologgot], d("21509.50"));
}

TEST(Ean, CheckDigit) {
    // Digits are weighted 1 and 3 in turn from the left. The sum here is 125, and 5 brings it to
    // the next multiple of ten.
    EXPECT_EQ(ean13CheckDigit("383123456789"), 5);
    EXPECT_TRUE(isValidEan13("3831234567895"));
    EXPECT_FALSE(isValidEan13("3831234567894"));
    // Twelve digits without the check digit are refused, and so is a letter in the place of a
    // digit.
    EXPECT_FALSE(isValidEan13("383123456789"));
    EXPECT_FALSE(isValidEan13("38312345678A5"));
}

} // namespace
} // namespace zop::books
