// The stock engine on a small year in real files: what each document gives, the order of one
// day, the moving average, what each parameter leaves, the log, and a run that fails.
#include "books/schema/tables.h"
#include "books/stock/analyses.h"
#include "books/stock/movement_report.h"
#include "books/stock/movements.h"
#include "core/format.h"
#include "dbf/table.h"
#include "store/ddl.h"
#include "store/sqlite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <map>
#include <tuple>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace zop::books::stock {
namespace {

class Engine : public ::testing::Test {
protected:
    void SetUp() override {
        c = std::make_unique<store::Connection>(dir.filePath("zop.dbc"), store::Connection::Open::Create);
        c->attach(dir.filePath("sifranti.dbc"), "sifranti", store::Connection::Open::Create);
        for (const TableDef* def : zop::tables::all())
            if (def->home == Home::Zop || def->home == Home::Sifranti)
                store::createTable(*c, def->home == Home::Zop ? "main" : "sifranti", *def);
        run("INSERT INTO sifranti.arti (sif_ar, sif_gr, skl_ar) VALUES ('A', 'G1', 1), ('B', 'G2', 1), "
            "('C', 'G1', 1), ('S', 'STOR', 0)");
    }
    void run(const std::string& sql) { c->exec(sql); }

    EngineResult build(int param = 0, bool answer = true) {
        EngineCalls calls;
        calls.showErrors = [this, answer] {
            ++asked;
            return answer;
        };
        calls.notice = [this](const QString& text) { notices << text; };
        return buildMovements(*c, files(), param, calls);
    }
    EngineFiles files() const { return {dir.filePath("TEMP.DBF"), dir.filePath("log.txt")}; }

