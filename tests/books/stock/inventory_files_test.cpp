// The work files of the inventory and the labels, on a real installation: the count sheets' table
// and rows, and the labels handed to the outside label program, read back by an independent reader.
#include "books/console/firm.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/stock/count_sheets.h"
#include "books/stock/label_export.h"
#include "books/stock/label_queue.h"
#include "dbf/table.h"
#include "store/table.h"

#include <QProcess>

namespace zop::books::stock {
namespace {

namespace col = zop::col;

// The count sheets come both as rows in memory and as a file; codes() and codesInFile() turn the
// two into lists that one expectation can cover.
class InventoryFiles : public test::FirmTest {
protected:
    void SetUp() override {
        FirmTest::SetUp();
        // Besides A1 "Čaj zeleni" and A2 "Šivanka", none in a group: inactive, not stocked, grouped.
        c->exec("UPDATE sifranti.arti SET skl_ar = 1");
        // The names run against the codes, so that the orders by code and by name differ. B2 is
        // the one both inactive and not stocked; C1 and C2 lie in groups above G1.
        c->exec("INSERT INTO sifranti.arti (sif_ar, naz_ar, sif_gr, skl_ar, veljaven_ar) VALUES "
                "('B1', 'Cekin', 'G1', 1, 1), ('B2', 'Zvonec', 'G1', 0, 0), ('C1', 'Žebelj', 'G2', 1, 1), "
                "('C2', 'Dleto', 'G3', 1, 1)");
    }
    QStringList codes(const PrintRows& rows) {
        QStringList out;
        for (const store::Row& r : rows.rows)
            out << r[col::sif_ar];
        return out;
    }
    QStringList codesInFile() {
        dbf::Table t = dbf::Table::open(countSheetsFile(*station));
        QStringList out;
        t.scan([&](const dbf::Record& r) {
            out << r.text(u"sif_ar");
            return true;
        });
        return out;
    }
};

TEST_F(InventoryFiles, CountSheetsListTheArticlesWithinTheBoundsInTheOrderChosen) {
    struct Case {
        const char* what;
        ArtiBounds bounds;
        SheetOrder order;
        QStringList codes;
    };
    // The bounds are inclusive and come in pairs, articles first and then groups, lower before
    // upper. By name, Šivanka comes before Zvonec; plain character order would put Č, Š and Ž
    // after Z. An upper group alone keeps A1 and A2, which have none. Crossed bounds give an empty
    // list and are not swapped.
    const Case cases[] = {
        {"no bound: every article, inactive and not stocked too",
         {},
         SheetOrder::Code,
         {"A1", "A2", "B1", "B2", "C1", "C2"}},
        {"by name, in the Slovenian alphabet", {}, SheetOrder::Name, {"B1", "A1", "C2", "A2", "B2", "C1"}},
        {"only an upper group: those without a group first, by name within a group",
         {{}, {}, {}, QStringLiteral("G1")},
         SheetOrder::Group,
         {"A1", "A2", "B1", "B2"}},
        {"article bounds",
         {QStringLiteral("A2"), QStringLiteral("C1")},
         SheetOrder::Code,
         {"A2", "B1", "B2", "C1"}},
        {"a lower bound above the upper", {QStringLiteral("C1"), QStringLiteral("A1")}, SheetOrder::Code, {}},
    };
    for (const Case& k : cases) {
        const PrintRows rows = countSheets(*station, k.bounds, k.order);
        EXPECT_EQ(codes(rows), k.codes) << k.what;
        // Every case writes the same file, so this also shows that a run replaces the rows of the
        // one before: the last case must leave none.
        EXPECT_EQ(codesInFile(), k.codes) << k.what;
    }
}

TEST_F(InventoryFiles, TheCountSheetsFileHasEveryColumnOfTheArticleListItsNamesCutToTen) {
    countSheets(*station, {}, SheetOrder::Code);
    dbf::Table t = dbf::Table::open(countSheetsFile(*station));
    QStringList names;
    for (const dbf::Field& f : t.fields())
        names << f.name;
    QStringList declared;
    for (const ColumnDef& c : tables::arti.columns)
        declared << QString::fromLatin1(c.name.data(), qsizetype(c.name.size())).left(10);
    // A dbf field name holds at most ten characters, so longer column names are compared by their
    // first ten. A column added to tables::arti is expected in the file too.
    EXPECT_EQ(names, declared);
    EXPECT_EQ(t.read(1).text(u"naz_ar"), "Čaj zeleni");
}

// What the outside label program reads: dBase III, code page 852, the queue's rows in order,
// the deleted ones left out.
TEST_F(InventoryFiles, TheLabelExportIsAnOldDbfInCodePage852) {
    LabelQueue queue(*station);
    queue.add({"A1", "Čaj zeleni", "KOS", "1", {}, {}, Decimal::mustParse("15.25")}, 2);
    queue.add({"A2", "Šivanka Žička", "KOS", "2", Decimal(7), Decimal::mustParse("0.99"),
               Decimal::mustParse("1.21")});
    queue.add({"X", "Zbrisana", "KOS", "1", {}, {}, {}});
    auto all = queue.rows();
    {
        auto t = installation->open(*c, data(), tables::nalepke);
        // The last row queued, X, goes. The queue held four, as A1 was added with a count of 2, so
        // three are left to export.
        t->remove(all.back().recno());
    }
    EXPECT_EQ(exportLabels(*station), 3u);
    const QString path = installation->freeTable(tables::barcode, data());
    QProcess py;
    // The script decodes as cp852 whatever the header says, so it prints the header's version and
    // language bytes for a check of their own. It needs the dbfread module; without it the exit
    // code below is not 0.
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral(
                  "import sys, dbfread\n"
                  "t = dbfread.DBF(sys.argv[1], encoding='cp852', lowernames=True)\n"
                  "print(hex(t.header.dbversion), hex(t.header.language_driver), ','.join(t.field_names))\n"
                  "for r in t: print(r['sif_ar'], r['naz_ar'], r['em_ar'], r['mpcena_ar'], r['sif_da'])\n"),
              path});
    // After a timeout or a failed start there is no output worth comparing, so the test stops
    // here.
    ASSERT_TRUE(py.waitForFinished(30000));
    EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).trimmed(),
              "0x3 0x64 sif_ar,naz_ar,em_ar,kolicina,pcena_ar,mpcena_ar,sif_da\n"
              "A1 Čaj zeleni KOS 15.25 1\n"
              "A1 Čaj zeleni KOS 15.25 1\n"
              "A2 Šivanka Žička KOS 1.21 2");
}

} // namespace
} // namespace zop::books::stock
