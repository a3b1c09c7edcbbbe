/*
 * Checks how paths written in DOS style become real paths below an installation folder, and how a
 * station's connection is put together from them. The fixture lays out a small installation with
 * names in mixed case. The first tests turn stored text into paths and ports and back again; the
 * last one creates databases at the resolved places, connects, and turns the stored views into
 * temporary ones.
 */
#include "core/error.h"
#include "store/installation.h"
#include "store/sqlite.h"
#include "store/views.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zop::store::test {
namespace {

class InstallationTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* d : {"common", "2024", "jt", "ulb", "naprave/A"})
            QDir(root()).mkpath(d);
        for (const char* f : {"PODA.DBF", "common/Sifranti.DBC", "naprave/com2"})
            touch(f);
    }
    QString root() const { return dir.path(); }
    void touch(const QString& name) {
        // An empty file is enough to be found by name, and SQLite also opens one as an empty
        // database, which the attach in the last test relies on.
        QFile f(root() + '/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QTemporaryDir dir;
};

TEST_F(InstallationTest, AStoredPathBecomesARealOne) {
    Installation inst(root());
    struct Case {
        const char* stored;
        QString real; // relative to the installation unless it starts with '/'
    } cases[] = {
        {"PODA.DBF", "PODA.DBF"},
        {"poda.dbf", "PODA.DBF"},
        {"common\\SIFRANTI.dbc", "common/Sifranti.DBC"},
        {"COMMON/sifranti.dbc", "common/Sifranti.DBC"},
        {"2024\\", "2024"},
        {"2024\\TEMP.DBF", "2024/TEMP.DBF"}, // not made yet: as given
        {"2024\\..\\poda.dbf", "PODA.DBF"},
        {"A:\\PROMJT.DBF", "naprave/A/PROMJT.DBF"},
        {"a:promjt.dbf", "naprave/A/promjt.dbf"},
        {"  /tmp  ", "/tmp"},
    };
    // An existing name is matched without regard to case and returned as it is spelled on disk.
    // Where nothing matches, the spelling given is kept, as with promjt.dbf on drive A.
    for (const Case& k : cases) {
        QString want = k.real.startsWith('/') ? k.real : root() + '/' + k.real;
        EXPECT_EQ(inst.resolve(k.stored), want) << k.stored;
    }
    // Drive A has a folder under naprave, but C has none, so the path is refused and not taken as
    // relative.
    EXPECT_THROW(inst.resolve("C:\\ZOP\\PODA.DBF"), Error);
    EXPECT_EQ(inst.sifranti(), root() + "/common/Sifranti.DBC");
    EXPECT_EQ(inst.zop("2024"), root() + "/2024/zop.dbc");
    // The leading year/ is replaced by the folder of the year asked for, while common/ is one
    // place for every year.
    const TableDef temp{"temp", Home::Free, "year/TEMP.DBF", {}, {}, false, ""};
    const TableDef labels{"nalepke", Home::Free, "common/NALEPKE.DBF", {}, {}, false, ""};
    EXPECT_EQ(inst.freeTable(temp, "2024"), root() + "/2024/TEMP.DBF");
    EXPECT_EQ(inst.freeTable(labels, "2024"), root() + "/common/NALEPKE.DBF");

    struct Port {
        const char* stored;
        // A matching entry under naprave comes first. Otherwise the number less one gives the
        // serial device: com1: is ttyS0 and a bare 3 is ttyS2.
        QString real;
    } ports[] = {{"COM2", root() + "/naprave/com2"}, {"com1:", "/dev/ttyS0"}, {"3", "/dev/ttyS2"}};
    for (const Port& p : ports)
        EXPECT_EQ(inst.serialPort(p.stored), p.real) << p.stored;

    // This works only because the folder is empty: resolving A:\PROMJT.DBF earlier did not create
    // the file. Without its folder the drive counts as having no diskette.
    QDir(root()).rmdir("naprave/A");
    try {
        inst.resolve("A:\\PROMJT.DBF");
        FAIL() << "a diskette without a drive";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), "V enoti A: ni diskete");
    }
}