    // Each row as its fields' text, in the order stored.
    std::vector<std::string> rows(const char* only = nullptr) {
        std::vector<std::string> out;
        dbf::Table t = dbf::Table::open(files().temp);
        t.scan([&](const dbf::Record& r) {
            std::string line;
            for (int i = 0; i < r.size(); ++i) {
                dbf::Value v = r.value(i);
                if (i) line += '|';
                if (auto* s = std::get_if<QString>(&v)) line += s->toStdString();
                if (auto* d = std::get_if<Decimal>(&v)) line += d->normalized().toString();
                if (auto* d = std::get_if<QDate>(&v)) line += d->toString("yyyyMMdd").toStdString();
            }
            if (!only || line.starts_with(only)) out.push_back(line);
            return true;
        });
        return out;
    }
    std::vector<std::string> column(int i, const char* only = nullptr) {
        std::vector<std::string> out;
        for (const std::string& r : rows(only)) {
            size_t at = 0;
            for (int k = 0; k < i; ++k)
                at = r.find('|', at) + 1;
            out.push_back(r.substr(at, r.find('|', at) - at));
        }
        return out;
    }
    QString log() {
        QFile f(files().log);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // One of every source for article A, and what must not count. Stored as scaled integers:
    // quantities in thousandths, prices and percentages in hundredths, a loan's price in 10^-10.
    void everySource() {
        run("INSERT INTO zacearti (sif_dok, sif_ar, naz_ar, kolicina, cena, rabat, pcena, stopnja_da) VALUES "
            "(0, 'A', 'Jabolko', 10000, 500, 1000, 600, 2200)");
        run("INSERT INTO invepart (sif_dok, sif_sm, datum_dok) VALUES (3, 'S2', '2026-02-01')");
        run("INSERT INTO invearti (sif_dok, sif_ar, naz_ar, prejem, izdaja, cena, mpcena, stopnja_da) VALUES "
            "(3, 'A', 'Jabolko', 8000, 10000, 450, 1220, 2200)");
        run("INSERT INTO prevpart (sif_dok, sif_pp, sif_sm, datum_dok) VALUES (7, 'P1', 'S1', '2026-03-01')");
        run("INSERT INTO prevarti (sif_dok, sif_ar, naz_ar, kolicina, cena, rabat, pcena, stopnja_da) VALUES "
            "(7, 'A', 'Jabolko', 4000, 1000, 0, 1200, 2200)");
        run("INSERT INTO dobaproi (sif_dok, sif_sm, datum_dok, sif_ar, naz_ar, kolicina, cena) VALUES "
            "(9, 'S3', '2026-03-05', 'B', 'Sok', 1000, 3000)");
        run("INSERT INTO prevproi (sif_dok, sif_ar, naz_ar, kolicina, cena) VALUES (9, 'A', 'Jabolko', 2000, "
            "455)");
        run("INSERT INTO dobapart (sif_dok, sif_pp, sif_sm, datum_dok) VALUES (11, 'K1', 'S1', "
            "'2026-04-01')");
        run("INSERT INTO dobaarti (sif_dok, sif_ar, naz_ar, kolicina, cena, rabat, ncena, stopnja_da, "
            "nab_cena) "
            "VALUES (11, 'A', 'Jabolko', 3000, 2000, 5000, 2440, 2200, 400), "
            "(11, 'NEMA', 'Brez šifre', 1000, 100, 0, 100, 0, 0), "
            "(99, 'A', 'Brez glave', 1000, 100, 0, 100, 0, 0)");
        run("INSERT INTO dobrpart (sif_dok, sif_pp, sif_sm, datum_dok) VALUES (13, 'K1', 'S1', "
            "'2026-04-02')");
        run("INSERT INTO dobrarti (sif_dok, sif_ar, naz_ar, kolicina, skolicina, cena, rabat, stopnja_da) "
            "VALUES "
            "(13, 'A', 'Jabolko', 1000, 3000, 2000, 5000, 2200)");
        run("INSERT INTO konspart (sif_dok, sif_sm, datum_dok) VALUES (15, 'S1', '2026-04-03')");
        run("INSERT INTO konsarti (sif_dok, sif_ar, naz_ar, kolicina, cena, rabat, pcena, stopnja_da) VALUES "
            "(15, 'A', 'Jabolko', 5000, 800, 0, 900, 2200)");
        run("INSERT INTO malodnev (sif_dok, datum_dok, sif_sm, sif_ar, naz_ar, kolicina, cena, rabat, "
            "stopnja_da) "
            "VALUES (17, '2026-04-04', 'S4', 'A', 'Jabolko', 1000, 1200, 2000, 2200), "
            "(17, '2026-04-04', 'S4', 'S', 'Dostava', 1000, 500, 0, 2200)");
        run("INSERT INTO revepart (sif_dok, sif_sm, datum_dok) VALUES (19, 'S1', '2026-04-05')");
        run("INSERT INTO revearti (sif_dok, sif_ar, naz_ar, kolicina, cena, rabat, stopnja_da) VALUES "
            "(19, 'A', 'Jabolko', 1000, 100000000000, 1000, 2200)");
        run("INSERT INTO servpart (sif_dok) VALUES (21)");
        run("INSERT INTO servarti (sif_dok, sif_ar, kolicina) VALUES (21, 'A', 4000)"); // not a source
    }

    QTemporaryDir dir;
    std::unique_ptr<store::Connection> c;
    int asked = 0;
    QStringList notices;
};

TEST_F(Engine, EveryDocumentGivesItsRowsAndIssuesTakeTheMovingAverage) {
    everySource();
    int steps = 0;
    EngineCalls calls;
    calls.progress = [&](int step) { EXPECT_EQ(step, ++steps); };
    EngineResult r = buildMovements(*c, files(), movements::stocked, calls);
    EXPECT_EQ(steps, 12);
    EXPECT_EQ(r.rows, 10u);
    EXPECT_FALSE(r.logged);
    // A: 10 at 4.50; count +8 at 4.50, −10 at 81/18; +4 at 10; −2 at 76/12; −3 at 63.34/10;
    // back 2 at 44.35/7; +5 at 8; −1 at 97.03/14; −1 at 90.10/13.
    EXPECT_EQ(rows(), (std::vector<std::string>{
                          "ZACE|0|1||A|Jabolko|4.5|6|10|0||22|G1",
                          "INVE|3|S2||A|Jabolko|4.5|10|8|10|20260201|22|G1",
                          "PREV|7|S1|P1|A|Jabolko|10|12|4|0|20260301|22|G1",
                          "NALO|9|S3||A|Jabolko|6.33|4.55|0|2|20260305|0|G1",
                          "NALO|9|S3||B|Sok|30|30|1|0|20260305|0|G2",
                          "DOBA|11|S1|K1|A|Jabolko|6.33|10|0|3|20260401|22|G1",
                          "DOBR|13|S1||A|Jabolko|6.34|10|0|-2|20260402|22|G1",
                          "KONS|15|S1||A|Jabolko|8|9|5|0|20260403|22|G1",
                          "MALO|17|S4||A|Jabolko|6.93|12|0|1|20260404|22|G1",
                          "REVE|19|S1||A|Jabolko|6.93|10|0|1|20260405|22|G1",
                      }));
}

TEST_F(Engine, EachParameterLeavesItsRows) {
    everySource();
    struct Case {
        int param;
        std::vector<std::string> kinds; // the rows left, by source and article
    };
    const std::vector<std::string> stocked{"ZACE A", "INVE A", "PREV A", "NALO A", "NALO B",
                                           "DOBA A", "DOBR A", "KONS A", "MALO A", "REVE A"};
    std::vector<std::string> all = stocked;
    all.insert(all.begin() + 6, "DOBA NEMA");
    all.insert(all.begin() + 10, "MALO S");
    std::vector<std::string> noLoans(stocked.begin(), stocked.end() - 1);
    for (const Case& k : std::vector<Case>{
             {0, stocked}, {1, all}, {2, {"DOBA NEMA", "MALO S"}}, {3, stocked}, {4, noLoans}, {9, all}}) {
        build(k.param);
        std::vector<std::string> kinds = column(0), codes = column(4);
        for (size_t i = 0; i < kinds.size(); ++i)
            kinds[i] += " " + codes[i];
        EXPECT_EQ(kinds, k.kinds) << "parameter " << k.param;
    }
    // List prices: the delivery's retail price without VAT, the retail price before the discount;
    // the costs do not change.
    build(movements::listPrices);
    EXPECT_EQ(column(7, "DOBA"), std::vector<std::string>{"20"});
    EXPECT_EQ(column(7, "MALO"), std::vector<std::string>{"15"});
    EXPECT_EQ(column(6, "MALO"), std::vector<std::string>{"6.93"});
    // Missing from the article list: no group, and cost 0 however much stock there seems to be.
    build(movements::all);
    EXPECT_EQ(rows("DOBA|11|S1|K1|NEMA"),
              std::vector<std::string>{"DOBA|11|S1|K1|NEMA|Brez šifre|0|1|0|1|20260401|0|"});
}

// Every row on article C; the numbers run against the order of the day on purpose.
TEST_F(Engine, OneDayIsTakenInTheOrderOfItsSteps) {
    run("INSERT INTO zacearti (sif_ar, kolicina, cena) VALUES ('C', 2000, 100)");
    run("INSERT INTO invepart (sif_dok, datum_dok) VALUES (90, '2026-05-01')");
    run("INSERT INTO invearti (sif_dok, sif_ar, prejem, izdaja, cena) VALUES (90, 'C', 0, 2000, 100)");
    run("INSERT INTO prevpart (sif_dok, datum_dok) VALUES (50, '2026-05-01')");
    run("INSERT INTO prevarti (sif_dok, sif_ar, kolicina, cena) VALUES (50, 'C', 10000, 300)");
    run("INSERT INTO dobapart (sif_dok, datum_dok) VALUES (1, '2026-05-01')");
    run("INSERT INTO dobaarti (sif_dok, sif_ar, kolicina) VALUES (1, 'C', 10000)");
    run("INSERT INTO konspart (sif_dok, datum_dok) VALUES (2, '2026-05-01')");
    run("INSERT INTO konsarti (sif_dok, sif_ar, kolicina, cena) VALUES (2, 'C', 4000, 700)");
    run("INSERT INTO malodnev (sif_dok, datum_dok, sif_ar, kolicina) VALUES (1, '2026-05-01', 'C', 1000)");
    // A credit note that changes no quantity issues nothing and keeps its own net price: 9.99 less
    // 15 % is 8.4915, the cost cut to 8.49, the selling value whole.
    run("INSERT INTO dobrpart (sif_dok, datum_dok) VALUES (1, '2026-05-01')");
    run("INSERT INTO dobrarti (sif_dok, sif_ar, kolicina, skolicina, cena, rabat) VALUES (1, 'C', 0, 0, 999, "
        "1500)");
    build();
    EXPECT_EQ(asked, 0); // nothing was issued from zero stock
    // The count at the opening price, the delivery at the receipt's, retail at the consignment's.
    EXPECT_EQ(column(6), (std::vector<std::string>{"1", "1", "3", "3", "8.49", "7", "7"}));
    EXPECT_EQ(column(7, "DOBR"), std::vector<std::string>{"8.4915"});
}

// The journal is read in pieces, each its own short read: every line once, in the order written,
// also across a gap that deleted lines left at a piece's edge.
TEST_F(Engine, ALongJournalIsReadWholeInPieces) {
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120003) "
        "INSERT INTO malodnev (sif_dok, datum_dok, sif_ar, kolicina, cena) "
        "SELECT i, '2026-05-01', 'C', 1000, 100 FROM n");
    run("DELETE FROM malodnev WHERE rowid BETWEEN 49990 AND 50010");
    run("INSERT INTO prevpart (sif_dok, datum_dok) VALUES (1, '2026-04-01')");
    run("INSERT INTO prevarti (sif_dok, sif_ar, kolicina, cena) VALUES (1, 'C', 200000000, 100)");
    build();
    const std::vector<std::string> numbers = column(1, "MALO");
    ASSERT_EQ(numbers.size(), 120003u - 21u);
    EXPECT_EQ(numbers.front(), "1");
    EXPECT_EQ(numbers[49988], "49989");
    EXPECT_EQ(numbers[49989], "50011");
    EXPECT_EQ(numbers.back(), "120003");

