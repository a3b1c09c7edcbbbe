// The report filter over real rows: what passes in memory is what the SQL condition selects, and
// both are what the clerk meant by the bounds.
#include "books/report_rows.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/setup/installation.h"
#include "store/installation.h"
#include "store/sqlite.h"
#include "store/sqlite_table.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

// Stands in the global namespace because gtest finds it by argument-dependent lookup on QString.
// Without it a failed comparison would list a string character by character instead of showing its
// text.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace zop::books {
namespace {

using Keys = std::set<QString>;

// Receipts 1 (P1, January 2025), 2 (P10, January 2026), 3 (P2, March 2026) and 10 (P2, no date),
// with lines of articles in the groups A, AB, B, B1, C and none.
class ReportFilter : public ::testing::Test {
protected:
    // One database serves the whole suite. The test bodies insert and change no rows, so they can
    // run in any order; a test that did write would shift the expected keys of the others.
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        setup::Options o;
        o.year = QStringLiteral("2026");
        o.report = [](const QString&) {};
        setup::createInstallation(dir->path(), o);
        store::Installation inst(dir->path());
        // The connection outlives the local `inst`. release() hands its ownership to the static
        // pointer, and TearDownTestSuite deletes it.
        c = inst.connect(QStringLiteral("2026")).release();
        store::Transaction tx(*c);
        // The groups tell prefix from plain order: AB sorts between A and B, while B1 sorts after
        // B yet begins with it. X1 has an empty group, to show which bounds let a missing value
        // through.
        for (auto [code, group] :
             {std::pair{"A1", "A"}, {"A2", "AB"}, {"B1", "B"}, {"B2", "B1"}, {"C1", "C"}, {"X1", ""}})
            add(tables::arti, [&](store::Row& r) {
                r.set(col::sif_ar, code);
                r.set(col::sif_gr, group);
            });
        // As text P10 sorts between P1 and P2, so a range from P1 to P2 takes all three, while P1
        // to P1 must not pick up P10.
        for (const char* p : {"P1", "P10", "P2"})
            add(tables::part, [&](store::Row& r) { r.set(col::sif_pp, p); });
        // Number 10 would sort before 2 as text, so it shows that numbers are compared as numbers.
        // Its null date is set explicitly, whatever blank() puts in the column.
        struct Doc {
            int n;
            const char *pp, *sm, *up;
            QDate date;
        } docs[] = {{1, "P1", "S1", "U1", QDate(2025, 1, 10)},
                    {2, "P10", "S2", "U1", QDate(2026, 1, 20)},
                    {3, "P2", "S1", "U2", QDate(2026, 3, 5)},
                    {10, "P2", "S1", "U1", QDate()}};
        for (const Doc& d : docs)
            add(tables::prevpart, [&](store::Row& r) {
                r.set(col::sif_dok, Decimal(d.n));
                r.set(col::sif_pp, d.pp);
                r.set(col::sif_sm, d.sm);
                r.set(col::sif_up, d.up);
                r.set(col::datum_dok, d.date);
            });
        // No receipt repeats an article, which keeps number and article together a unique key for
        // a line.
        struct Line {
            int n;
            const char* ar;
            int kolicina;
            const char* znesek;
        } lines[] = {{1, "A1", 1, "10.00"}, {1, "A2", 2, "20.50"}, {2, "B1", 3, "30.25"},
                     {2, "B2", 4, "1.00"},  {3, "C1", 5, "7.00"},  {3, "A1", 6, "8.00"},
                     {10, "X1", 7, "9.99"}};
        for (const Line& l : lines)
            add(tables::prevarti, [&](store::Row& r) {
                r.set(col::sif_dok, Decimal(l.n));
                r.set(col::sif_ar, l.ar);
                r.set(col::kolicina, Decimal(l.kolicina));
                r.set(col::znesek, Decimal::mustParse(l.znesek));
            });
        tx.commit();
    }
    // The connection goes first, so that the database is closed before QTemporaryDir removes its
    // folder.
    static void TearDownTestSuite() {
        delete c;
        delete dir;
    }
    // Starts from the table's blank row, so `fill` sets just the columns a test depends on. The
    // insert goes over the shared connection and so falls within the transaction SetUpTestSuite
    // has open.
    static void add(const TableDef& t, const std::function<void(store::Row&)>& fill) {
        store::SqliteTable table(*c, t);
        store::Row r = table.blank(QDate(2026, 1, 1));
        fill(r);
        table.insert(r);
    }

