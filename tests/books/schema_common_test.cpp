// The code-list upgrade on an installation as older versions left it.
#include "books/schema/upgrade_common.h"
#include "core/password.h"
#include "fixture.h"
#include "store/ddl.h"
#include "store/table_lock.h"

namespace zop::books::schema {
namespace {

using test::InstallationTest;

// Upgrades the code lists of an installation in the old layout and checks the columns, unique
// keys, web views and password hashes that come out. Every test starts from its own old
// installation, puts in the rows it needs over the connection c, calls run() and then queries the
// same connection. run() returns the failed steps and leaves the messages to the user in said.
// Several tests run the upgrade twice, since it must change nothing the second time and must pick
// up a table that failed the first time.
class CodeListUpgrade : public InstallationTest {
protected:
    void SetUp() override {
        // The old tables must be on disk before the connection opens them.
        makeOld();
        c = connect();
    }
    UpgradeResult run() {
        // Drops the messages of the previous run, so that said can be compared with exactly what
        // one run reported.
        said.clear();
        return upgradeCommon(*c, [this](const QString& m) { said << m; });
    }
    void exec(const char* sql) { c->exec(sql); }
    // True only if the index exists and is unique. An old index of the same name that allows
    // doubles has the flag 0, so a key that was never made is not taken for one.
    bool primary(const char* table, const char* index) {
        return one(*c, QStringLiteral(
                           "SELECT \"unique\" FROM pragma_index_list('%1', 'sifranti') WHERE name = '%2'")
                           .arg(QLatin1String(table), QLatin1String(index))) == QLatin1String("1");
    }