    // Codes the article list lacks, met by the readers of several pieces, keep their own rows.
    run("UPDATE malodnev SET sif_ar = CASE WHEN rowid % 3 = 0 THEN 'X' ELSE 'Y' END WHERE rowid % 1000 = 0");
    build(movements::all);
    const std::vector<std::string> codes = column(4, "MALO"), all = column(1, "MALO");
    ASSERT_EQ(codes.size(), all.size());
    std::map<std::string, int> byCode;
    for (size_t i = 0; i < codes.size(); ++i) {
        const int number = std::stoi(all[i]);
        const std::string want = number % 1000 ? "C" : number % 3 ? "Y" : "X";
        ASSERT_EQ(codes[i].substr(0, codes[i].find_last_not_of(' ') + 1), want) << number;
        ++byCode[want];
    }
    EXPECT_EQ(byCode["X"] + byCode["Y"], 119); // 50000 is gone
}

TEST_F(Engine, TheMovingAverageFollowsTheStockThroughZero) {
    struct Move {
        int quantity; // > 0 received at `price`, < 0 delivered
        int price;    // hundredths
    };
    struct Case {
        std::vector<Move> moves;
        std::vector<std::string> costs; // of the deliveries
        int logged;                     // issues from zero stock
    };
    const std::vector<Case> cases{
        {{{10, 500}, {-4, 0}, {-6, 0}, {-2, 0}}, {"5", "5", "5"}, 1},
        {{{10, 500}, {-12, 0}, {4, 2000}, {-1, 0}}, {"5", "35"}, 0},
        {{{-1, 0}}, {"0"}, 1},
        // A levelling pair leaves quantity and value: the average stays.
        {{{3, 100}, {5, 200}, {-5, 200}, {-1, 0}}, {"1"}, 0},
    };
    for (const Case& k : cases) {
        for (const char* t : {"prevpart", "prevarti", "dobapart", "dobaarti"})
            run(std::string("DELETE FROM ") + t);
        int day = 1;
        for (const Move& m : k.moves) {
            const std::string date =
                "'2026-06-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "'";
            const std::string n = std::to_string(day++);
            if (m.quantity > 0 || m.price) {
                run("INSERT INTO prevpart (sif_dok, datum_dok) VALUES (" + n + ", " + date + ")");
                run("INSERT INTO prevarti (sif_dok, sif_ar, kolicina, cena) VALUES (" + n + ", 'C', " +
                    std::to_string(m.quantity * 1000) + ", " + std::to_string(m.price) + ")");
            } else {
                run("INSERT INTO dobapart (sif_dok, datum_dok) VALUES (" + n + ", " + date + ")");
                run("INSERT INTO dobaarti (sif_dok, sif_ar, kolicina) VALUES (" + n + ", 'C', " +
                    std::to_string(-m.quantity * 1000) + ")");
            }
        }
        QFile::remove(files().log);
        build();
        EXPECT_EQ(column(6, "DOBA"), k.costs);
        EXPECT_EQ(log().count("NI ZALOGE PRI"), k.logged);
    }
}

