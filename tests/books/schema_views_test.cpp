// The views of the program database over a small fixture: each opens and returns what it is for.
#include "books/schema/dbf_fields.h"
#include "books/schema/views.h"
#include "core/decimal.h"
#include "dbf/table.h"
#include "fixture.h"
#include "store/ddl.h"

namespace zop::books::schema {
namespace {

using test::InstallationTest;

// Creates a fresh, empty installation for 2026 with two partners, then puts a few rows into the
// document tables and reads them back through the views. What the tests pin down is which rows a
// view drops, the order it returns them in, and the type and scale of its numbers. Inserts name
// the schema main or sifranti, while the views are queried by bare name on the same connection.
// Quantities and amounts are inserted as stored, that is as scaled integers: a quantity of 2000 is
// 2.000.
class Views : public InstallationTest {
protected:
    void SetUp() override {
        setup::Options o;
        o.year = QStringLiteral("2026");
        setup::createInstallation(root(), o);
        c = connect();
        exec("INSERT INTO sifranti.part (sif_pp, naz_pp, kraj_pp) VALUES ('P1', 'Kupec', 'Kranj'), ('P2', "
             "'Drugi', 'Bled')");
    }
    void exec(const char* sql) { c->exec(sql); }
    std::unique_ptr<store::Connection> c;
};

TEST_F(Views, DocumentLinesComeWithHeaderAndPartnerAndNoneWithoutThem) {
    // Document 2 has a partner code that is not in the partner table; such documents do not belong
    // in these views.
    exec(
        "INSERT INTO main.dobapart (sif_dok, sif_pp, sif_up, datum_dok) VALUES (1, 'P1', '3', '2026-03-01'), "
        "(2, 'NIVELACIJA', '3', '2026-03-02')");
    // B is entered before A, to tell the two sort orders apart. Line C hangs on the document
    // without a partner and D on number 9, which has no header, so neither may appear.
    exec("INSERT INTO main.dobaarti (sif_dok, sif_ar, kolicina, znesek) VALUES (1, 'B', 2000, 500), (1, 'A', "
         "1000, 250), "
         "(2, 'C', 1000, 100), (9, 'D', 1000, 100)");
    // Sorted by article code here, whereas DOBAIZDO below keeps the order in which the lines were
    // entered.
    EXPECT_EQ(column(*c, "SELECT sif_ar || ' ' || sif_up || ' ' || naz_pp || ' ' || kraj_pp FROM DOBAIZAR"),
              (QStringList{"A 3 Kupec Kranj", "B 3 Kupec Kranj"}));
    EXPECT_EQ(column(*c, "SELECT sif_ar FROM DOBAIZDO"), (QStringList{"B", "A"}));
    // The program reads the lines' numbers by their stored type, as in the table.
    EXPECT_EQ(one(*c, "SELECT type FROM pragma_table_info('DOBAIZDO', 'temp') WHERE name = 'kolicina'"),
              "SCALED_INT(19,3)");
}

TEST_F(Views, ACopyViewCarriesTheLinesRowidAndItsUpdateSettings) {
    exec("INSERT INTO main.naropart (sif_dok, sif_pp) VALUES (4, 'P2')");
    // Two lines alike in every column. Only the rowid tells them apart, so a view without it could
    // not update one of them alone.
    exec("INSERT INTO main.naroarti (sif_dok, sif_ar, kolicina) VALUES (4, 'X', 1000), (4, 'X', 1000)");
    EXPECT_EQ(column(*c, QStringLiteral("SELECT %1 FROM NAROIZDO").arg(QLatin1String(lineIdentity))),
              column(*c, "SELECT rowid FROM main.naroarti ORDER BY rowid"));
    auto u = store::viewUpdates(*c, QStringLiteral("NAROIZDO"));
    // The settings are optional, so their presence is asserted before they are read.
    ASSERT_TRUE(u);
    EXPECT_EQ(u->table, "naroarti");
    EXPECT_EQ(u->identity, QLatin1String(lineIdentity));
    // A change made through the view may reach this column of the line table and no other.
    EXPECT_EQ(u->updatable, QStringList{"odprema"});
}

TEST_F(Views, TheJournalViews) {
    // Entered as B, A, Z, while both the article code and kartica_vr give A, B, Z, so neither view
    // can pass by returning the order of entry.
    exec("INSERT INTO main.malodnev (sif_dok, sif_ar, kartica_vr) VALUES (1, 'B', 2), (1, 'A', 1), (-1, 'Z', "
         "3)");
    EXPECT_EQ(column(*c, "SELECT sif_ar FROM MALOIZAR"), (QStringList{"A", "B", "Z"}));
    EXPECT_EQ(column(*c, "SELECT sif_ar FROM MALOIZKA"), (QStringList{"A", "B", "Z"}));
    EXPECT_EQ(column(*c, "SELECT sif_ar FROM MALOTEMP WHERE sif_dok <> -1"), QStringList{});
    // The names are compared in order, so a column added to the journal has to turn up in the view
    // at the same place.
    EXPECT_EQ(column(*c, "SELECT name FROM pragma_table_info('MALOTEMP')"),
              column(*c, "SELECT name FROM pragma_table_info('malodnev')"));
}

TEST_F(Views, WorkOrdersWithTheirMaterials) {
    // Work order 2 gets no materials below, and so no row in the view.
    exec("INSERT INTO main.dobaproi (sif_dok, sif_ar, kolicina) VALUES (1, 'IZDELEK', 4000), (2, 'BREZ', "
         "1000)");
    exec("INSERT INTO main.prevproi (sif_dok, sif_ar, kolicina, cena) VALUES (1, 'VIJAK', 8000, 10), (1, "
         "'MATICA', 1000, 5)");
    EXPECT_EQ(column(*c, "SELECT sif_ar || ' ' || sif_ar_mat || ' ' || kolicina_mat FROM NALOIZDO"),
              (QStringList{"IZDELEK VIJAK 8000", "IZDELEK MATICA 1000"}));
}

TEST_F(Views, MovementsOfOneNumberAndDateMakeOneRowAtCost) {
    {
        // The table is filled as a DBF file in a block of its own, so that it is closed before a
        // connection reads it.
        dbf::Table t = dbf::Table::open(installation().freeTable(tables::temp, data()));
        struct Move {
            const char* type;
            int number;
            const char *date, *in, *out, *price;
        };
        // Receipt and issue of number 5 on one date merge into one row across types: 2 x 1.50
        // gives 300 in and 1 x 2.25 gives 225 out. The same number a day later stays separate. 1.5
        // x 0.33 is 0.495, which rounds to 0.50 and is stored as 50.
        for (const Move& m : {Move{"PREV", 5, "2026-02-01", "2", "0", "1.50"},
                              Move{"DOBA", 5, "2026-02-01", "0", "1", "2.25"},
                              Move{"PREV", 5, "2026-02-02", "3", "0", "1.00"},
                              Move{"PREV", 4, "2026-02-02", "1.5", "0", "0.33"}}) {
            dbf::Record r = t.blank();
            r.set(u"tip_dok", QString::fromLatin1(m.type));
            r.set(u"sif_dok", Decimal(m.number));
            r.set(u"datum_dok", QDate::fromString(QLatin1String(m.date), Qt::ISODate));
            r.set(u"prejem", Decimal::mustParse(m.in));
            r.set(u"izdaja", Decimal::mustParse(m.out));
            r.set(u"cena", Decimal::mustParse(m.price));
            t.append(r);
        }
    }
    auto fresh = connect(); // reads TEMP as it is when the view is opened
    // Rows come by date and then by number, so 4 stands before 5 on the second day although it was
    // entered last.
    EXPECT_EQ(
        column(*fresh, "SELECT datum_dok || ' ' || sif_dok || ' ' || prejem || ' ' || izdaja FROM MALOTRDE"),
        (QStringList{"2026-02-01 5 300 225", "2026-02-02 4 50 0", "2026-02-02 5 300 0"}));
    // A reader takes the sums by their stored type: money, at the decimals of `cena`.
    store::LayoutPtr l = store::readLayout(*fresh, QStringLiteral("temp"), QStringLiteral("MALOTRDE"));
    ASSERT_TRUE(l);
    // Each sum is a quantity times a price. It must come out with two decimals like the price, or
    // a reader would scale the stored integer wrongly.
    for (const char* sum : {"prejem", "izdaja"}) {
        const store::Column& col = l->column(l->indexOf(QLatin1String(sum)));
        EXPECT_FALSE(col.foreign) << sum;
        EXPECT_EQ(col.kind, Kind::Numeric) << sum;
        EXPECT_EQ(col.decimals, 2) << sum;
    }
}

TEST_F(Views, ThePriceListForTheWebShowsTrueValuesInNameOrder) {
    exec("INSERT INTO sifranti.arti (sif_ar, naz_ar, sif_gr, mpcena_ar) VALUES ('2', 'Čaj', '1', 199), "
         "('1', 'Cvet', '1', 1000), ('3', 'Skrit', '1', 5)");
    exec("UPDATE sifranti.arti SET prenos_ce = 0 WHERE sif_ar = '3'");
    // Stored 1000 and 199 read as 10.0 and 1.99. Čaj follows Cvet because Č is a letter after C;
    // treated as a plain C it would come first. Article 3 is held back by prenos_ce = 0.
    EXPECT_EQ(column(*c, "SELECT naz_ar || ' ' || mpcena_ar FROM CENIKWEB"),
              (QStringList{"Cvet 10.0", "Čaj 1.99"}));
    // The copy of the articles does not look at prenos_ce, so all three are there.
    EXPECT_EQ(column(*c, "SELECT naz_ar FROM \"kopija arti\""), (QStringList{"Cvet", "Čaj", "Skrit"}));
}

} // namespace
} // namespace zop::books::schema
