// The day close and the hand-over of its takings on a real installation: a close takes exactly the
// open lines it stamps, the book of issued invoices gets one row per date and buyer kind, and the
// book rows and the lines' marks stand or fall together.
#include "books/console/firm.h"
#include "books/retail/day_close.h"
#include "books/schema/columns.h"
#include "books/transfers/takings.h"
#include "core/error.h"

#include <QFile>

namespace zop::books::retail::test {
namespace {

using transfers::TakingsLine;
using transfers::TakingsRow;

Decimal d(const char* s) {
    return Decimal::mustParse(s);
}

// Each test starts from the installation the base fixture prepares and fills the journal through
// sell(). The helpers turn query results and report rows into plain strings, so that one
// comparison checks both the content and the order of the rows.
class DayCloseTest : public books::test::FirmTest {
protected:
    // A journal line as the till stores it; amounts in the journal's hundredths.
    void sell(const char* date, const char* article, const char* sif_da, const char* znesek,
              const char* davek, int buyerKind = 1) {
        // The close and hand-over columns are not named here, so a new line gets their defaults
        // and counts as open: openLines() lists it until closeDay() stamps it.
        store::Statement st = c->prepare(
            "INSERT INTO main.malodnev (sif_dok, datum_dok, sif_ar, sif_da, znesek, davek, davcni_zav) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
        // Raising receipt before it is bound gives each line its own sif_dok, starting from 1 in
        // each test.
        st.bind(1, ++receipt).bind(2, date).bind(3, article).bind(4, sif_da);
        // scaledTo(2) turns the decimal into whole hundredths: "1190" is stored as 119000, the
        // form in which the raw queries below read it back.
        st.bind(5, d(znesek).scaledTo(2)).bind(6, d(davek).scaledTo(2)).bind(7, buyerKind).run();
    }
    QString column(const char* sql) { return one(sql); }
    // Rows come out in the order of the query, their columns joined by '|'. A caller that compares
    // the whole vector therefore needs an ORDER BY in its SQL.
    std::vector<QString> lines(const char* sql) {
        std::vector<QString> out;
        store::Statement st = c->prepare(sql);
        while (st.step()) {
            QStringList row;
            for (int i = 0; i < st.columnCount(); ++i)
                row << st.text(i);
            out.push_back(row.join('|'));
        }
        return out;
    }
    // Shows a report row as date, tax code and article, in the report's own order, so that a
    // comparison also pins how the report is sorted.
    static std::vector<QString> codes(const PrintRows& rows) {
        std::vector<QString> out;
        for (const store::Row& r : rows.rows)
            out.push_back(r[col::datum_dok].toString(Qt::ISODate) + ' ' + r[col::sif_da] + ' ' +
                          r[col::sif_ar]);
        return out;
    }
    std::int64_t receipt = 0;
    // A fixed date rather than the clock's, because the expected rows spell it out.
    const QDate today{2026, 3, 11};
};

// Sold as B, A of the day before, then A, the lines are reported by date first, and within one
// date and tax code by article.
TEST_F(DayCloseTest, ACloseTakesTheOpenLinesOfEveryDateAndOnlyThose) {
    sell("2026-03-11", "B", "1", "10", "1.60");
    sell("2026-03-10", "A", "2", "10", "0.74"); // yesterday's, never closed
    sell("2026-03-11", "A", "1", "10", "1.60");
    EXPECT_EQ(codes(openLines(*c)),
              (std::vector<QString>{"2026-03-10 2 A", "2026-03-11 1 A", "2026-03-11 1 B"}));
    EXPECT_EQ(column("SELECT count(*) FROM malodnev WHERE zakljuc = 1"),
              "0"); // the report alone changes nothing
    // The counter of closes is still 0 after openLines(): a number is taken by closeDay() and not
    // by looking at the report.
    EXPECT_EQ(column("SELECT sif_dok FROM stev WHERE sif_tip = 'ZAKL'"), "0");

    const std::int64_t first = closeDay(*c, today);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(codes(closedBy(*c, first)),
              (std::vector<QString>{"2026-03-10 2 A", "2026-03-11 1 A", "2026-03-11 1 B"}));
    sell("2026-03-11", "C", "1", "5", "0.80");
    // The close is dated a day after the line it takes. datum_zak follows the date passed in, here
    // 2026-03-12, while the line's own date stays 2026-03-11.
    const std::int64_t second = closeDay(*c, today.addDays(1));
    EXPECT_EQ(codes(closedBy(*c, second)), std::vector<QString>{"2026-03-11 1 C"});
    // Ordered by rowid the lines stand as they were sold, so C comes last with close 2. prenos_ir
    // is still 0 throughout, since closing does not hand anything over.
    EXPECT_EQ(lines("SELECT sif_ar, sif_zak, datum_zak, zakljuc, prenos_ir FROM malodnev ORDER BY rowid"),
              (std::vector<QString>{"B|1|2026-03-11|1|0", "A|1|2026-03-11|1|0", "A|1|2026-03-11|1|0",
                                    "C|2|2026-03-12|1|0"}));
    // A close with nothing open still takes its number and reports nothing.
    EXPECT_EQ(closeDay(*c, today), 3);
    EXPECT_TRUE(closedBy(*c, 3).rows.empty());
    // A date's report covers both of its closes.
    EXPECT_EQ(linesOf(*c, today).rows.size(), 3u);
}

// Lines are grouped by date and by whether the buyer is of kind 2 (DZ) or of another kind (NZ).
// The net amount is znesek less davek: for the 10th, NZ, code 1 gives 1190 − 190 + 11.90 − 1.90 =
// 1010.00, and code 2 gives 108 − 8 = 100.
TEST(Takings, OneRowPerDateAndBuyerKindSplitByCode) {
    const QDate a(2026, 3, 9), b(2026, 3, 10), cc(2026, 3, 11);
    auto l = [](QDate day, std::int64_t close, const char* code, const char* znesek, const char* davek,
                int kind) {
        return TakingsLine{day, close, QString::fromLatin1(code), d(znesek), d(davek), kind};
    };
    const std::vector<TakingsLine> lines{
        l(b, 7, "1", "1190", "190", 1), l(b, 7, "2", "108", "8", 0), // buyer kind 0: a final customer
        l(a, 7, "BREZ", "50", "0", 2),  l(cc, 8, "X", "20", "3", 1), // another code: the total only
        l(b, 7, "1", "119", "19", 2),   l(a, 7, "1", "238", "38", 1),
        l(cc, 8, "2", "54", "4", 2),    l(b, 8, "1", "11.90", "1.90", 1),
    };
    auto shown = [](const TakingsRow& r) {
        return QStringLiteral("%1 %2 %3 | %4 %5 | %6 %7 | %8 | %9")
            .arg(r.taxpayers ? "DZ" : "NZ", r.date.toString("dd"), QString::number(r.close),
                 QString::fromStdString(r.net19.toString()), QString::fromStdString(r.vat19.toString()),
                 QString::fromStdString(r.net8.toString()), QString::fromStdString(r.vat8.toString()),
                 QString::fromStdString(r.exempt.toString()), QString::fromStdString(r.total.toString()));
    };
    std::vector<QString> got;
    for (const TakingsRow& r : transfers::takingsRows(lines))
        got.push_back(shown(r));
    // NZ rows come before DZ rows, and within each the dates keep the order in which the lines
    // first brought them: 10, 11, 09. The NZ row of the 10th joins lines of closes 7 and 8 and
    // carries 7, the close of its first line.
    EXPECT_EQ(got, (std::vector<QString>{
                       "NZ 10 7 | 1010.00 191.90 | 100 8 | 0 | 1309.90",
                       "NZ 11 8 | 0 0 | 0 0 | 0 | 20",
                       "NZ 09 7 | 200 38 | 0 0 | 0 | 238",
                       "DZ 09 7 | 0 0 | 0 0 | 50 | 50",
                       "DZ 10 7 | 100 19 | 0 0 | 0 | 119",
                       "DZ 11 8 | 0 0 | 50 4 | 0 | 54",
                   }));
}

TEST_F(DayCloseTest, TheTakingsOfClosedLinesGoOnceWithTheirMarks) {
    sell("2026-03-11", "A", "1", "1190", "190");
    sell("2026-03-11", "B", "2", "108", "8", 2);
    const std::int64_t close = closeDay(*c, today);
    sell("2026-03-11", "C", "1", "119", "19"); // sold after the close: waits for the next one
    transfers::TakingsOutcome o = transfers::handOverTakings(*c);
    EXPECT_EQ(o.lines, 2);
    // The close number becomes sif_dok and zap_st counts the rows within it. 1190 with 190 of tax
    // lands as 100000 and 19000 in the 19 % columns for NZ, 108 with 8 as 10000 and 800 in the 8 %
    // columns for DZ.
    EXPECT_EQ(
        lines("SELECT sif_dok, zap_st, datum_dok, datum_knj, datum_dob, naz_pp, promet_nz_19, davek_nz_19, "
              "promet_dz_8, davek_dz_8, promet FROM ulb.knjigair ORDER BY rowid"),
        (std::vector<QString>{
            QStringLiteral("%1|1|2026-03-11|2026-03-11|2026-03-11|IZTRŽEK|100000|19000|0|0|119000")
                .arg(close),
            QStringLiteral("%1|2|2026-03-11|2026-03-11|2026-03-11|IZTRŽEK DZ|0|0|10000|800|10800")
                .arg(close)}));
    EXPECT_EQ(lines("SELECT sif_ar, prenos_ir FROM malodnev ORDER BY rowid"),
              (std::vector<QString>{"A|1", "B|1", "C|0"}));
    // The marks set by the first call keep A and B out of this one, and C is not closed yet, so
    // there is nothing to hand over.
    EXPECT_EQ(transfers::handOverTakings(*c).lines, 0); // nothing twice
    closeDay(*c, today);
    EXPECT_EQ(transfers::handOverTakings(*c).rows.size(), 1u);
    // C has the same date and buyer kind as A, yet its takings are a third row: a later hand-over
    // adds to the book and does not change a row already there.
    EXPECT_EQ(column("SELECT count(*) FROM ulb.knjigair"), "3");
}

TEST_F(DayCloseTest, ABookThatCannotBeWrittenLeavesTheLinesForTheNextClose) {
    // The two lines differ in buyer kind so that the hand-over has two rows to write, the NZ row
    // first and the DZ row, which the trigger refuses, second.
    sell("2026-03-11", "A", "1", "1190", "190");
    sell("2026-03-11", "B", "1", "119", "19", 2);
    closeDay(*c, today);
    // A register that refuses the second row: the first, written already, goes back with it.
    c->exec("CREATE TRIGGER ulb.refuse BEFORE INSERT ON knjigair WHEN NEW.naz_pp = 'IZTRŽEK DZ' "
            "BEGIN SELECT RAISE(ABORT, 'knjiga je zaklenjena'); END");
    EXPECT_THROW(transfers::handOverTakings(*c), Error);
    // The lines stay closed but unmarked, so a later hand-over can still pick them up.
    EXPECT_EQ(column("SELECT count(*) FROM malodnev WHERE prenos_ir = 1"), "0");
    EXPECT_EQ(column("SELECT count(*) FROM ulb.knjigair"), "0");

    // No register at all: said, and nothing marked.
    c.reset();
    // The connection and the station are let go before the file is removed, because Windows
    // refuses to delete a file that is still open.
    station.reset();
    ASSERT_TRUE(QFile::remove(installation->ulb()));
    // The connection is made after the removal, so that it is one which found no register.
    c = installation->connect(data());
    // A missing register is reported in the outcome, while a register that refuses a row throws,
    // as above.
    EXPECT_TRUE(transfers::handOverTakings(*c).noRegister);
    EXPECT_EQ(column("SELECT count(*) FROM malodnev WHERE prenos_ir = 1"), "0");
}

} // namespace
} // namespace zop::books::retail::test