TEST_F(Engine, IssuesFromZeroStockAreLoggedOnlyWhenWanted) {
    run("INSERT INTO dobapart (sif_dok, datum_dok) VALUES (42, '2026-07-08'), (43, '2026-07-09')");
    // A goes below zero at 42, so 43 issues from −1, which is no issue from zero stock.
    run("INSERT INTO dobaarti (sif_dok, sif_ar, kolicina) VALUES (42, 'A', 1000), (43, 'A', 1000), "
        "(43, 'C', 1000), (43, 'S', 1000), (43, 'NEMA', 1000)");
    build(movements::all, false);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(QFile::exists(files().log));

    EXPECT_TRUE(build(movements::all).logged);
    build(movements::services); // the stocked rows go, but their issues were costed and logged first
    EXPECT_EQ(asked, 3);
    auto line = [](const char* code, int number, QDate date) {
        return QStringLiteral("NI ZALOGE PRI %1 %2 Z DNE %3\r\n")
            .arg(QString::fromLatin1(code), -13)
            .arg(number, 10)
            .arg(formatDate(date));
    };
    const QString block = QStringLiteral("Začetek izpisa \r\n") + line("A", 42, QDate(2026, 7, 8)) +
                          line("C", 43, QDate(2026, 7, 9));
    EXPECT_EQ(log(), block + block);

    // A log that cannot be opened is said and skipped; the table is complete all the same.
    QFile::remove(files().log);
    QDir(dir.path()).mkdir("log.txt");
    EXPECT_FALSE(build().logged);
    EXPECT_EQ(notices.join("; "),
              QStringList(2, QStringLiteral("Ne morem kreirati ali odpreti LOG.TXT datoteke")).join("; "));
    EXPECT_EQ(rows().size(), 3u);
}

