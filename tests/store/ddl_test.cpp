/*
 * Checks that creating, changing and upgrading SQLite tables never costs a row, a record number or
 * a column the program did not define. The fixture builds the article table, adds two columns the
 * way an outside program would, and leaves a gap in the rowids. The tests then write rows, change
 * column types, upgrade to a newer definition and sort names, mostly comparing the whole table as
 * one string before and after.
 */
#include "core/error.h"
#include "store/ddl.h"
#include "store/fixture.h"
#include "store/sqlite_table.h"
#include "store/stored.h"
#include "testschema/columns.h"
#include "testschema/tables.h"

#include <algorithm>

namespace zop::store::test {
namespace {

class DdlTest : public StoreTest {
protected:
    void SetUp() override {
        c = station();
        createTable(*c, "sifranti", tables::arti);
        // What an outside program added: one column of a kind we know, one we do not.
        c->exec("ALTER TABLE sifranti.arti ADD COLUMN opomba CHAR(20) NOT NULL DEFAULT 'tuja'");
        // REAL is the kind without a counterpart in the program: such a column is carried along
        // and marked foreign.
        c->exec("ALTER TABLE sifranti.arti ADD COLUMN teza REAL DEFAULT 1.5");
        for (const char* sif : {"1", "2", "3"})
            c->prepare("INSERT INTO sifranti.arti(sif_ar, naz_ar, cena, opomba, teza) VALUES (?1, 'ime', "
                       "1050, 'x', 2.25)")
                .bind(1, sif)
                .run();
        // Rebuilding a table by plain copying could renumber 3 to 2; the gap makes that visible.
        c->exec("DELETE FROM sifranti.arti WHERE sif_ar = '2'"); // a gap in the record numbers
    }
    // A NULL in any part makes that row's whole piece NULL, and group_concat skips it. A lost
    // value thus shows up as a missing row.
    QString rows() {
        return one(*c,
                   "SELECT group_concat(x, ' ') FROM (SELECT rowid || ':' || sif_ar || ':' || cena || ':' || "
                   "opomba || ':' || teza AS x FROM sifranti.arti ORDER BY rowid)");
    }
    std::unique_ptr<Connection> c;
};

TEST_F(DdlTest, ColumnsTheProgramDoesNotKnowSurviveEveryWrite) {
    SqliteTable t(*c, tables::arti);
    // The two kinds of update are both tried, since either could write back a full row and wipe
    // the outside columns.
    for (Update how : {Update::Plain, Update::Merge}) {
        Row r = *t.read(1);
        r.set(col::naz_ar, how == Update::Plain ? "Plain" : "Merge");
        ASSERT_TRUE(t.update(r, how));
    }
    Row added = t.blank({2026, 1, 1});
    added.set(col::sif_ar, "4");
    t.insert(added);
    // The new row 4 gets tuja and 1.5 from the defaults in the database, while rows 1 and 3 keep x
    // and 2.25.
    EXPECT_EQ(rows(), "1:1:1050:x:2.25 3:3:1050:x:2.25 4:4:0:tuja:1.5");
    EXPECT_EQ(one(*c, "SELECT naz_ar FROM sifranti.arti WHERE rowid = 1"), "Merge");
    const Column& foreign = t.layout()->column(t.layout()->indexOf(QStringLiteral("teza")));
    EXPECT_TRUE(foreign.foreign);
    // A foreign column can be found in the layout but not set through a row.
    EXPECT_THROW(added.setValue(t.layout()->indexOf(QStringLiteral("teza")), QStringLiteral("3")), Error);
}

TEST_F(DdlTest, AColumnChangeKeepsRowsRowidsAndIndexes) {
    // Going from two decimals to four rescales the stored integers: 10.50 is kept as 1050 before
    // and as 105000 after.
    const ColumnDef wider{"cena", Kind::Numeric, 12, 4, "", false, false};
    changeColumn(*c, "sifranti", "arti", wider);
    EXPECT_EQ(rows(), "1:1:105000:x:2.25 3:3:105000:x:2.25");
    EXPECT_EQ(one(*c, "SELECT type FROM pragma_table_info('arti', 'sifranti') WHERE name = 'cena'"),
              "SCALED_INT(12,4)");
    EXPECT_EQ(one(*c, "SELECT group_concat(name, ' ') FROM (SELECT name FROM sifranti.sqlite_master "
                      "WHERE type = 'index' ORDER BY name)"),
              "arti_grupa arti_naz_ar arti_sif_ar");

    // Text is made from the value and not from the stored integer: 105000 at four decimals becomes
    // 10.5000, seven characters in a column of ten.
    const ColumnDef asText{"cena", Kind::Char, 10, 0, "", false, false};
    changeColumn(*c, "sifranti", "arti", asText);
    EXPECT_EQ(one(*c, "SELECT group_concat(cena, ' ') FROM sifranti.arti"), "10.5000 10.5000");

    // A value that no longer fits stops the change, and the table stays as it was.
    c->exec("UPDATE sifranti.arti SET sif_ar = 'DOLGA SIFRA' WHERE rowid = 3");
    // The code set above has 11 characters. It fits the present 13 but not 5, and the change has
    // to fail without cutting it.
    const ColumnDef narrow{"sif_ar", Kind::Char, 5, 0, "", false, false};
    try {
        changeColumn(*c, "sifranti", "arti", narrow);
        FAIL() << "a code was cut";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains("sif_ar")) << e.message().toStdString();
    }
    EXPECT_EQ(one(*c, "SELECT type FROM pragma_table_info('arti', 'sifranti') WHERE name = 'sif_ar'"),
              "CHAR(13)");
    EXPECT_EQ(one(*c, "SELECT count(*) FROM sifranti.arti"), "2");
}

TEST_F(DdlTest, AnUpgradeAddsWhatIsMissingAndDropsNothing) {
    // The list leaves out opomba and teza, which are in the table, and brings aktiven and vpisan,
    // which are not.
    const ColumnDef columns[] = {
        {"sif_ar", Kind::Char, 13, 0, "", false, false},
        {"naz_ar", Kind::Char, 30, 0, "", false, false},
        {"sif_gr", Kind::Char, 4, 0, "", false, false},
        {"cena", Kind::Numeric, 19, 2, "", false, false},
        {"sta_ar", Kind::Numeric, 19, 3, "", false, true},
        {"aktiven", Kind::Logical, 1, 0, "true", true, false},
        {"vpisan", Kind::Date, 8, 0, "today", true, false},
    };
    const TagDef tags[] = {{"aktiven", "aktiven", false}};
    const TableDef newer{"arti", Home::Sifranti, "", columns, tags, false, ""};
    EXPECT_TRUE(upgradeTable(*c, "sifranti", newer));
    EXPECT_FALSE(upgradeTable(*c, "sifranti", newer));
    EXPECT_EQ(rows(), "1:1:1050:x:2.25 3:3:1050:x:2.25");
    // Rows that were there before the upgrade get the defaults too: 1 for true, and the current
    // local date for today.
    EXPECT_EQ(one(*c, "SELECT group_concat(aktiven || vpisan, ' ') FROM sifranti.arti"),
              one(*c, "SELECT '1' || date('now','localtime') || ' 1' || date('now','localtime')"));
    // The new tag gets its index, and the index on names stays although the new definition has no
    // tag for it.
    EXPECT_EQ(
        one(*c, "SELECT count(*) FROM sifranti.sqlite_master WHERE name IN ('arti_aktiven', 'arti_naz_ar')"),
        "2");
}

TEST_F(DdlTest, NamesSortInTheSlovenianAlphabetThroughTheirIndex) {
    c->exec("DELETE FROM sifranti.arti");
    QStringList names = {"Žaga",  "zebra", "Čebula", "cesta", "Cvet", "Šola",
                         "sonce", "Dom",   "čaj",    "Ćevap", "đon",  "Dz"};
    SqliteTable t(*c, tables::arti);
    for (const QString& n : names) {
        Row r = t.blank({2026, 1, 1});
        r.set(col::sif_ar, n);
        r.set(col::naz_ar, n);
        t.insert(r);
    }
    // Case is ignored, so cesta comes before Cvet. Each accented letter follows its whole base
    // letter: Dz sorts before đon, and č before ć.
    QStringList expected = {"cesta", "Cvet", "čaj",   "Čebula", "Ćevap", "Dom",
                            "Dz",    "đon",  "sonce", "Šola",   "zebra", "Žaga"};
    Select byName;
    byName.order = "naz_ar";
    QStringList got;
    for (const Row& r : t.select(byName))
        got << r[col::naz_ar];
    EXPECT_EQ(got, expected);
    // The same key computed in the program orders free tables alike.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return nameKey(a) < nameKey(b); });
    EXPECT_EQ(names, expected);
    // SQLite uses an index on an expression only when the query contains the same expression, so
    // the text has to come from the function that supplies it.
    QByteArray explain =
        ("EXPLAIN QUERY PLAN SELECT naz_ar FROM sifranti.arti ORDER BY " + nameKeyExpression("naz_ar"))
            .toUtf8();
    Statement st = c->prepare({explain.constData(), size_t(explain.size())});
    ASSERT_TRUE(st.step());
    // Column 3 of EXPLAIN QUERY PLAN is the readable detail, which names the index used.
    QString plan = st.text(3);
    EXPECT_TRUE(plan.contains("arti_naz_ar")) << plan.toStdString();
}

} // namespace
} // namespace zop::store::test