    static QString key(const store::Row& r) {
        return QString::number(r[col::sif_dok].toInt64()) + '/' + r[col::sif_ar];
    }
    // The lines of the receipts' print view that pass: through SQL, and in memory over every line,
    // which must agree.
    static Keys lines(const Filter& f) {
        const QString view = QStringLiteral("SELECT * FROM PREVIZAR");
        Keys bySql, inMemory;
        for (const store::Row& r : selectRows(*c, view, f).rows)
            bySql.insert(key(r));
        // An empty filter fetches every line of the view, and passes() then decides on each one.
        // The view's row is not asked for the article's group; groupOf looks it up.
        for (const store::Row& r : selectRows(*c, view, Filter()).rows)
            if (f.passes(r, groupOf)) inMemory.insert(key(r));
        EXPECT_EQ(bySql, inMemory);
        return bySql;
    }
    // Gives the group of the article with this code, or an empty string when there is no such
    // article. The second argument is not used.
    static QString groupOf(const QString& code, const QString&) {
        store::SqliteTable arti(*c, tables::arti);
        auto found = arti.select(store::Select().where(col::sif_ar, store::Condition::Eq, code));
        return found.empty() ? QString() : found.front()[col::sif_gr];
    }

    static QTemporaryDir* dir;
    static store::Connection* c;
};

QTemporaryDir* ReportFilter::dir = nullptr;
store::Connection* ReportFilter::c = nullptr;

