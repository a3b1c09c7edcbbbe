// The settings-table upgrade on real DBF files.
#include "books/schema/dbf_fields.h"
#include "books/schema/upgrade_settings.h"
#include "core/decimal.h"
#include "dbf/table.h"
#include "tables.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zop::books::schema {
namespace {

// Upgrades the settings table, a single DBF file with one row, and compares its fields and values
// with the declaration. make() writes the starting file from the declared columns that a test lets
// through, so each test decides what is old or missing. upgrade() then works on the file by its
// path, and fingerprint() shows whether a single byte of it changed. A table object left open
// counts as use by another station, so tests close theirs before the next upgrade.
class SettingsUpgrade : public ::testing::Test {
protected:
    QString poda() const { return dir.filePath(QStringLiteral("PODA.DBF")); }
    // A table of the declared columns that `keep` lets through, with davcna_st as narrow as given.
    void make(const std::function<bool(const ColumnDef&)>& keep, int taxNumberWidth = 20) {
        QList<dbf::FieldSpec> fields;
        for (const ColumnDef& c : tables::poda.columns)
            if (keep(c)) {
                dbf::FieldSpec f = fieldOf(c);
                // The width is the one property a test can change, to make the field narrower or
                // wider than declared.
                if (f.name == QLatin1String("davcna_st")) f.width = taxNumberWidth;
                fields << f;
            }
        dbf::Table t = dbf::Table::create(poda(), fields);
        dbf::Record r = t.blank();
        r.set(u"naz_po", QStringLiteral("Trgovina Žabnica d.o.o."));
        // Set only where the field was made. The 2 differs from the 1 the upgrade writes into a
        // new field, so a test can tell a kept value from a fresh one.
        if (r.indexOf(u"nacin_pro") >= 0) r.set(u"nacin_pro", Decimal(2));
        t.append(r);
    }
    // Hashes the whole file, header included, so a rewrite with the same row but other header
    // bytes also counts as a change.
    QByteArray fingerprint() const {
        QFile f(poda());
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    dbf::Table open() const { return dbf::Table::open(poda()); }

    QTemporaryDir dir;
};

TEST_F(SettingsUpgrade, BringsAnOldTableToTheDeclarationAndASecondRunChangesNothing) {
    // An old table: without the columns the upgrade adds, and with a tax number 13 wide that has
    // to reach the declared width.
    make([](const ColumnDef& c) { return !c.addedByUpgrade; }, 13);
    ASSERT_TRUE(upgrade(poda()).ok());
    {
        // The block closes the table before the second upgrade, which would fail on a table still
        // open.
        dbf::Table t = open();
        ASSERT_EQ(t.fields().size(), qsizetype(tables::poda.columns.size()));
        for (qsizetype i = 0; i < t.fields().size(); ++i) {
            dbf::FieldSpec want = fieldOf(tables::poda.columns[size_t(i)]);
            const dbf::Field& got = t.fields()[i];
            EXPECT_EQ(got.name, want.name);
            EXPECT_EQ(got.type, want.type) << want.name.toStdString();
            EXPECT_EQ(got.width, want.width) << want.name.toStdString();
        }
        dbf::Record r = t.read(1);
        EXPECT_EQ(r.text(u"naz_po"), QStringLiteral("Trgovina Žabnica d.o.o."));
        EXPECT_EQ(r.number(u"nacin_pro"), Decimal(1)) << "an upgraded installation starts in retail mode";
        EXPECT_EQ(r.text(u"pot_zop"), QString());
    }
    QByteArray once = fingerprint();
    ASSERT_TRUE(upgrade(poda()).ok());
    EXPECT_EQ(fingerprint(), once);
}

TEST_F(SettingsUpgrade, KeepsATradeModeThatIsThereAndAWiderTaxNumber) {
    // All columns are there and the tax number is wider than needed, so no step has work to do.
    // Cutting it back to the declared width could lose digits.
    make([](const ColumnDef&) { return true; }, 25);
    QByteArray before = fingerprint();
    ASSERT_TRUE(upgrade(poda()).ok());
    EXPECT_EQ(fingerprint(), before);
    EXPECT_EQ(open().read(1).number(u"nacin_pro"), Decimal(2));
}

TEST_F(SettingsUpgrade, AFailingStepIsReportedAndTheNextStepsRun) {
    // Without davcna_st the step that widens it has nothing to work on and fails, while the rest
    // of the table is simply old.
    make([](const ColumnDef& c) { return !c.addedByUpgrade && c.name != "davcna_st"; });
    UpgradeResult r = upgrade(poda());
    ASSERT_EQ(r.failures.size(), 1u);
    EXPECT_TRUE(r.failures[0].step.contains(QLatin1String("davcna_st")));
    dbf::Table t = open();
    // This column and the trade mode below were missing before, so finding them shows that the
    // upgrade went on past the failed step.
    EXPECT_GE(t.indexOf(u"verzija_zo"), 0);
    EXPECT_EQ(t.read(1).number(u"nacin_pro"), Decimal(1));
}

TEST_F(SettingsUpgrade, ATableInUseElsewhereFailsWithoutChange) {
    make([](const ColumnDef& c) { return !c.addedByUpgrade; });
    QByteArray before = fingerprint();
    {
        dbf::Table other = open(); // another station has it open shared
        EXPECT_FALSE(upgrade(poda()).ok());
    }
    EXPECT_EQ(fingerprint(), before);
    // A path without a file is reported as a failure too, not taken for a table with nothing to
    // upgrade.
    EXPECT_FALSE(upgrade(dir.filePath(QStringLiteral("NIC.DBF"))).ok());
}

} // namespace
} // namespace zop::books::schema
