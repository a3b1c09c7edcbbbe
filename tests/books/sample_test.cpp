// The sample firm: what tests, benchmarks and screenshots rely on.
#include "books/masterdata/prices.h"
#include "books/sample/sample.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/setup/installation.h"
#include "books/stock/rebuild.h"
#include "core/ean.h"
#include "core/password.h"
#include "core/procedures.h"
#include "store/installation.h"
#include "store/sqlite.h"
#include "store/sqlite_table.h"
#include "store/table.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zop::books::sample {
namespace {

// Builds a complete sample installation in a temporary folder and checks the data written into it:
// code lists, documents, counters, stock and invoices. Tests that only read share one
// installation, which sample() builds at its first call; a test that writes, or that needs a
// second build to compare, makes its own Made. The checks run over a fresh connection, mostly as
// SQL counts through one(), where 0 means that no row breaks the rule. The number here is what
// addSample is asked for, and the movement count is later held against it.
constexpr std::int64_t movements = 4000;

// Member order matters: installation takes its path from dir, so dir must be constructed first. It
// is also destroyed last, so the folder goes only after the installation object has gone.
struct Made {
    QTemporaryDir dir;
    store::Installation installation{dir.path()};
    Report report;
    Made() {
        books::setup::Options fresh;
        // The same folder name goes to the set-up, to addSample and to connect(); if one of them
        // differed, the tests would look at another data folder than the one filled.
        fresh.year = defaultDataFolder();
        fresh.password = QStringLiteral("geslo");
        fresh.report = [](const QString&) {};
        books::setup::createInstallation(dir.path(), fresh);
        // Runs after createInstallation because the installation object above only holds a path
        // until the set-up has put its databases there.
        report = addSample(installation, defaultDataFolder(), movements);
    }
    std::unique_ptr<store::Connection> connect() const { return installation.connect(defaultDataFolder()); }
};

// A function-local static is built once, at the first call, and lives until the program ends. The
// price of a full build is paid once, but a write through it would show in whichever tests run
// later.
const Made& sample() {
    static const Made made;
    return made;
}

std::int64_t one(store::Connection& c, const QString& sql) {
    // The prepared text is a pointer and a length into these bytes, so they need a name that
    // outlives the prepare call.
    QByteArray b = sql.toUtf8();
    store::Statement st = c.prepare({b.constData(), size_t(b.size())});
    // Gives -1 when there is no row, which no count can be. A missing counter row therefore cannot
    // pass for a counter standing at 0.
    return st.step() ? st.integer(0) : -1;
}

// Every row of every table of both databases, in record order, as text, hashed.
QByteArray contents(store::Connection& c) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const char* schema : {"main", "sifranti"}) {
        // Sorting by name keeps the order in which the tables were created out of the hash.
        QByteArray list =
            QByteArray("SELECT name FROM ") + schema + ".sqlite_master WHERE type='table' ORDER BY name";
        store::Statement tables = c.prepare({list.constData(), size_t(list.size())});
        while (tables.step()) {
            // Record order is part of what is compared: the same rows inserted in another order
            // give another hash. The query needs a rowid, so a table made WITHOUT ROWID would fail
            // here.
            QByteArray sql =
                "SELECT * FROM " + QByteArray(schema) + ".\"" + tables.text(0).toUtf8() + "\" ORDER BY rowid";
            store::Statement rows = c.prepare({sql.constData(), size_t(sql.size())});
            // Hashing the query text adds the schema and table name, so an empty table still
            // counts and equal rows in two different tables are told apart.
            hash.addData(sql);
            while (rows.step())
                for (int i = 0; i < rows.columnCount(); ++i) {
                    QString v = rows.text(i);
                    // Set-up salts the administrator's password afresh: not a row of the sample's.
                    if (isPasswordHash(v)) v = QStringLiteral("password");
                    // The separator after each value keeps the columns apart: without it "ab", "c"
                    // and "a", "bc" would hash alike.
                    hash.addData((v + QChar(u'\x1f')).toUtf8());
                }
        }
    }
    return hash.result().toHex();
}