TEST_F(Engine, AnEmptyYearGivesAnEmptyTableAndAFailedRunKeepsTheLast) {
    EXPECT_EQ(build().rows, 0u);
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(asked, 0);

    everySource();
    build();
    const std::vector<std::string> before = rows();
    run("ALTER TABLE revearti RENAME COLUMN rabat TO popust");
    EXPECT_ANY_THROW(build());
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(QDir(dir.path()).entryList({"TEMP*"}, QDir::Files), QStringList{"TEMP.DBF"});
}

TEST_F(Engine, AReportReadsItsOwnRunWhateverRunReplacesTempAfterIt) {
    everySource();
    EngineFiles own = files();
    own.keep = dir.filePath("movements-1.dbf");
    buildMovements(*c, own, movements::stocked);
    buildMovements(*c, files(), movements::services); // another station, at once after
    EXPECT_EQ(column(4), (std::vector<std::string>{"NEMA", "S"}));

    auto read = [&](const Filter& f, const MovementChoice& choice) {
        std::vector<std::string> out;
        QFile::copy(own.keep, dir.filePath("read.dbf"));
        {
            const PrintRows rows = readMovements(*c, dir.filePath("read.dbf"), f, choice);
            for (std::int64_t i = 0; i < rows.source->size(); ++i) {
                const store::Row& r = rows.source->at(i);
                out.push_back(
                    (std::get<QString>(r.value(0)) + ' ' + std::get<QString>(r.value(4))).toStdString());
            }
            // Cutting pages reads some columns of a row; a whole row read after them is whole.
            for (std::int64_t i = 0; i < rows.source->size(); ++i) {
                const store::Row& some = rows.source->readColumns(i, {4});
                EXPECT_TRUE(std::get<QString>(some.value(0)).isEmpty());
                const QString article = std::get<QString>(some.value(4));
                const store::Row& all = rows.source->at(i);
                EXPECT_EQ(std::get<QString>(all.value(0)) + ' ' + std::get<QString>(all.value(4)),
                          QString::fromStdString(out[size_t(i)]));
                EXPECT_EQ(std::get<QString>(all.value(4)), article);
            }
        }
        EXPECT_FALSE(QFile::exists(dir.filePath("read.dbf"))); // gone with its rows
        return out;
    };
    EXPECT_EQ(read({}, {}), (std::vector<std::string>{"ZACE A", "INVE A", "PREV A", "NALO A", "NALO B",
                                                      "DOBA A", "DOBR A", "KONS A", "MALO A", "REVE A"}));
    // By article and date, a day's rows as gathered; the group of the row's article in the list.
    ArBounds g;
    g.sif_gr1 = g.sif_gr2 = QStringLiteral("G2");
    EXPECT_EQ(read(izfilter(g), {}), (std::vector<std::string>{"NALO B"}));
    EXPECT_EQ(read({}, {{"MALO", "DOBA"}, {"sif_ar", "datum_dok"}}),
              (std::vector<std::string>{"DOBA A", "MALO A"}));
    // Only a last date: the opening balance, which has none, counts.
    ArBounds upTo;
    upTo.datum2 = QDate(2026, 3, 1);
    EXPECT_EQ(read(izfilter(upTo), {}), (std::vector<std::string>{"ZACE A", "INVE A", "PREV A"}));
    run("UPDATE sifranti.arti SET sif_gr = 'G2' WHERE sif_ar = 'A'");
    EXPECT_EQ(read(izfilter(g), {{}, {"sif_ar"}}).size(), 10u);
}

