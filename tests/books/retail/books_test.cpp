// The trade books and the cash book over one small year: goods and a service, an article the list
// no longer has, a price levelling, a note sold below its list price, a count with a shortage and
// a line given away at 100 %. Each range is a case: which rows it keeps, how they are numbered,
// and what the opening row carries.
#include "books/console/firm.h"
#include "books/retail/cash_book.h"
#include "books/retail/trade_book.h"
#include "books/schema/columns.h"
#include "core/format.h"

#include <functional>

namespace zop::books::retail::test {
namespace {

QString text(const store::Value& v) {
    if (auto* d = std::get_if<Decimal>(&v))
        return d->isZero() ? QString() : QString::fromStdString(d->toString(2));
    if (auto* t = std::get_if<QDate>(&v)) return t->toString(Qt::ISODate);
    return std::get<QString>(v).trimmed();
}

// Each row as its columns' values joined by '|', zero amounts left empty.
QStringList lines(const PrintRows& book) {
    QStringList out;
    for (const store::Row& r : book.rows) {
        QStringList cells;
        for (int i = 0; i < r.layout()->size(); ++i)
            cells << text(r.value(i));
        out << cells.join('|');
    }
    return out;
}

class RetailBooks : public books::test::FirmTest {
protected:
    void SetUp() override {
        FirmTest::SetUp();
        c->exec("INSERT INTO sifranti.arti (sif_ar, naz_ar, skl_ar) VALUES ('G1', 'Blago', 1), ('S1', "
                "'Storitev', 0)");
        // Opening stock 10 at 122.00 with 22 % VAT: 1000.00 and 220.00; the service's is left out.
        c->exec("INSERT INTO zacearti (sif_ar, kolicina, mpcena, stopnja_da) VALUES "
                "('G1', 10000, 12200, 2200), ('S1', 5000, 1000, 2200)");
        c->exec("INSERT INTO prevpart (sif_dok, datum_dok) VALUES (1, '2026-01-15'), (2, '2026-02-03'), "
                "(3, '2026-02-03')");
        c->exec("INSERT INTO prevarti (sif_dok, sif_ar, kolicina, mpcena, stopnja_da) VALUES "
                "(1, 'G1', 10000, 12200, 2200), (1, 'S1', 1000, 5000, 2200), "
                "(2, 'G1', 5000, 13420, 2200), (2, 'G1', -5000, 12200, 2200), " // a price levelling
                "(3, 'S1', 1000, 5000, 2200)");                                 // services only
        c->exec(
            "INSERT INTO malodnev (datum_dok, sif_ar, znesek, rabat) VALUES "
            "('2026-01-20', 'G1', 90000, 1000), ('2026-01-20', 'S1', 5000, 0), "
            "('2026-02-03', 'G1', 24400, 0), ('2026-02-03', 'G1', 0, 10000), ('2026-02-03', 'X9', 3000, 0), "
            "('2026-03-02', 'G1', 12200, 0)");
        c->exec("INSERT INTO dobapart (sif_dok, datum_dok) VALUES (1, '2026-02-03'), (2, '2026-02-03')");
        c->exec(
            "INSERT INTO dobaarti (sif_dok, sif_ar, kolicina, mpcena, ncena) VALUES "
            "(1, 'G1', 2000, 10980, 12200), (1, 'S1', 2000, 12000, 15000), (2, 'G1', 1000, 12200, 12200)");
        c->exec("INSERT INTO invepart (sif_dok, datum_dok) VALUES (1, '2026-02-03')");
        c->exec("INSERT INTO invearti (sif_dok, sif_ar, prejem, izdaja, mpcena, stopnja_da) VALUES "
                "(1, 'G1', 8000, 10000, 12200, 2200), (1, 'S1', 0, 1000, 100, 2200)");
        c->exec("INSERT INTO malopolo (datum_dok, pologgot, polog_dr1, polog_dr1n) VALUES "
                "('2026-01-20', 90000, 50000, 'Najemnina')");
        c->exec("INSERT INTO malopolo (datum_dok, pologgot, pologkart) VALUES ('2026-02-03', 0, 10000)");
    }
};

const QDate none, feb1(2026, 2, 1), feb3(2026, 2, 3), feb28(2026, 2, 28), jan31(2026, 1, 31);

// partner|datum_k|datum|stev|zne6|zne7|zne9|zne10
const QStringList january = {
    "KALKULACIJA ŠT.1|2026-01-15|2026-01-15|1|1000.00|220.00||",
    "INKASSO|2026-01-20|2026-01-20|2|||900.00|",
    "POPUST INKASSO|2026-01-20|2026-01-20|3|-100.00|||",
};
QStringList february(int first) {
    QStringList rows = {
        "KALKULACIJA ŠT.2|2026-02-03|2026-02-03|%1|50.00|11.00||", // 671.00 - 610.00 with VAT
        "INKASSO|2026-02-03|2026-02-03|%2|||244.00|",              // X9 is no longer an article
        "IZDAJA ŠT. 1|2026-02-03|2026-02-03|%3||||219.60",
        "IZDAJA ŠT. 2|2026-02-03|2026-02-03|%4||||122.00",
        "INVENTURA ŠT. 1|2026-02-03|2026-02-03|%5|-200.00|-44.00||",
        "POPUST PO DOB. 1|2026-02-03|2026-02-03|%6|-24.40|||", // the note at its list price has none
        "POPUST INKASSO|2026-02-03|2026-02-03|%7||||",         // given away: nothing to tell from it
    };
    for (QString& r : rows)
        r = r.arg(first++);
    return rows;
}

TEST_F(RetailBooks, RetailTradeBookNumbersTheRangeAndCarriesWhatLiesBefore) {
    struct Case {
        QDate datum1, datum2;
        QString opening;
        QStringList rows;
    };
    const QString march = "INKASSO|2026-03-02|2026-03-02|%1|||122.00|";
    const std::vector<Case> cases = {
        // Both open: every dated row numbered, the opening stock alone carried, with its VAT.
        {none, none, "ZAČETNO STANJE||||1220.00|||", january + february(4) + QStringList{march.arg(11)}},
        // January and the opening stock fold into the opening row: 1220 + 1220 - 900 - 100.
        {feb1, feb28, "ZAČETNO STANJE " + formatDate(feb1) + "||||1440.00|||", february(1)},
        {feb3, feb3, "ZAČETNO STANJE " + formatDate(feb3) + "||||1440.00|||", february(1)},
        {none, jan31, "ZAČETNO STANJE||||1220.00|||", january},
    };
    for (const Case& k : cases) {
        const PrintRows book = retailTradeBook(*c, k.datum1, k.datum2);
        QStringList expected = QStringList{k.opening} + k.rows;
        EXPECT_EQ(lines(book), expected)
            << k.datum1.toString().toStdString() << " - " << k.datum2.toString().toStdString();
    }
}

TEST_F(RetailBooks, ServicesTradeBookTakesWhatIsNotKeptInStock) {
    const QStringList expected = {
        "INKASSO|2026-01-20|2026-01-20|1|||50.00|",
        "INKASSO|2026-02-03|2026-02-03|2|||30.00|",       // an article the list lacks
        "IZDAJA ŠT. 1|2026-02-03|2026-02-03|3||||240.00", // 2 x 120.00; note 2 holds goods only
    };
    const PrintRows book = servicesTradeBook(*c);
    EXPECT_EQ(lines(book), expected);
    ASSERT_FALSE(book.rows.empty());
    EXPECT_EQ(book.rows[0][col::stev], "         1");
}

TEST_F(RetailBooks, CashBookBringsForwardWhatLiesBeforeTheFirstDate) {
    struct Case {
        QDate datum1, datum2;
        Decimal prej1, izda1;
        QStringList rows; // datum_dok|tekst|prejemek|izdatek
    };
    const QStringList february = {"2026-02-03|INKASSO|274.00|", "2026-02-03|POLOG KREDITNE KARTICE||100.00"};
    const std::vector<Case> cases = {
        {feb1, feb28, 950, 1400, QStringList{"|ZAČETNO STANJE|950.00|1400.00"} + february},
        {feb3, none, 950, 1400, {}}, // no last date: no row
        {none,
         jan31,
         0,
         0,
         {"|ZAČETNO STANJE||", "2026-01-20|INKASSO|950.00|", "2026-01-20|POLOG GOTOVINE||900.00",
          "2026-01-20|Najemnina||500.00"}},
    };
    for (const Case& k : cases) {
        const CashBook book = cashBook(*c, k.datum1, k.datum2);
        EXPECT_EQ(lines(book.rows), k.rows) << k.datum1.toString().toStdString();
        EXPECT_EQ(book.prej1, k.prej1);
        EXPECT_EQ(book.izda1, k.izda1);
    }
}

// What a book's two bars hear: its stages in order, and each table it reads to its last row.
TEST_F(RetailBooks, EachBookTellsItsStagesAndReadsEveryTableToItsEnd) {
    struct Heard {
        std::vector<int> stages;
        std::vector<std::pair<std::int64_t, std::int64_t>> ends; // the last position of each stage
        BookProgress progress() {
            BookProgress p;
            p.stage = [this](int s) { stages.push_back(s); };
            p.read = [this](std::int64_t done, std::int64_t total) {
                if (ends.size() < stages.size()) ends.resize(stages.size());
                ends[stages.size() - 1] = {done, total};
            };
            return p;
        }
    };
    struct Case {
        const char* book;
        std::function<void(const BookProgress&)> build;
        std::vector<int> stages;
        // per stage: rows read to the end (journal 6 lines, receipts 5, notes 3, counts 2, deposits 2)
        std::vector<std::pair<std::int64_t, std::int64_t>> ends;
    };
    const std::vector<Case> cases = {
        {"TDR",
         [&](const BookProgress& p) { retailTradeBook(*c, feb1, feb28, p); },
         {1, 2, 3, 4, 5, 6, 7},
         {{0, 0}, {5, 5}, {6, 6}, {3, 3}, {2, 2}, {1, 1}, {3, 3}}}, // then a note's discount, 3 days
        {"TS", [&](const BookProgress& p) { servicesTradeBook(*c, p); }, {1, 2}, {{6, 6}, {3, 3}}},
        // The takings are summed by day: 2026-01-20 to 2026-03-02 are 42 days.
        {"blagajna",
         [&](const BookProgress& p) { cashBook(*c, feb1, feb28, p); },
         {1, 2},
         {{42, 42}, {2, 2}}},
    };
    for (const Case& k : cases) {
        Heard heard;
        k.build(heard.progress());
        EXPECT_EQ(heard.stages, k.stages) << k.book;
        EXPECT_EQ(heard.ends, k.ends) << k.book;
    }
}

} // namespace
} // namespace zop::books::retail::test
