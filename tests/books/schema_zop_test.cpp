// The program-database upgrade on an installation as older versions left it.
#include "books/schema/counters.h"
#include "books/schema/upgrade_common.h"
#include "books/schema/upgrade_zop.h"
#include "books/schema/views.h"
#include "dbf/table.h"
#include "fixture.h"
#include "store/ddl.h"
#include "store/table_lock.h"
#include "store/view_updates.h"

#include <QDate>
#include <QFile>

namespace zop::books::schema {
namespace {

using test::InstallationTest;

// Upgrades the program database of an old installation and checks tables, views, counters, indexes
// and kept values against the declarations. SetUp makes the old installation and upgrades the code
// lists first, because the program database is upgraded after them. Some tests then set single
// columns or indexes back to an older state, call run() and query the result over the same
// connection. A step that fails is listed in the result while the others go on, and a later run
// has to complete it.
class ProgramUpgrade : public InstallationTest {
protected:
    void SetUp() override {
        makeOld();
        c = connect();
        ASSERT_TRUE(upgradeCommon(*c, {}).ok()); // as the start-up runs them, code lists first
    }
    UpgradeResult run() { return upgradeZop(*c, installation(), data()); }
    void exec(const char* sql) { c->exec(sql); }
    QStringList columnsOf(const char* table) {
        return column(
            *c, QStringLiteral("SELECT name FROM pragma_table_info('%1', 'main')").arg(QLatin1String(table)));
    }
    // Gives each counter as text such as "PREV=7", so that a test can check type and number
    // together.
    QStringList counters() {
        return column(*c, "SELECT sif_tip || '=' || sif_dok FROM main.stev ORDER BY sif_tip");
    }