// A report's order is stable: rows with equal keys stay in the order of the table, as a sort of
// the table's rows by the same bytes leaves them.
TEST_F(Engine, AReportOrderKeepsEqualRowsInTheirOrder) {
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO malodnev (sif_dok, datum_dok, sif_ar, kolicina, cena) "
        "SELECT i, '2026-05-0' || (1 + i * 7 % 3), substr('ABC', 1 + i * 13 % 3, 1), 1000, 100 FROM n");
    EngineFiles own = files();
    own.keep = dir.filePath("order.dbf");
    buildMovements(*c, own, movements::all);
    std::vector<std::array<std::string, 3>> want; // code, date, number, in the table's order
    for (const std::string& r : rows("MALO")) {
        std::vector<std::string> f;
        for (size_t at = 0, end; at <= r.size(); at = end + 1)
            f.push_back(r.substr(at, (end = std::min(r.find('|', at), r.size())) - at));
        want.push_back({f[4], f[10], f[1]});
    }
    std::stable_sort(want.begin(), want.end(), [](const auto& a, const auto& b) {
        return std::tie(a[0], a[1]) < std::tie(b[0], b[1]);
    });
    const PrintRows got = readMovements(*c, own.keep, {}, {{"MALO"}, {"sif_ar", "datum_dok"}});
    ASSERT_EQ(got.source->size(), std::int64_t(want.size()));
    for (std::int64_t i = 0; i < got.source->size(); ++i)
        ASSERT_EQ(formatNumber(std::get<Decimal>(got.source->at(i).value(1)), 0, false).toStdString(),
                  want[size_t(i)][2])
            << i;
}