// Each case also runs the SQL against memory check in lines(). An open lower bound lets empty
// values through and a set one shuts them out: up to group A keeps 10/X1, from A to A drops it.
// Blanks around a group code do not count, and the upper group takes in every code that begins
// with it, so B reaches B1.
TEST_F(ReportFilter, ArfilterBoundsSelectTheLinesMeant) {
    auto b = [](const std::function<void(ArBounds&)>& set) {
        ArBounds x;
        set(x);
        return x;
    };
    struct Case {
        const char* what;
        ArBounds bounds;
        Keys expected;
    } cases[] = {
        {"no bound", {}, {"1/A1", "1/A2", "2/B1", "2/B2", "3/C1", "3/A1", "10/X1"}},
        {"a partner code is compared whole: P1 is not P10",
         b([](ArBounds& x) { x.sif_pp1 = x.sif_pp2 = "P1"; }),
         {"1/A1", "1/A2"}},
        {"lower above upper", b([](ArBounds& x) { x.sif_pp1 = "P2", x.sif_pp2 = "P1"; }), {}},
        {"only an upper date: up to it, and the receipt without a date",
         b([](ArBounds& x) { x.datum2 = QDate(2026, 1, 20); }),
         {"1/A1", "1/A2", "2/B1", "2/B2", "10/X1"}},
        {"a date range includes both ends",
         b([](ArBounds& x) { x.datum1 = QDate(2026, 1, 20), x.datum2 = QDate(2026, 3, 5); }),
         {"2/B1", "2/B2", "3/C1", "3/A1"}},
        {"document numbers as numbers: 10 is above 3",
         b([](ArBounds& x) { x.sif_dok1 = 2, x.sif_dok2 = 3; }),
         {"2/B1", "2/B2", "3/C1", "3/A1"}},
        {"groups A to B reach A, AB, B and B1 of the line's article",
         b([](ArBounds& x) { x.sif_gr1 = "A   ", x.sif_gr2 = "B   "; }),
         {"1/A1", "1/A2", "2/B1", "2/B2", "3/A1"}},
        {"group A to A", b([](ArBounds& x) { x.sif_gr1 = x.sif_gr2 = " A"; }), {"1/A1", "1/A2", "3/A1"}},
        {"only an upper group: the article without a group too",
         b([](ArBounds& x) { x.sif_gr2 = "A"; }),
         {"1/A1", "1/A2", "3/A1", "10/X1"}},
        {"cost centre",
         b([](ArBounds& x) { x.sif_sm1 = x.sif_sm2 = "S1"; }),
         {"1/A1", "1/A2", "3/C1", "3/A1", "10/X1"}},
        {"user", b([](ArBounds& x) { x.sif_up1 = "U2"; }), {"3/C1", "3/A1"}},
        {"articles", b([](ArBounds& x) { x.sif_ar1 = "A1", x.sif_ar2 = "A2"; }), {"1/A1", "1/A2", "3/A1"}},
        {"bounds together", b([](ArBounds& x) { x.sif_pp1 = "P2", x.sif_gr1 = x.sif_gr2 = "C"; }), {"3/C1"}},
        {"a bound switched off takes no part",
         b([](ArBounds& x) { x.sif_pp1 = "P2", x.use[ArBounds::Partner] = false; }),
         {"1/A1", "1/A2", "2/B1", "2/B2", "3/C1", "3/A1", "10/X1"}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(lines(izfilter(k.bounds)), k.expected) << k.what;
}

// Unlike the bounds on document lines, the upper group here is no prefix. Against "B   " the group
// B1 is greater, since '1' sorts after a blank, so B2 stays out, while AB lies between "A   " and
// "B   " and A2 passes.
TEST_F(ReportFilter, ArtifilterComparesTheArticlesOwnGroupWithItsBlanks) {
    auto articles = [](const ArtiBounds& b) {
        Keys keys;
        for (const store::Row& r : selectRows(*c, "SELECT * FROM sifranti.arti", izfilter(b)).rows)
            keys.insert(r[col::sif_ar]);
        return keys;
    };
    EXPECT_EQ(articles({"", "", "A   ", "B   "}), (Keys{"A1", "A2", "B1"}));
    EXPECT_EQ(articles({"", "", "", "AB"}), (Keys{"A1", "A2", "X1"}));
    EXPECT_EQ(articles({"B", "A", "", ""}), Keys{});
    EXPECT_EQ(articles({"", "", "", ""}).size(), 6u);
}

// Pasted into the SQL, the quote would end the literal and the OR would select every line. Bound
// as a value it is just an odd partner code: P1 is shorter and sorts below it, P10 sorts above
// because '0' comes after the quote.
TEST_F(ReportFilter, BoundsTravelAsValuesNeverAsText) {
    ArBounds b;
    b.sif_pp1 = "P1' OR 1=1 --";
    SqlCondition s = izfilter(b).sql();
    EXPECT_FALSE(s.where.contains("OR 1=1"));
    EXPECT_EQ(lines(izfilter(b)), (Keys{"2/B1", "2/B2", "3/C1", "3/A1", "10/X1"})); // above "P1'": P10, P2
}

// Only bounds that are set give a line, with "od" or "do" alone when one end is open. The lines
// keep the filter's own order, not that of the assignments: the document number is set after the
// date but stands before it. The group is shown without its blanks.
TEST_F(ReportFilter, TheBoundsAsTheyStandUnderTheTitle) {
    ArBounds b;
    b.sif_pp1 = "P1";
    b.sif_pp2 = "P2";
    b.datum2 = QDate(2026, 3, 31);
    b.sif_dok1 = 5;
    b.sif_gr1 = " A ";
    EXPECT_EQ(izfilter(b).describe(),
              (QStringList{"Poslovni partner: od P1 do P2", "Številka dokumenta: od 5",
                           "Datum dokumenta: do 31. 03. 2026", "Glavna grupa: od A"}));
}

// Here a null date is a value, not an open end as in ArBounds. From 2025-01-01 to null is
// therefore an upside-down range that selects nothing, and null to null selects just the receipt
// without a date.
TEST_F(ReportFilter, ADateRangeCountsAnEmptyDateBelowEveryDate) {
    EXPECT_EQ(lines(dateRange(QDate(), QDate(2026, 1, 20))), (Keys{"1/A1", "1/A2", "2/B1", "2/B2", "10/X1"}));
    EXPECT_EQ(lines(dateRange(QDate(2026, 1, 20), QDate(2026, 1, 20))), (Keys{"2/B1", "2/B2"}));
    EXPECT_EQ(lines(dateRange(QDate(2025, 1, 1), QDate())), Keys{});
    EXPECT_EQ(lines(dateRange(QDate(), QDate())), Keys{"10/X1"});
    EXPECT_EQ(dateRange(QDate(), QDate()).describe(), QStringList{});
}

// The lists are compared in order, so the months must come ascending. January adds receipts 1 and
// 2: 1 + 2 + 3 + 4 = 10 pieces and 10.00 + 20.50 + 30.25 + 1.00 = 61.75.
TEST_F(ReportFilter, MaxiSumsByMonthNumberOverTheYears) {
    const Documents receipts{&tables::prevarti, &tables::prevpart};
    auto months = [&](const Filter& f) {
        QStringList out;
        for (const MonthSum& m : maxi(*c, receipts, f))
            out << QStringLiteral("%1: %2 %3")
                       .arg(m.mesec)
                       .arg(QString::fromStdString(m.kolicina.toString(3)),
                            QString::fromStdString(m.znesek.toString(2)));
        return out;
    };
    // January of 2025 and 2026 together; the receipt without a date is month 0.
    EXPECT_EQ(months({}), (QStringList{"0: 7.000 9.99", "1: 10.000 61.75", "3: 11.000 15.00"}));
    ArBounds p;
    p.sif_pp1 = p.sif_pp2 = "P2";
    EXPECT_EQ(months(izfilter(p)), (QStringList{"0: 7.000 9.99", "3: 11.000 15.00"}));
    // The group is tested line by line, not by receipt: of receipt 3 the A1 line counts, 6 pieces
    // and 8.00, and its C1 line does not.
    ArBounds g;
    g.sif_gr1 = g.sif_gr2 = "A";
    EXPECT_EQ(months(izfilter(g)), (QStringList{"1: 3.000 30.50", "3: 6.000 8.00"}));
    // No receipt has a number from 4 to 9. The result is then an empty list, not months with zero
    // sums.
    ArBounds none;
    none.sif_dok1 = 4, none.sif_dok2 = 9;
    EXPECT_TRUE(maxi(*c, receipts, izfilter(none)).empty());
}

} // namespace
} // namespace zop::books