    std::unique_ptr<store::Connection> c;
};

// One line for each failed step, or an empty text if there was none; used as the message of failed
// assertions.
QString describe(const UpgradeResult& r) {
    QString s;
    for (const Failure& f : r.failures)
        s += f.step + ": " + f.message + '\n';
    return s;
}

TEST_F(ProgramUpgrade, ReachesTheDeclarationAndASecondRunChangesNothing) {
    // The message is built only if the assertion fails. It then runs the upgrade once more, so it
    // lists what still fails at that second run.
    ASSERT_TRUE(run().ok()) << describe(run()).toStdString();
    for (const TableDef* def : tables::all()) {
        // The declarations cover other databases and loose tables too; only those at home in the
        // program database are upgraded here.
        if (def->home != Home::Zop) continue;
        store::LayoutPtr l =
            store::readLayout(*c, QStringLiteral("main"), QString::fromUtf8(def->name.data()));
        ASSERT_TRUE(l) << def->name;
        QStringList declared;
        for (const ColumnDef& col : def->columns)
            declared << QString::fromUtf8(col.name.data(), qsizetype(col.name.size()));
        EXPECT_EQ(columnsOf(def->name.data()), declared) << def->name;
    }
    EXPECT_EQ(columnsOf("servpart").size(), 24);
    EXPECT_EQ(columnsOf("servarti").size(), 14);
    EXPECT_EQ(counters().size(), qsizetype(documentTypes.size()));
    // SQLite resolves the columns a view names only when the view is used, so each one is queried.
    // A view over a missing column could be created without complaint and would fail here.
    for (std::string_view v : programViews())
        EXPECT_NO_THROW(one(*c, QStringLiteral("SELECT count(*) FROM \"%1\"")
                                    .arg(QString::fromUtf8(v.data(), qsizetype(v.size())))))
            << v;
    for (const CopyView& v : copyViews()) {
        auto u = store::viewUpdates(*c, QString::fromUtf8(v.view.data(), qsizetype(v.view.size())));
        ASSERT_TRUE(u) << v.view;
        EXPECT_EQ(u->table, v.updates.table);
        EXPECT_EQ(u->updatable, v.updates.updatable);
    }

    // Both databases are recorded, since the upgrade of the program database must leave the code
    // lists alone as well.
    QString once = snapshot(*c, QStringLiteral("main")), codes = snapshot(*c, QStringLiteral("sifranti"));
    ASSERT_TRUE(run().ok());
    EXPECT_EQ(snapshot(*c, QStringLiteral("main")), once);
    EXPECT_EQ(snapshot(*c, QStringLiteral("sifranti")), codes);
}

TEST_F(ProgramUpgrade, RowsKeepTheirValuesAndGetEmptyOnesInTheNewColumns) {
    exec("INSERT INTO main.prevpart (sif_dok, sif_pp, znesek) VALUES (7, 'P1', 12345)");
    // Takes the declared columns and sets them back to a narrower text and a number with two
    // decimals, so that the upgrade has something to widen.
    ColumnDef narrow = *tables::malodnev.column("vrsta1"), fewer = *tables::malodnev.column("kolicina");
    narrow.width = 20, fewer.width = 12, fewer.decimals = 2; // as older versions made them
    store::changeColumn(*c, "main", "malodnev", narrow);
    store::changeColumn(*c, "main", "malodnev", fewer);
    exec("INSERT INTO main.malodnev (sif_dok, vrsta1, kolicina) VALUES (1, 'Hvala za nakup', 150)");
    ASSERT_TRUE(run().ok());
    // In SQL, joining NULL to a text gives NULL, so getting this text at all shows that the new
    // columns hold zeros and an empty date, not NULL.
    EXPECT_EQ(
        one(*c,
            "SELECT sif_dok || '|' || znesek || '|' || davek || '|' || prenos_jt || '|' || datum_val || '|' "
            "FROM main.prevpart"),
        "7|12345|0|0||");
    // 1.50 was stored as 150 with two decimals and must become 1500 with three. Changing the
    // declared type without rescaling the rows would turn it into 0.150.
    EXPECT_EQ(one(*c, "SELECT vrsta1 || '|' || kolicina || '|' || kartica_vr FROM main.malodnev"),
              "Hvala za nakup|1500|0");
    EXPECT_EQ(column(*c, "SELECT type FROM pragma_table_info('malodnev', 'main') WHERE name IN ('vrsta1', "
                         "'kolicina') ORDER BY name"),
              (QStringList{"SCALED_INT(19,3)", "CHAR(50)"}));
}

TEST_F(ProgramUpgrade, EveryMissingCounterIsAddedAtZeroAtEveryRun) {
    // A counter in use; it must still stand at 7 after both runs, as only missing ones are added
    // at 0.
    exec("UPDATE main.stev SET sif_dok = 7 WHERE sif_tip = 'PREV'");
    ASSERT_TRUE(run().ok());
    EXPECT_TRUE(counters().contains("ZAKL=0"));
    EXPECT_TRUE(counters().contains("PREJ=0"));
    // The loan tables exist now; their counter row, lost since, comes back all the same.
    exec("DELETE FROM main.stev WHERE sif_tip IN ('REVE', 'INVE')");
    ASSERT_TRUE(run().ok());
    EXPECT_TRUE(counters().contains("REVE=0"));
    EXPECT_TRUE(counters().contains("INVE=0"));
    EXPECT_TRUE(counters().contains("PREV=7"));
}

TEST_F(ProgramUpgrade, TwoDocumentsDatedTodayByDefault) {
    // Takes the default date away again from both tables, so that the upgrade has to put it back.
    for (const TableDef* def : {&tables::predpart, &tables::racu}) {
        ColumnDef undated = *def->column("datum_dok");
        undated.defaultValue = {}; // as older versions made it
        store::changeColumn(*c, "main", QString::fromUtf8(def->name.data(), qsizetype(def->name.size())),
                            undated);
    }
    exec("INSERT INTO main.predpart (sif_dok) VALUES (0)");
    // Confirms that the default is really gone; otherwise the test would pass without the upgrade
    // doing anything.
    ASSERT_EQ(one(*c, "SELECT datum_dok FROM main.predpart"), QString());
    exec("DELETE FROM main.predpart");
    ASSERT_TRUE(run().ok());
    exec("INSERT INTO main.predpart (sif_dok) VALUES (1)");
    exec("INSERT INTO main.racu (sif_dok) VALUES (1)");
    QString today = QDate::currentDate().toString(Qt::ISODate);
    EXPECT_EQ(one(*c, "SELECT datum_dok FROM main.predpart"), today);
    EXPECT_EQ(one(*c, "SELECT datum_dok FROM main.racu"), today);
}

TEST_F(ProgramUpgrade, ATableInUseIsReportedAndTheNextStepsRun) {
    // Another holder of the order lines. It is released by hand further down, to show that the
    // same upgrade then succeeds.
    store::TableLock other(c->file(QStringLiteral("main")), QStringLiteral("naroarti"));
    ASSERT_TRUE(other.tryUse(store::Use::Shared));
    UpgradeResult r = run();
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.failures[0].step.startsWith(QLatin1String("naroarti"))) << describe(r).toStdString();
    // The locked table has not gained its column, while the tables checked next have, although
    // their steps shared the run with the failed one.
    EXPECT_FALSE(columnsOf("naroarti").contains("odprema"));
    EXPECT_TRUE(columnsOf("dobaarti").contains("nab_cena"));
    EXPECT_TRUE(columnsOf("konspart").contains("davek"));
    other.release();
    EXPECT_TRUE(run().ok()) << "a failed step runs again next time";
    EXPECT_TRUE(columnsOf("naroarti").contains("odprema"));
}

TEST_F(ProgramUpgrade, EveryStockMovingLineTableFindsItsLinesByArticleCode) {
    // servpart is a header table, yet it is in the list because it carries an article code too and
    // needs the same index.
    const char* lines[] = {"zacearti", "invearti", "prevarti", "prevproi", "dobaproi", "dobaarti",
                           "dobrarti", "konsarti", "malodnev", "servarti", "servpart"};
    // Drops any index that is already there, so that each one found afterwards was made by this
    // run.
    for (const char* t : lines)
        exec(
            QStringLiteral("DROP INDEX IF EXISTS main.%1_sif_ar").arg(QLatin1String(t)).toUtf8().constData());
    ASSERT_TRUE(run().ok()) << describe(run()).toStdString();
    for (const char* t : lines)
        EXPECT_TRUE(store::indexExists(*c, "main", QStringLiteral("%1_sif_ar").arg(QLatin1String(t)))) << t;
}

TEST_F(ProgramUpgrade, TheLedgersInterestTableGainsItsColumnWhenItIsThere) {
    ASSERT_TRUE(run().ok()) << "no interest table: nothing to do";
    QString path = installation().obresti();
    // The table returned by create is not kept, so it closes at the end of this statement and is
    // not in use when the upgrade opens it.
    dbf::Table::create(path, {{QStringLiteral("datum"), 'D', 8, 0}});
    ASSERT_TRUE(run().ok());
    dbf::Table t = dbf::Table::open(path);
    EXPECT_GE(t.indexOf(u"znesek_sku"), 0);
    // The field that was there before must survive when the new one is added.
    EXPECT_GE(t.indexOf(u"datum"), 0);
}

} // namespace
} // namespace zop::books::schema
