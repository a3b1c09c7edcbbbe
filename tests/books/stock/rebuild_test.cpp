// The rebuild of the live stock fields, on a small year whose every line shows one of its rules.
#include "books/schema/tables.h"
#include "books/stock/rebuild.h"
#include "store/ddl.h"
#include "store/sqlite.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zop::books::stock {
namespace {

class Rebuild : public ::testing::Test {
protected:
    void SetUp() override {
        c = std::make_unique<store::Connection>(dir.filePath("zop.dbc"), store::Connection::Open::Create);
        c->attach(dir.filePath("sifranti.dbc"), "sifranti", store::Connection::Open::Create);
        for (const TableDef* def : tables::all())
            if (def->home == Home::Zop || def->home == Home::Sifranti)
                store::createTable(*c, def->home == Home::Zop ? "main" : "sifranti", *def);
        // Stale values, which the rebuild must not build on.
        run("INSERT INTO sifranti.arti (sif_ar, skl_ar, sta_ar, sta_nab, vre_nab, povcena_ar) VALUES "
            "('A', 1, 99000, 99000, 9900, 1000), ('B', 0, 5000, 0, 0, 700), ('C', 1, 0, 0, 0, 0)");
    }
    void run(const char* sql) { c->exec(sql); }
    std::string fields(const char* code) {
        QByteArray sql =
            QByteArray("SELECT sta_ar || ' ' || sta_nab || ' ' || vre_nab || ' ' || povcena_ar FROM "
                       "sifranti.arti WHERE sif_ar = '") +
            code + "'";
        store::Statement st = c->prepare({sql.constData(), size_t(sql.size())});
        return st.step() ? st.text(0).toStdString() : std::string();
    }

    QTemporaryDir dir;
    std::unique_ptr<store::Connection> c;
};

TEST_F(Rebuild, EveryStockMovingLineCountsAndNothingElse) {
    // Stored as scaled integers: quantities in thousandths, amounts in hundredths.
    run("INSERT INTO zacearti (sif_ar, kolicina, znesek, davek_n) VALUES ('A', 2000, 20000, 0)");
    // A receipt whose header is gone still counts: 3 at 100.00 with 20.00 input VAT is 300.00.
    run("INSERT INTO prevarti (sif_dok, sif_ar, kolicina, znesek, davek_n) VALUES (7, 'A', 3000, 36000, "
        "2000)");
    // A levelling pair leaves everything as it was.
    run("INSERT INTO prevarti (sif_dok, sif_ar, kolicina, znesek, davek_n) VALUES (8, 'A', 5000, 5000, 0), "
        "(8, 'A', -5000, -5000, 0)");
    run("INSERT INTO invearti (sif_ar, prejem, izdaja) VALUES ('A', 8000, 10000)");     // counted 8, book 10
    run("INSERT INTO dobrarti (sif_ar, skolicina, kolicina) VALUES ('A', 5000, 3000)"); // 2 came back
    run("INSERT INTO dobaarti (sif_ar, kolicina) VALUES ('A', 1000), ('MISSING', 4000)");
    run("INSERT INTO malodnev (sif_ar, kolicina) VALUES ('A', 500)");
    run("INSERT INTO revearti (sif_ar, kolicina) VALUES ('A', 1000)");
    run("INSERT INTO prevproi (sif_ar, kolicina) VALUES ('A', 1000)");
    run("INSERT INTO dobaproi (sif_ar, kolicina, znesek) VALUES ('A', 1000, 5000)"); // product worth 50.00
    run("INSERT INTO konsarti (sif_ar, kolicina, znesek, davek_n) VALUES ('A', 1000, 1190, 190)");
    run("INSERT INTO servarti (sif_ar, kolicina) VALUES ('A', 4000)"); // service parts do not count
    // A non-stocked article keeps the sums of what came in, but no quantity and no average.
    run("INSERT INTO prevarti (sif_ar, kolicina, znesek, davek_n) VALUES ('B', 10000, 10000, 0)");

    int steps = 0;
    rebuild(*c, [&](int step) { EXPECT_EQ(step, ++steps); });
    EXPECT_EQ(steps, 12);
    // A: 2 + 3 − 2 + 2 − 1 − 0.5 − 1 − 1 + 1 + 1 on hand; basis 2 + 3 + 1 + 1 = 7 worth 200 + 300 + 50 + 10.
    EXPECT_EQ(fields("A"), "3500 7000 56000 8000");
    EXPECT_EQ(fields("B"), "0 10000 10000 0");
    EXPECT_EQ(fields("C"), "0 0 0 0");

    rebuild(*c);
    EXPECT_EQ(fields("A"), "3500 7000 56000 8000");
}

TEST_F(Rebuild, EachAdditionToTheValueIsRoundedAsItIsStored) {
    // With 0.05 VAT on 0.333 the values are 0.15335 and 0.66335: stored 0.15 + 0.66, not 0.82 from the
    // exact sum.
    run("INSERT INTO prevarti (sif_ar, kolicina, znesek, davek_n) VALUES ('C', 333, 17, 5), ('C', 333, 68, "
        "5)");
    rebuild(*c);
    EXPECT_EQ(fields("C"), "666 666 81 122");
}

TEST_F(Rebuild, AFailedRebuildChangesNothing) {
    run("INSERT INTO prevarti (sif_ar, kolicina, znesek, davek_n) VALUES ('A', 1000, 1000, 0)");
    run("ALTER TABLE revearti RENAME COLUMN kolicina TO kol");
    EXPECT_ANY_THROW(rebuild(*c));
    EXPECT_EQ(fields("A"), "99000 99000 9900 1000");
}

} // namespace
} // namespace zop::books::stock
