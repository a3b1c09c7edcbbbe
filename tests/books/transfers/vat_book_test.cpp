// Invoices handed over to the book of issued invoices: one row each, split by code and buyer.
#include "books/transfers/vat_book.h"
#include "invoices.h"

#include <QFile>

namespace zop::books::test {
namespace {

using transfers::HandOver;

// The order in which rows() joins the amounts, so the expected texts below follow it. The last
// one, promet, is the total with VAT.
const QStringList amounts{"promet_nz_19", "davek_nz_19", "promet_nz_8", "davek_nz_8", "promet_dz_19",
                          "davek_dz_19",  "promet_dz_8", "davek_dz_8",  "promet_bre", "promet"};

using VatBookTest = InvoiceTest;

// Two lines of 100 less 10 % make 180.00 with 34.20 of VAT, 50 at 8 % adds 4.00, and BREZ gives 3
// x 20 = 60.00, in all 328.20. The line of 99 with code X fits no column and is counted in
// leftOut. The taxpayer's amounts go to the dz columns, the others' to nz.
TEST_F(VatBookTest, OneRowPerInvoiceSplitByCodeAndBuyer) {
    const std::vector<std::vector<Line>> notes{
        {{"S", "2", "100", "10", "1", "19"}, {"U", "1", "50", "0", "2", "8"}},
        {{"S", "3", "20", "0", "BREZ", "0"}, {"S", "1", "99", "0", "X", "5"}}};
    invoice(21, "K1", "", notes); // a taxpayer
    invoice(22, "K2", "", notes); // a final customer, though a tax number is recorded
    invoice(23, "NI", "", {{{"S", "1", "10", "0", "1", "20"}}}); // not in the partner list
    // Out of order on purpose: zap_st follows the order of handing over, so 22 gets 1 and 21 gets
    // 2. Invoice 23 has code 1 at 20 %, and its VAT of 2.00 follows the line's rate, not the 19 in
    // the column's name.
    for (int n : {22, 21, 23}) {
        HandOver h = transfers::handToVatBook(*station, n);
        EXPECT_EQ(h.status, HandOver::Done);
        EXPECT_EQ(h.leftOut, n == 23 ? 0 : 1);
        EXPECT_TRUE(marked(n, "prenos_ir"));
        EXPECT_FALSE(marked(n, "prenos_jt"));
    }
    EXPECT_EQ(
        rows(tables::knjigair,
             QStringList{"sif_dok", "zap_st", "datum_dok", "datum_knj", "datum_dob", "naz_pp", "davcna_st"} +
                 amounts),
        (std::vector<QString>{
            "22|1|2026-03-10|2026-03-10|2026-03-10|Janez Novak|87654321|"
            "180.00|34.20|50.00|4.00|0.00|0.00|0.00|0.00|60.00|328.20",
            "21|2|2026-03-10|2026-03-10|2026-03-10|Kupec d.o.o.|SI12345678|"
            "0.00|0.00|0.00|0.00|180.00|34.20|50.00|4.00|60.00|328.20",
            "23|3|2026-03-10|2026-03-10|2026-03-10|||10.00|2.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|12.00",
        }));
    EXPECT_TRUE(
        transfers::notes(transfers::handToVatBook(*station, 21)).isEmpty()); // already: said by the caller
    // Handing 21 over again added no second row.
    EXPECT_EQ(rows(tables::knjigair, {"sif_dok"}).size(), 3u);
}

// Sums are rounded, not lines: 10.40 + 10.40 = 20.80 gives 21, where rounded lines would give 20.
// VAT of 3.952 gives 4, 0.40 gives 0, and the total of 25.152 gives 25.
TEST_F(VatBookTest, EachAmountIsRoundedOnItsOwn) {
    decimals(0);
    invoice(4, "K2", "",
            {{{"S", "1", "10.40", "0", "1", "19"},
              {"S", "1", "10.40", "0", "1", "19"},
              {"S", "1", "0.40", "0", "BREZ", "0"}}});
    transfers::handToVatBook(*station, 4);
    EXPECT_EQ(rows(tables::knjigair, {"promet_nz_19", "davek_nz_19", "promet_bre", "promet"}),
              std::vector<QString>{"21.00|4.00|0.00|25.00"});
}

TEST_F(VatBookTest, WithoutLinesOrBookNothingIsMarked) {
    invoice(5, "K1", "", {{}});
    EXPECT_EQ(transfers::handToVatBook(*station, 5).status, HandOver::NoLines);
    EXPECT_FALSE(marked(5, "prenos_ir"));

    invoice(6, "K1", "", {{{"S", "1", "10", "0", "BREZ", "0"}}});
    // The connection is closed before its file is removed, since an open one could block the
    // removal or keep the old file in use. The station then needs the new connection.
    c.reset();
    ASSERT_TRUE(QFile::remove(installation->ulb()));
    c = installation->connect(data());
    station->openDatabases(data(), *c);
    HandOver h = transfers::handToVatBook(*station, 6);
    EXPECT_EQ(h.status, HandOver::NoTarget);
    EXPECT_TRUE(transfers::notes(h).join("").contains(installation->ulb()));
    EXPECT_FALSE(marked(6, "prenos_ir"));
    // Both failures leave the invoice pending, so it can be handed over later.
    EXPECT_EQ(transfers::pendingInvoices(*c, transfers::Book::Register), (std::vector<std::int64_t>{5, 6}));
}

} // namespace
} // namespace zop::books::test
