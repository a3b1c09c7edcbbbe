// A new installation: its files, the rows a firm starts from, and nothing left when it fails.
#include "books/schema/upgrade_common.h"
#include "books/schema/upgrade_settings.h"
#include "books/schema/upgrade_zop.h"
#include "core/error.h"
#include "core/password.h"
#include "dbf/table.h"
#include "fixture.h"

#include <QDir>
#include <QFileInfo>

namespace zop::books::setup {
namespace {

using test::InstallationTest;

class NewInstallation : public InstallationTest {
protected:
    // The year and the version are set whatever the caller passes, because the tests expect the
    // folder 2026 and the version 1.0.0; a password is filled in only when none was given.
    void make(Options o = {}) {
        o.year = QStringLiteral("2026");
        if (o.password.isEmpty()) o.password = QStringLiteral("skrivno");
        o.version = QStringLiteral("1.0.0");
        createInstallation(root(), o);
    }
    QStringList entries() const {
        // Hidden entries count too, so a leftover dot folder would show. The sort minds case,
        // which is why PODA.DBF stands before common.
        return QDir(root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

TEST_F(NewInstallation, HoldsEveryFileWithTheRowsAFirmStartsFrom) {
    make();
    EXPECT_EQ(entries(), (QStringList{"2026", "PODA.DBF", "PODA.FPT", "common", "jt", "naprave", "ulb"}));
    for (const char* f : {"common/sifranti.dbc", "common/nalepke.dbf", "2026/zop.dbc", "2026/TEMP.DBF",
                          "jt/jt.dbc", "jt/obresti.dbf", "ulb/ulb.dbc"})
        EXPECT_TRUE(QFileInfo::exists(root() + '/' + QLatin1String(f))) << f;

    dbf::Record settings = dbf::Table::open(installation().poda()).read(1);
    EXPECT_EQ(installation().resolve(settings.text(u"pot_zop")), data());
    EXPECT_EQ(installation().resolve(settings.text(u"pot_common")), root() + "/common");
    EXPECT_EQ(settings.number(u"nacin_pro"), Decimal(1));
    EXPECT_EQ(settings.number(u"nicle"), Decimal(2));
    EXPECT_EQ(settings.text(u"verzija_zo"), "1.0.0");

    auto c = connect();
    EXPECT_EQ(column(*c, "SELECT sif_da || '=' || stopnja_da FROM sifranti.davk ORDER BY sif_da"),
              (QStringList{"1=1900", "2=800", "BREZ=0"}));
    EXPECT_EQ(column(*c, "SELECT sif_de FROM sifranti.deen ORDER BY sif_de"), (QStringList{"EUR", "SIT"}));
    for (const char* t : {"valu", "stm", "grup"})
        EXPECT_EQ(one(*c, QStringLiteral("SELECT count(*) FROM sifranti.%1").arg(QLatin1String(t))), "1")
            << t;
    EXPECT_NE(one(*c, "SELECT count(*) FROM jt.sikopl"), "0");
    // One distinct value here and the count of 14 below together mean that all 14 rows start at 0;
    // a single row with another number would add a second entry.
    EXPECT_EQ(column(*c, "SELECT DISTINCT sif_dok FROM main.stev"), QStringList{"0"});
    EXPECT_EQ(one(*c, "SELECT count(*) FROM main.stev"), "14");
    EXPECT_EQ(one(*c, "SELECT type FROM pragma_table_info('racu', 'main') WHERE name = 'sif_nar'"),
              "SCALED_INT(10,0)")
        << "the invoice takes the customer's order-form number as a number";
    EXPECT_EQ(one(*c, "SELECT sif_up || ' ' || sto_up FROM sifranti.upor"), "1 5");
    // make() set the password in small letters, so this passes only if case makes no difference to
    // the check.
    EXPECT_TRUE(verifyPassword(one(*c, "SELECT ges_up FROM sifranti.upor"), QStringLiteral("SKRIVNO")));

    // The upgrades that a first start runs find nothing to do.
    QString codes = snapshot(*c, "sifranti"), program = snapshot(*c, "main");
    EXPECT_TRUE(schema::upgrade(installation().poda()).ok());
    EXPECT_TRUE(schema::upgradeCommon(*c, {}).ok());
    EXPECT_TRUE(schema::upgradeZop(*c, installation(), data()).ok());
    // ok() does not tell an upgrade that did nothing from one that changed something, so the
    // contents are compared as well.
    EXPECT_EQ(snapshot(*c, "sifranti"), codes);
    EXPECT_EQ(snapshot(*c, "main"), program);
}

TEST_F(NewInstallation, IsFilledAsideAndNothingIsLeftWhenThatFails) {
    Options o;
    QString filledIn;
    // By the time fill runs, the year's database already exists in the working folder, so throwing
    // here stands for a failure late in the set-up.
    o.fill = [&](const store::Installation& made, const QString& dataFolder) {
        filledIn = made.folder();
        EXPECT_TRUE(QFileInfo::exists(made.zop(dataFolder)));
        EXPECT_TRUE(existingInstallation(root()).isEmpty()) << "not in place before it is whole";
        throw Error(ErrorCode::General, QStringLiteral("vzorec ni uspel"));
    };
    EXPECT_THROW(make(o), Error);
    // An empty name would mean that the set-up threw before it reached fill, and the check above
    // would have passed for the wrong reason.
    EXPECT_FALSE(filledIn.isEmpty());
    EXPECT_NE(filledIn, root());
    EXPECT_EQ(entries(), QStringList{});
}

TEST_F(NewInstallation, NeverOverwritesOne) {
    make();
    // Without the settings file, the books alone must still count as an installation.
    QFile::remove(root() + "/PODA.DBF");
    EXPECT_EQ(existingInstallation(root()), data() + "/zop.dbc");
    EXPECT_THROW(make(), Error);
    // The refused second run must not clear away files that it did not make.
    EXPECT_TRUE(QFileInfo::exists(data() + "/zop.dbc"));
}

} // namespace
} // namespace zop::books::setup