// A folder typed in the settings means the same with or without its separator at the end.
TEST_F(InstallationTest, AStoredFolderWithOrWithoutItsSeparatorHoldsTheSameFile) {
    Installation inst(root());
    touch("jt/PROMSA.DBF");
    struct Case {
        const char* folder;
        QString real;
    } cases[] = {
        {"jt", "jt/PROMSA.DBF"},          {"jt\\", "jt/PROMSA.DBF"}, {"JT/", "jt/PROMSA.DBF"},
        {" jt\\ ", "jt/PROMSA.DBF"},      {"", "promsa.dbf"},        {"a:", "naprave/A/promsa.dbf"},
        {"A:\\", "naprave/A/promsa.dbf"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(inst.resolve(k.folder, "promsa.dbf"), root() + '/' + k.real) << k.folder;
    // An absolute folder is left as it is, but the file name in it is still matched without regard
    // to case.
    EXPECT_EQ(inst.resolve(root() + "/jt", "promsa.dbf"), root() + "/jt/PROMSA.DBF");
}

TEST_F(InstallationTest, APathTooLongForItsColumnIsRefused) {
    Installation inst(root());
    // The width applies to the stored form. Below the installation that is the relative 2024, four
    // characters, even though the full path would not fit in ten.
    EXPECT_EQ(inst.toStored(root() + "/2024/", 10, "pot_zop"), "2024");
    EXPECT_EQ(inst.toStored("/srv/drugje/2024", 20, "pot_zop"), "/srv/drugje/2024");
    try {
        // The path has 16 characters, one more than allowed, and is refused with the column's name
        // instead of being shortened.
        inst.toStored("/srv/drugje/2024", 15, "pot_zop");
        FAIL() << "a path was cut";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), ErrorCode::PathTooLong);
        EXPECT_TRUE(e.message().contains("pot_zop"));
    }
}

TEST_F(InstallationTest, AStationAttachesInOneOrderAndMakesTheViewsAcrossFiles) {
    Installation inst(root());
    {
        Connection zop(inst.zop("2024"), Connection::Open::Create);
        zop.exec("CREATE TABLE dok(sif_ar TEXT, kol INTEGER)");
        zop.exec("INSERT INTO dok VALUES ('1', 5)");
        zop.attach(inst.sifranti(), "sifranti");
        zop.exec("CREATE TABLE sifranti.arti(sif_ar TEXT, naz_ar TEXT)");
        zop.exec("INSERT INTO sifranti.arti VALUES ('1', 'Vijak')");
        // The unnamed connection closes at the end of the statement, leaving a database file
        // behind for the station to attach.
        Connection(inst.ulb(), Connection::Open::Create).exec("CREATE TABLE knjigair(x INTEGER)");
        // SQLite does not let a stored view reach into another attached database; only a temporary
        // view can join across them.
        putView(zop, "dokime", "SELECT d.kol, a.naz_ar FROM dok d JOIN sifranti.arti a USING (sif_ar)");
        putView(zop, "prenos", "SELECT * FROM jt.promjt");
        putView(zop, "zlobni", "SELECT 1; DROP TABLE dok");
    }
    auto c = inst.connect("2024");
    // The jt database was never made. It is left out, and the connection still succeeds.
    EXPECT_EQ(c->schemas(), QStringList({"main", "sifranti", "ulb"}));
    auto failed = makeViewsTemporary(*c);
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_EQ(failed[0].first, "prenos"); // jt is not there
    EXPECT_EQ(failed[1].first, "zlobni");
    Statement st = c->prepare("SELECT naz_ar || kol FROM dokime");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.text(0), "Vijak5");
    Statement stored = c->prepare("SELECT count(*) FROM main.sqlite_master WHERE type = 'view'");
    stored.step();
    EXPECT_EQ(stored.integer(0), 0); // the file stays plain: no view of another file in it
    // The second statement hidden in the view zlobni was not run, so the table it would drop is
    // still there.
    Statement dok = c->prepare("SELECT count(*) FROM dok");
    EXPECT_TRUE(dok.step());
}

} // namespace
} // namespace zop::store::test