TEST_F(Engine, TheAnalysesKeepTheirFirstRowsWithTiesAndRankWhatReceivedNothingLast) {
    run("INSERT INTO sifranti.part (sif_pp, naz_pp) VALUES ('K1', 'Prvi'), ('K2', 'Drugi'), ('K3', "
        "'Tretji'), "
        "('K4', 'Četrti')");
    run("INSERT INTO dobapart (sif_dok, sif_pp, datum_dok, znesek) VALUES (1, 'K1', '2026-01-02', 50000), "
        "(2, 'K2', '2026-01-02', 40000), (3, 'K3', '2026-01-02', 30000), (4, 'K4', '2026-01-02', 30000), "
        "(5, 'NI', '2026-01-02', 90000)");
    run("INSERT INTO prevpart (sif_dok, sif_pp, datum_dok, znesek) VALUES (1, 'K1', '2026-01-01', 1000), "
        "(2, 'NIVELACIJA', '2026-01-01', 999900)");
    auto codes = [](const std::vector<Ranked>& rows) {
        QStringList out;
        for (const Ranked& r : rows)
            out << r.code;
        return out.join(' ');
    };
    EXPECT_EQ(codes(best(*c, Best::Customers, 3)), "K1 K2 K3 K4");
    EXPECT_EQ(codes(best(*c, Best::Customers, 0)), "K1"); // at least one column
    EXPECT_EQ(codes(best(*c, Best::Suppliers, 10)), "K1");
    // An older firm's list whose codes could not be keyed: K2 stands twice and still counts once.
    for (const char* list : {"part", "arti"}) {
        store::Statement st = c->prepare("SELECT name FROM sifranti.sqlite_master WHERE type = 'index' AND "
                                         "tbl_name = ?1 AND sql IS NOT NULL");
        st.bind(1, list);
        std::vector<std::string> names;
        while (st.step())
            names.emplace_back(st.utf8(0));
        for (const std::string& n : names)
            run("DROP INDEX sifranti.\"" + n + "\"");
    }
    run("INSERT INTO sifranti.part (sif_pp, naz_pp) VALUES ('K2', 'Drugi, stari zapis')");
    const std::vector<Ranked> customers = best(*c, Best::Customers, 10);
    EXPECT_EQ(codes(customers), "K1 K2 K3 K4");
    EXPECT_EQ(customers[1].value, Decimal(400));
    EXPECT_EQ(customers[1].name, "Drugi");

    // A: 10 in and 5 out at 10.00; B: 10 in, 20 out; C: out only.
    run("INSERT INTO prevarti (sif_dok, sif_ar, naz_ar, kolicina, cena, pcena) VALUES "
        "(1, 'A', 'Jabolko', 10000, 500, 1000), (1, 'B', 'Sok', 10000, 500, 1000)");
    run("INSERT INTO dobaarti (sif_dok, sif_ar, naz_ar, kolicina, cena, rabat) VALUES "
        "(1, 'A', 'Jabolko', 5000, 1000, 0), (1, 'B', 'Sok', 20000, 1000, 0), (2, 'C', 'Med', 1000, 1000, "
        "0)");
    EngineFiles own = files();
    own.keep = dir.filePath("movements-2.dbf");
    buildMovements(*c, own, movements::stocked);
    run("UPDATE dobaarti SET znesek = kolicina");
    run("INSERT INTO sifranti.arti (sif_ar, naz_ar, skl_ar) VALUES ('A', 'Jabolko, stari zapis', 1)");
    EXPECT_EQ(codes(best(*c, Best::DeliveredArticles, 10)), "B A C");
    EXPECT_EQ(best(*c, Best::DeliveredArticles, 10)[1].value, Decimal(50));
    const std::vector<Ranked> w = worst(*c, own.keep, 10);
    EXPECT_EQ(codes(w), "A B C");
    EXPECT_EQ(w[0].received, Decimal(100));
    EXPECT_EQ(w[0].issued, Decimal(50));
    EXPECT_EQ(*w[1].rang, Decimal(2));
    EXPECT_FALSE(w[2].rang);
    EXPECT_FALSE(QFile::exists(own.keep));

    // Retail sums a journal longer than one read across its pieces; a code not in the list is out.
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000) "
        "INSERT INTO malodnev (sif_dok, sif_ar, znesek) SELECT i, CASE i % 3 WHEN 0 THEN 'A' WHEN 1 THEN 'B' "
        "ELSE 'NI' END, CASE i % 3 WHEN 1 THEN 200 ELSE 100 END FROM n");
    run("UPDATE sifranti.arti SET naz_ar = 'Sok' WHERE sif_ar = 'B'");
    const std::vector<Ranked> retail = best(*c, Best::RetailArticles, 10);
    EXPECT_EQ(codes(retail), "B A");
    EXPECT_EQ(retail[0].value, Decimal(40000));
    EXPECT_EQ(retail[1].value, Decimal(20000));
    EXPECT_EQ(retail[0].name, "Sok");
}

} // namespace
} // namespace zop::books::stock