TEST(Sample, CodeListsHoldValidCodesAndConsistentPrices) {
    auto c = sample().connect();
    store::SqliteTable part(*c, tables::part), arti(*c, tables::arti), davk(*c, tables::davk);
    std::vector<store::Row> partners = part.select({});
    EXPECT_GE(partners.size(), 150u);
    for (const store::Row& p : partners) {
        EXPECT_TRUE(CHECK_DS(p[col::davcna_st])) << p[col::davcna_st].toStdString();
        EXPECT_GT(p[col::posta_pp], Decimal(999));
    }
    // Collected before the articles are read, so that each article's tax code can be looked up by
    // its text.
    std::map<QString, Decimal> rates;
    for (const store::Row& t : davk.select({}))
        rates[t[col::sif_da]] = t[col::stopnja_da];
    for (const store::Row& a : arti.select({})) {
        QString code = a[col::sif_ar];
        // Only codes of 13 characters have to pass the EAN check; other lengths go through as the
        // firm's own codes.
        EXPECT_TRUE(code.size() != 13 || isValidEan13(code)) << code.toStdString();
        EXPECT_TRUE(!a[col::vnos_teze] || code.size() == 7) << code.toStdString();
        // Must come before the lookup below: operator[] would quietly add an unknown tax code with
        // a default rate, and the price check would then speak about the wrong thing.
        ASSERT_TRUE(rates.count(a[col::sif_da])) << code.toStdString();
        // The net price has to be the retail price less tax, rounded to cents. At a rate of 19, a
        // retail price of 119.00 goes with a net price of 100.00.
        EXPECT_EQ(a[col::pcena_ar], withoutVat(a[col::mpcena_ar], rates[a[col::sif_da]]).rounded(2))
            << code.toStdString();
        EXPECT_TRUE(a[col::pcena1_ar] < a[col::mpcena_ar]) << code.toStdString();
    }
    // Set-up's own rows stay: the administrator keeps the password, a tax code its name.
    EXPECT_EQ(one(*c, "SELECT count(*) FROM upor WHERE sif_up = '1' AND ges_up LIKE '$argon2id$%'"), 1);
    EXPECT_EQ(one(*c, "SELECT count(*) FROM davk WHERE sif_da = '1' AND naz_da = 'DDV 19 %'"), 1);
    // The settings are read through the installation, because they are a table of their own and
    // not part of the two databases hashed above.
    auto settings = sample().installation.open(*c, defaultDataFolder(), tables::poda);
    std::vector<store::Row> rows = settings->select({});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(rows[0][col::naz_po].isEmpty());
    EXPECT_TRUE(CHECK_DS(rows[0][col::davcna_st]));
    EXPECT_EQ(rows[0][col::pot_zop], defaultDataFolder());
    EXPECT_EQ(rows[0][col::nicle], Decimal(2)); // what the invoices below are rounded to
}

TEST(Sample, SameNumberGivesTheSameRows) {
    // A second full build in another folder. A random value in any row, password hashes apart,
    // would make the two hashes differ.
    Made again;
    auto a = sample().connect(), b = again.connect();
    EXPECT_EQ(contents(*a), contents(*b));
    EXPECT_EQ(sample().report.movements, again.report.movements);
}

TEST(Sample, HasAboutTheMovementsAskedForOfEveryKind) {
    auto c = sample().connect();
    std::int64_t lines = 0;
    // One row in any of these tables counts as one movement. Their sum must match the sample's own
    // report exactly, and the number asked for within 5 %, which for 4000 means 3800 to 4200.
    for (const char* t : {"zacearti", "invearti", "prevarti", "prevproi", "dobaproi", "dobaarti", "dobrarti",
                          "konsarti", "malodnev", "revearti", "servarti"}) {
        std::int64_t n = one(*c, QStringLiteral("SELECT count(*) FROM %1").arg(t));
        EXPECT_GT(n, 0) << t;
        lines += n;
    }
    EXPECT_EQ(lines, sample().report.movements);
    EXPECT_NEAR(double(lines), double(movements), movements * 0.05);
    EXPECT_GT(one(*c, "SELECT count(*) FROM prevpart WHERE sif_pp = 'NIVELACIJA'"), 0);
    // Order lines are not in the list above, so they do not count as movements; here it is enough
    // that some have been shipped in part or whole.
    EXPECT_GT(one(*c, "SELECT count(*) FROM naroarti WHERE odprema > 0"), 0);
    EXPECT_GT(one(*c, "SELECT count(*) FROM malopolo WHERE pologgot > 0"), 0);
}

TEST(Sample, EveryDocumentHasItsHeaderAndItsLines) {
    auto c = sample().connect();
    // Header table first, line table second, joined by sif_dok. dobaproi is a header here although
    // the movements test counts its rows as lines: one row is both the work order and the movement
    // of its product.
    const char* pairs[][2] = {{"prevpart", "prevarti"}, {"naropart", "naroarti"}, {"konspart", "konsarti"},
                              {"dobapart", "dobaarti"}, {"dobrpart", "dobrarti"}, {"revepart", "revearti"},
                              {"dobaproi", "prevproi"}, {"servpart", "servarti"}, {"invepart", "invearti"}};
    for (auto& [header, lines] : pairs) {
        EXPECT_EQ(one(*c, QStringLiteral("SELECT count(*) FROM %1 h WHERE NOT EXISTS "
                                         "(SELECT 1 FROM %2 l WHERE l.sif_dok = h.sif_dok)")
                              .arg(header, lines)),
                  0)
            << header << " without lines";
        // The other direction, lines whose header is missing. The arguments stay in the same order
        // and only the places of %1 and %2 change.
        EXPECT_EQ(one(*c, QStringLiteral("SELECT count(*) FROM %2 l WHERE NOT EXISTS "
                                         "(SELECT 1 FROM %1 h WHERE h.sif_dok = l.sif_dok)")
                              .arg(header, lines)),
                  0)
            << lines << " without a header";
    }
    // An invoice has no line table; what it charges are the delivery notes that carry its number
    // in sif_ra, so at least one must exist.
    EXPECT_EQ(one(*c,
                  "SELECT count(*) FROM racu r WHERE NOT EXISTS (SELECT 1 FROM dobapart d WHERE d.sif_ra = "
                  "r.sif_dok)"),
              0);
    EXPECT_EQ(one(*c, "SELECT count(*) FROM malodnev WHERE sif_dok = 0 OR NOT zakljuc"), 0);
}