    std::unique_ptr<store::Connection> c;
    QStringList said;
};

TEST_F(CodeListUpgrade, ReachesTheDeclarationAndASecondRunChangesNothing) {
    // The password goes in as plain capitals and has to verify below as "geslo", so the upgrade
    // must hash its lower-case form.
    exec("INSERT INTO sifranti.upor (sif_up, naz_up, ges_up, sto_up) VALUES ('2', 'MAJA', 'GESLO', 1)");
    ASSERT_TRUE(run().ok()) << said.join('\n').toStdString();
    for (const TableDef* def : {&tables::part, &tables::arti, &tables::grup, &tables::kopl}) {
        // Reads the declared name as a C string, so the names in the table definitions must end in
        // a null character.
        store::LayoutPtr l =
            store::readLayout(*c, QStringLiteral("sifranti"), QString::fromUtf8(def->name.data()));
        ASSERT_EQ(l->size(), int(def->columns.size())) << def->name;
    }
    for (auto [table, index] : {std::pair{"part", "part_sif_pp"},
                                {"arti", "arti_sif_ar"},
                                {"davk", "davk_sif_da"},
                                {"deen", "deen_sif_de"},
                                {"grup", "grup_sif_gr"},
                                {"kopl", "kopl_sif_kon"},
                                {"stm", "stm_sif_sm"},
                                {"upor", "upor_sif_up"},
                                {"valu", "valu_sif_va"}})
        EXPECT_TRUE(primary(table, index)) << table;
    // The list is exact and in name order: a further view left in the code lists fails as surely
    // as a missing one.
    EXPECT_EQ(column(*c, "SELECT name FROM sifranti.sqlite_master WHERE type = 'view' ORDER BY name"),
              (QStringList{"B2BARTI", "WEBAGRUP", "WEBSGRUP"}));
    QString hash = one(*c, "SELECT ges_up FROM sifranti.upor WHERE sif_up = '2'");
    EXPECT_TRUE(verifyPassword(hash, QStringLiteral("geslo")));

    // The snapshot is taken after the first run. It covers the password too: hashing it again
    // would use a new salt and show as a change.
    QString once = snapshot(*c, QStringLiteral("sifranti"));
    ASSERT_TRUE(run().ok());
    EXPECT_EQ(snapshot(*c, QStringLiteral("sifranti")), once);
}

TEST(KeyScan, ReportsTheFirstDoubleOrEmptyCode) {
    // The codes come sorted, so doubles stand side by side. An empty code is reported by its
    // successor, as in "", "B", "C", which names B. Two empty codes count as a double with nothing
    // to name, and a single empty code with no other beside it is accepted.
    struct Case {
        std::vector<QString> codes;
        const char* what;
        const char* finding;
    } cases[] = {
        {{"A", "B", "B", "C"}, "PP", "Ponovno izvedi nadgrajevanje. Dvojni vnos PP pri B"},
        {{"", "B", "C"}, "PP", "Ponovno izvedi nadgrajevanje. Prazen vnos PP pri B"},
        {{"", ""}, "artikla", "Ponovno izvedi nadgrajevanje. Dvojni vnos artikla pri "},
        {{""}, "PP", ""},
        {{}, "PP", ""},
        {{"A", "B"}, "artikla", ""},
    };
    for (const Case& k : cases)
        EXPECT_EQ(keyScan(k.codes, QLatin1String(k.what)), QLatin1String(k.finding)) << k.finding;
}

TEST_F(CodeListUpgrade, ADoubleCodeIsSaidAndLeavesOnlyThatTableWithoutItsKey) {
    // The double row can be inserted only because the old index does not demand unique codes.
    exec("INSERT INTO sifranti.part (sif_pp, naz_pp) VALUES ('P1', 'Prvi'), ('P1', 'Drugi')");
    exec("INSERT INTO sifranti.arti (sif_ar, naz_ar) VALUES ('A1', 'Prvi')");
    UpgradeResult r = run();
    EXPECT_FALSE(r.ok());
    // One message only: the sound article table next to it gives none.
    EXPECT_EQ(said, QStringList{"Ponovno izvedi nadgrajevanje. Dvojni vnos PP pri P1"});
    EXPECT_FALSE(primary("part", "part_sif_pp"));
    EXPECT_EQ(one(*c, "SELECT count(*) FROM sifranti.sqlite_master WHERE name = 'part_sif_pp'"), "1")
        << "the old index stays";
    EXPECT_TRUE(primary("arti", "arti_sif_ar"));
    EXPECT_TRUE(primary("valu", "valu_sif_va"));

    // With the double gone, the next run makes the key without any other repair.
    exec("UPDATE sifranti.part SET sif_pp = 'P2' WHERE naz_pp = 'Drugi'");
    EXPECT_TRUE(run().ok());
    EXPECT_TRUE(primary("part", "part_sif_pp"));
}

TEST_F(CodeListUpgrade, ATableInUseIsReportedAndTheOthersAreUpgraded) {
    // Shared use by someone else is enough to stop the upgrade of this table. The lock is held
    // until the test ends, so it covers the whole run.
    store::TableLock other(c->file(QStringLiteral("sifranti")), QStringLiteral("upor"));
    ASSERT_TRUE(other.tryUse(store::Use::Shared));
    UpgradeResult r = run();
    ASSERT_EQ(r.failures.size(), 1u);
    EXPECT_TRUE(r.failures[0].step.startsWith(QLatin1String("upor")));
    EXPECT_FALSE(primary("upor", "upor_sif_up"));
    EXPECT_TRUE(primary("valu", "valu_sif_va"));
}

TEST_F(CodeListUpgrade, TheWebViewsShowTrueValuesOfTheArticlesForTheWeb) {
    exec("INSERT INTO sifranti.arti (sif_ar, naz_ar, sif_da, pcena_ar) VALUES ('OLD', 'Star', '1', 1250)");
    ASSERT_TRUE(run().ok());
    // Articles there before the column came are not for the web; those added later are.
    exec("INSERT INTO sifranti.arti (sif_ar, naz_ar, sif_da, pcena_ar, webcena_ar) VALUES "
         "('NEW', 'Nov', '1', 1250, 11900), ('ORPHAN', 'Brez davka', 'X', 100, 100)");
    // OLD is not for the web, and ORPHAN drops out because no tax row has the code X. For NEW,
    // 1250 is stored for 12.50, and 11900 stands for 119.00, which without 19 % tax is 100.00.
    EXPECT_EQ(column(*c, "SELECT sif_ar || ' ' || pcena_ar || ' ' || wpcena_ar || ' ' || stopnja_da FROM "
                         "sifranti.B2BARTI"),
              QStringList{"NEW 12.5 100.0 19.0"});
    exec("INSERT INTO sifranti.grup (sif_gr, naz_gr, web_gr, popust_gr) VALUES ('A', 'Ena', 1, 250), "
         "('AB', 'Dve', 1, 0), ('ABC', 'Tri', 1, 0), ('X', 'Skrita', 0, 0)");
    // Of these groups this view shows the codes of one and two characters, with the length in
    // exp_5, while WEBAGRUP shows those of two and three. X is in neither because its web_gr is 0,
    // and the stored discount 250 reads as 2.5.
    EXPECT_EQ(column(*c, "SELECT sif_gr || ' ' || exp_5 || ' ' || popust_gr FROM sifranti.WEBSGRUP"),
              (QStringList{"A 1 2.5", "AB 2 0.0"}));
    EXPECT_EQ(column(*c, "SELECT sif_gr FROM sifranti.WEBAGRUP"), (QStringList{"AB", "ABC"}));
}

TEST_F(CodeListUpgrade, WithoutGroupsNoGroupViewIsMade) {
    // The group views read this table; without it the upgrade must leave them out and still
    // succeed.
    exec("DROP TABLE sifranti.grup");
    ASSERT_TRUE(run().ok());
    EXPECT_EQ(column(*c, "SELECT name FROM sifranti.sqlite_master WHERE type = 'view'"),
              QStringList{"B2BARTI"});
}

TEST_F(CodeListUpgrade, AnEmptyCodeAloneGetsItsKeyAndPasswordsAreHashedOnce) {
    // The single empty code that KeyScan accepts, here on a real table: the unique key can be
    // made, since nothing doubles it.
    exec("INSERT INTO sifranti.part (sif_pp, naz_pp) VALUES ('', 'Brez šifre')");
    // An empty password is hashed like any other and afterwards verifies against empty input.
    exec("INSERT INTO sifranti.upor (sif_up, naz_up, ges_up, sto_up) VALUES ('1', 'ANA', '', 5)");
    ASSERT_TRUE(run().ok());
    EXPECT_TRUE(primary("part", "part_sif_pp"));
    QString hash = one(*c, "SELECT ges_up FROM sifranti.upor");
    EXPECT_TRUE(isPasswordHash(hash));
    EXPECT_TRUE(verifyPassword(hash, QString()));
    ASSERT_TRUE(run().ok());
    // Text equality proves that the hash was left alone, as a second hashing would salt it
    // differently.
    EXPECT_EQ(one(*c, "SELECT ges_up FROM sifranti.upor"), hash);
}

} // namespace
} // namespace zop::books::schema