TEST(Sample, CountersEndAtTheLargestNumbers) {
    auto c = sample().connect();
    struct Numbered {
        const char *type, *table, *column;
    };
    // malodnev feeds two counters, one over sif_zak and one over sif_dok. Its rows share these
    // numbers, which is why the second check below counts distinct values.
    const Numbered numbered[] = {
        {"PREV", "prevpart", "sif_dok"}, {"NARO", "naropart", "sif_dok"}, {"KONS", "konspart", "sif_dok"},
        {"NALO", "dobaproi", "sif_dok"}, {"SERV", "servpart", "sif_dok"}, {"DOBA", "dobapart", "sif_dok"},
        {"RACU", "racu", "sif_dok"},     {"DOBR", "dobrpart", "sif_dok"}, {"ZAKL", "malodnev", "sif_zak"},
        {"REVE", "revepart", "sif_dok"}, {"INVE", "invepart", "sif_dok"}, {"MALO", "malodnev", "sif_dok"},
        {"PRED", "predpart", "sif_dok"}, {"PREJ", "prejpart", "sif_dok"}};
    for (const Numbered& n : numbered) {
        // A type without a row in stev gives -1 and fails both checks, even where its table is
        // empty.
        std::int64_t counter =
            one(*c, QStringLiteral("SELECT sif_dok FROM stev WHERE sif_tip = '%1'").arg(n.type));
        // An empty table has no maximum; coalesce turns that into 0, the value of a counter not
        // yet used.
        EXPECT_EQ(counter,
                  one(*c, QStringLiteral("SELECT coalesce(max(%1), 0) FROM %2").arg(n.column, n.table)))
            << n.type;
        // With numbers running from 1, the largest equals the count only if there is no gap: 1, 2,
        // 4 has the maximum 4 but three distinct values.
        EXPECT_EQ(counter,
                  one(*c, QStringLiteral("SELECT count(DISTINCT %1) FROM %2").arg(n.column, n.table)))
            << n.type << ": a number skipped or given twice";
    }
}

TEST(Sample, RebuildLeavesTheLiveStockAsTheDocumentsLeftIt) {
    Made made; // the rebuild writes, so not the shared sample
    auto c = made.connect();
    // Puts each article's stock, cost and price figures into one long text. The ordered subselect
    // feeds the articles in record order, so that the texts before and after can be compared as
    // they are.
    auto live = [&] {
        QByteArray sql =
            "SELECT group_concat(sif_ar || ':' || sta_ar || ':' || sta_nab || ':' || vre_nab || ':' || "
            "povcena_ar, ' ') FROM (SELECT * FROM sifranti.arti ORDER BY rowid)";
        store::Statement st = c->prepare({sql.constData(), size_t(sql.size())});
        st.step();
        return st.text(0);
    };
    QString before = live();
    // Keeps the comparison from passing on empty stock: more than 10 articles must have both a
    // quantity and a price for the rebuild to work out again.
    ASSERT_GT(one(*c, "SELECT count(*) FROM sifranti.arti WHERE sta_ar <> 0 AND povcena_ar <> 0"), 10);
    stock::rebuild(*c);
    EXPECT_EQ(live(), before);
}

TEST(Sample, InvoicesStoreTheRoundedSumOfTheirDeliveryNotes) {
    auto c = sample().connect();
    EXPECT_GT(one(*c, "SELECT count(*) FROM racu"), 0);
    // Stored as hundredths: the sum of two-decimal totals rounded to the firm's two decimals is itself.
    EXPECT_EQ(one(*c, "SELECT count(*) FROM racu r WHERE znesek <> "
                      "(SELECT sum(d.znesek) FROM dobapart d WHERE d.sif_ra = r.sif_dok)"),
              0);
    EXPECT_GT(one(*c, "SELECT count(*) FROM dobapart WHERE sif_ra = 0"), 0); // the year's last notes wait
}

} // namespace
} // namespace zop::books::sample
