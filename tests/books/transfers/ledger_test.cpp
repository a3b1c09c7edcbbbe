// Invoices handed over to the general ledger: the eight sums, the rows, the flag.
#include "books/transfers/ledger.h"
#include "books/transfers/ledger_files.h"
#include "invoices.h"
#include "store/dbf_table.h"

#include <QDir>
#include <QFile>
#include <thread>

namespace zop::books::test {
namespace {

using transfers::HandOver;

// The order here is the order of the cells in the expected strings, so a column moved here must
// move there too. The names are those of the SQLite tables; the DBF tests replace sif_protikon.
const QStringList promsaColumns{"zap_st",       "sif_nal", "datum_nal", "datum_dur", "datum_val", "sif_kon",
                                "sif_protikon", "debet",   "kredit",    "tekst",     "veznidok",  "sif_pp"};
const QStringList promjtColumns{"sif_nal", "datum_nal", "sif_kon", "sif_protikon",
                                "debet",   "kredit",    "veznidok"};

using LedgerTest = InvoiceTest;

// The sums behind the expected rows: 2 x 100 less 10 % is 180, with 34.20 VAT at 19 %; 50 carries
// 4.00 at 8 %; 3 x 20 is 60 without tax. Stocked goods come to 180 + 60 = 240, the service to 50,
// and everything together to 328.20. The lines stand on two delivery notes, so the sums must run
// over all notes of the invoice.
TEST_F(LedgerTest, HandsAnInvoiceOverAsOpenItemAndPostings) {
    invoice(57, "K1", "T30",
            {{{"S", "2", "100", "10", "1", "19"}, {"U", "1", "50", "0", "2", "8"}},
             {{"S", "3", "20", "0", "BREZ", "0"}}});
    HandOver h = transfers::handToLedger(*station, 57);
    EXPECT_EQ(h.status, HandOver::Done);
    EXPECT_TRUE(transfers::notes(h).isEmpty());
    EXPECT_TRUE(marked(57, "prenos_jt"));
    // The other flag stays off: a hand-over to the ledger marks only the ledger's own.
    EXPECT_FALSE(marked(57, "prenos_ir"));
    EXPECT_EQ(rows(tables::promsa, promsaColumns),
              (std::vector<QString>{
                  "0|R 57|2026-03-10|2026-03-10|2026-04-09|1200|2600|328.20|0.00|RAČUN ŠT. 57|57|K1"}));
    // One debit for the whole total, then a credit for each sum, with 1200 as counter-account. The
    // credits 34.20 + 4.00 + 240.00 + 50.00 add up to the debit of 328.20. Unlike the open item,
    // postings carry 0 in veznidok.
    EXPECT_EQ(rows(tables::promjt, promjtColumns), (std::vector<QString>{
                                                       "R 57|2026-03-10|1200|2600|328.20|0.00|0",
                                                       "R 57|2026-03-10|2600|1200|0.00|34.20|0",
                                                       "R 57|2026-03-10|2610|1200|0.00|4.00|0",
                                                       "R 57|2026-03-10|7600|1200|0.00|240.00|0",
                                                       "R 57|2026-03-10|7610|1200|0.00|50.00|0",
                                                   }));

    // Once marked, it is never handed over again, from this station or another.
    EXPECT_EQ(transfers::handToLedger(*station, 57).status, HandOver::Already);
    // Still the five rows of the first run, so the refused one added nothing.
    EXPECT_EQ(rows(tables::promjt, {"debet"}).size(), 5u);
}

// One case for the sums alone: the lines that go in, the postings expected in order, and how many
// lines belong to no sum. Amounts in postings must be written with the case's number of decimals,
// since they are compared as text.
struct SumsCase {
    const char* what;
    int decimals;
    std::vector<Line> lines;
    std::vector<const char*> postings; // account:debet:kredit
    int leftOut;
};

// Works on ledgerSums() and ledgerRows() directly, without storing an invoice. In the first case
// two lines of 10.40 make 20.80, which rounds to 21; rounding each line first would give 20. Their
// VAT of 3.952 becomes 4, and the total of 24.752 becomes 25.
TEST_F(LedgerTest, RoundsTheSumsNotTheLines) {
    // Sums that come to zero get no row: in the last case the fully discounted goods leave neither
    // a 2600 nor a 7600 posting. A negative sum does get one, as the -100.00 credit shows.
    const SumsCase cases[] = {
        {"sums rounded, not lines",
         0,
         {{"S", "1", "10.40", "0", "1", "19"}, {"S", "1", "10.40", "0", "1", "19"}},
         {"1200:25:0", "2600:0:4", "7600:0:21"},
         0},
        {"a zero total writes no debit, yet the credits",
         2,
         {{"S", "1", "100", "0", "BREZ", "0"}, {"U", "-1", "100", "0", "BREZ", "0"}},
         {"7600:0.00:100.00", "7610:0.00:-100.00"},
         0},
        {"an article not in the list is a service",
         2,
         {{"X", "1", "10", "0", "BREZ", "0"}},
         {"1200:10.00:0.00", "7610:0.00:10.00"},
         0},
        {"another tax code counts nowhere",
         2,
         {{"S", "1", "10", "0", "3", "5"}, {"S", "1", "1", "0", "BREZ", "0"}},
         {"1200:1.00:0.00", "7600:0.00:1.00"},
         1},
        {"the line's own rate is the VAT",
         2,
         {{"S", "1", "100", "0", "1", "20"}},
         {"1200:120.00:0.00", "2600:0.00:20.00", "7600:0.00:100.00"},
         0},
        {"a full discount adds nothing",
         2,
         {{"S", "4", "100", "100", "1", "19"}, {"U", "1", "5", "0", "2", "8"}},
         {"1200:5.40:0.00", "2610:0.00:0.40", "7610:0.00:5.00"},
         0},
    };
    // The accounts stand in the order of racu_kon1 to racu_kon5; the 2 is replaced by each case's
    // own decimals in the loop.
    transfers::LedgerAccounts accounts{{"1200", "2600", "2610", "7600", "7610"}, 2};
    for (const SumsCase& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<transfers::InvoiceLine> lines;
        // The last member says whether the article is stocked. No article list is read here, so X
        // comes in as false, just like U.
        for (const Line& l : k.lines)
            lines.push_back({Decimal::mustParse(l.kolicina), Decimal::mustParse(l.cena),
                             Decimal::mustParse(l.rabat), Decimal::mustParse(l.stopnja_da),
                             QString::fromUtf8(l.sif_da), QByteArray(l.article) == "S"});
        accounts.decimals = k.decimals;
        // By code, the line's tax code chooses the sum and its rate only the amount: code 1 at 20
        // % still posts to 2600, with 20.00 on 100.
        transfers::LedgerSums sums = transfers::ledgerSums(lines, transfers::Classing::ByCode);
        transfers::LedgerRows rows = transfers::ledgerRows(sums, accounts);
        // Turned into std::string so that the comparison is by content and not by pointer; it also
        // checks the order of the postings.
        std::vector<std::string> got, want(k.postings.begin(), k.postings.end());
        for (const transfers::Posting& p : rows.postings)
            got.push_back((p.account + ':' + QString::fromStdString(p.debet.toString(k.decimals)) + ':' +
                           QString::fromStdString(p.kredit.toString(k.decimals)))
                              .toStdString());
        EXPECT_EQ(got, want);
        EXPECT_EQ(sums.leftOut, k.leftOut);
        EXPECT_TRUE(rows.emptyAccounts.isEmpty());
    }
}

// The first line gives 100 and 19.00 VAT, the second has a code that belongs to no sum. The debit
// of 119.00 would go to the emptied racu_kon1, so it is not written, yet the invoice still counts
// as done and the user is told.
TEST_F(LedgerTest, TellsOfAnEmptyAccountAndOfLinesLeftOut) {
    setting("racu_kon1", QString());
    setting("racu_kon3", QString());
    invoice(8, "K2", "", {{{"S", "1", "100", "0", "1", "19"}, {"S", "1", "10", "0", "9", "0"}}});
    HandOver h = transfers::handToLedger(*station, 8);
    EXPECT_EQ(h.status, HandOver::Done);
    EXPECT_EQ(h.emptyAccounts, QStringList{"racu_kon1"}); // racu_kon3 has nothing to post
    EXPECT_EQ(h.leftOut, 1);
    QStringList said = transfers::notes(h);
    // Stops the test here if a note is lacking, because the next lines index into the list.
    ASSERT_EQ(said.size(), 2);
    // The lines left out are told first, the unbalanced posting second.
    EXPECT_TRUE(said[0].contains("Račun št. 8") && said[0].contains("tarifno"));
    EXPECT_TRUE(said[1].contains("ni uravnotežena") && said[1].contains("racu_kon1"));
    // Neither open item nor debit; the credits keep their empty counter-account.
    EXPECT_TRUE(rows(tables::promsa, {"debet"}).empty());
    EXPECT_EQ(rows(tables::promjt, {"sif_kon", "sif_protikon", "kredit", "datum_nal"}),
              (std::vector<QString>{"2600||19.00|2026-03-10", "7600||100.00|2026-03-10"}));
    EXPECT_EQ(rows(tables::promsa, {"datum_val"}), std::vector<QString>{});
}

// Three outcomes that look alike: a note without lines, an invoice that isn't stored, and an
// invoice whose lines all fall outside the sums. Only the last is marked, because it has lines to
// hand over even though they yield no row.
TEST_F(LedgerTest, AnInvoiceWithoutLinesOrStoredStaysUnmarked) {
    invoice(3, "K1", "", {{}});
    EXPECT_EQ(transfers::handToLedger(*station, 3).status, HandOver::NoLines);
    EXPECT_EQ(transfers::handToLedger(*station, 4).status, HandOver::NoInvoice);
    EXPECT_FALSE(marked(3, "prenos_jt"));
    invoice(5, "K1", "", {{{"S", "1", "10", "0", "7", "0"}}});
    EXPECT_EQ(transfers::handToLedger(*station, 5).status, HandOver::Done); // marked, with no row
    EXPECT_TRUE(marked(5, "prenos_jt"));
    EXPECT_TRUE(rows(tables::promjt, {"debet"}).empty());
    // Number 5 is marked and 4 was not stored, so 3 is the one still waiting.
    EXPECT_EQ(transfers::pendingInvoices(*c, transfers::Book::Ledger), std::vector<std::int64_t>{3});
}

// The voucher holds ten characters: "R " and eight digits, so the last 9 is lost there. The text
// and veznidok keep the full number, and they alone tell apart two invoices that share the first
// eight digits.
TEST_F(LedgerTest, ANineDigitNumberIsCutInTheVoucher) {
    invoice(123456789, "K1", "", {{{"S", "1", "10", "0", "BREZ", "0"}}});
    transfers::handToLedger(*station, 123456789);
    EXPECT_EQ(rows(tables::promsa, {"sif_nal", "tekst", "veznidok"}),
              std::vector<QString>{"R 12345678|RAČUN ŠT. 123456789|123456789"});
}

TEST_F(LedgerTest, AMissingLedgerIsNamedAndTheInvoiceStaysUnmarked) {
    invoice(9, "K1", "", {{{"S", "1", "10", "0", "BREZ", "0"}}});
    // The connection is closed before the ledger's file is removed, so that the file isn't deleted
    // under an open database.
    c.reset();
    ASSERT_TRUE(QFile::remove(installation->jt()));
    c = installation->connect(data());
    // The station must be given the new connection, since the one it was using was destroyed by
    // the reset above.
    station->openDatabases(data(), *c);
    HandOver h = transfers::handToLedger(*station, 9);
    EXPECT_EQ(h.status, HandOver::NoTarget);
    EXPECT_TRUE(transfers::notes(h).join("").contains(installation->jt()));
    EXPECT_FALSE(marked(9, "prenos_jt"));
}

// Two stations hand over the same invoices at the same moment: each invoice goes once.
TEST_F(LedgerTest, TwoStationsNeverHandOneInvoiceOverTwice) {
    const int n = 12;
    // All invoices are stored before the threads start, so both find the same work.
    for (int i = 1; i <= n; ++i)
        invoice(i, "K1", "", {{{"S", "1", "10", "0", "BREZ", "0"}}});
    // Both threads add to this count, so it has to be atomic.
    std::atomic<int> done{0};
    auto station2 = [&] {
        // Each thread opens its own connection and station; only the installation and the counter
        // are shared.
        auto own = installation->connect(data());
        zop::testing::ExpectedPrompts none;
        Station other(*installation, data(), *own, none);
        // Both go through the numbers in the same order, which makes them meet on the same
        // invoice. The one that comes second must get another status than Done.
        for (int i = 1; i <= n; ++i)
            if (transfers::handToLedger(other, i).status == HandOver::Done) ++done;
    };
    std::thread a(station2), b(station2);
    // Both threads must have ended before the count and the tables are read.
    a.join();
    b.join();
    EXPECT_EQ(done.load(), n);
    EXPECT_EQ(rows(tables::promsa, {"debet"}).size(), size_t(n));
    // Two postings each, the debit of 10 and the credit of the goods; an invoice sent twice would
    // show as more than 24.
    EXPECT_EQ(rows(tables::promjt, {"debet"}).size(), size_t(2 * n));
}

// The variant into DBF files in the ledger's folder.
class LedgerFilesTest : public InvoiceTest {
protected:
    // Puts the ledger's folder beneath the test's own directory and names it in pot_jt by a
    // relative path, which the hand-over resolves to the place file() looks in.
    void SetUp() override {
        InvoiceTest::SetUp();
        QDir(dir.path()).mkdir("glavna");
        setting("pot_jt", QStringLiteral("glavna/"));
    }
    QString file(const char* name) const { return dir.path() + "/glavna/" + name; }
};

// Here the rate chooses the sum and the code is ignored. The 180 under code X counts with its
// 34.20 VAT, while the 9 under code 1 is left out for its rate of 5; classing by code would do the
// reverse. The total is 180 + 34.20 + 50 + 4 = 268.20.
TEST_F(LedgerFilesTest, MakesTheFilesAndWritesTheSameRowsClassedByRate) {
    // A rate of 19 under another code goes with the 19 % sums here; a rate of 5 counts nowhere.
    invoice(57, "K1", "T30",
            {{{"S", "2", "100", "10", "X", "19"},
              {"U", "1", "50", "0", "2", "8"},
              {"S", "1", "9", "0", "1", "5"}}});
    HandOver h = transfers::handToLedgerFiles(*station, 57);
    EXPECT_EQ(h.status, HandOver::Done);
    EXPECT_EQ(h.leftOut, 1);
    EXPECT_TRUE(transfers::notes(h).join("").contains("stopnjo"));
    EXPECT_TRUE(marked(57, "prenos_jt"));
    // No file was created beforehand, so the hand-over itself has made both.
    store::DbfTable sa(file("promsa.dbf")), jt(file("promjt.dbf"));
    EXPECT_EQ(sa.layout()->size(), 12);
    EXPECT_EQ(jt.layout()->size(), 9);
    // A DBF field name holds at most ten characters, so the counter-account is called sif_proti in
    // these files.
    EXPECT_EQ(
        rows(sa, {"sif_nal", "datum_val", "sif_kon", "sif_proti", "debet", "tekst", "veznidok", "sif_pp"}),
        std::vector<QString>{"R 57|2026-04-09|1200|2600|268.20|RAČUN ŠT. 57|57|K1"});
    EXPECT_EQ(rows(jt, {"sif_kon", "sif_proti", "debet", "kredit"}),
              (std::vector<QString>{"1200|2600|268.20|0.00", "2600|1200|0.00|34.20", "2610|1200|0.00|4.00",
                                    "7600|1200|0.00|180.00", "7610|1200|0.00|50.00"}));
    sa.release(); // a hand-over has the files to itself while it writes
    jt.release();
    EXPECT_EQ(transfers::handToLedgerFiles(*station, 57).status, HandOver::Already);
    EXPECT_EQ(jt.count(), 5);
}

// "Pot JT" typed with or without its separator: the same folder, never a file name run into it.
TEST_F(LedgerFilesTest, TheLedgersFolderIsTheSameWithOrWithoutItsSeparator) {
    // Besides the separators, the last form differs in case only and must still find the folder
    // glavna.
    const char* forms[] = {"glavna", "glavna/", "glavna\\", "GLAVNA"};
    std::int64_t n = 0;
    for (const char* form : forms) {
        setting("pot_jt", QString::fromLatin1(form));
        invoice(++n, "K1", "", {{{"S", "1", "10", "0", "BREZ", "0"}}});
        EXPECT_EQ(transfers::handToLedgerFiles(*station, n).status, HandOver::Done) << form;
    }
    // Opened only after the last hand-over, because an open table would stand in the way of the
    // next one.
    store::DbfTable sa(file("promsa.dbf")), jt(file("promjt.dbf"));
    EXPECT_EQ(rows(sa, {"sif_nal"}), (std::vector<QString>{"R 1", "R 2", "R 3", "R 4"}));
    // Four invoices with a debit and a credit each.
    EXPECT_EQ(jt.count(), 8);
    // A path joined without its separator would leave a file such as glavnapromsa.dbf beside the
    // folder, and this pattern would find it.
    EXPECT_EQ(QDir(dir.path()).entryList({"*prom*"}), QStringList{});
}

// The ledger's own tables, as its program keeps them: the counter-account cut to ten characters
// and a column of its own that the hand-over leaves empty.
std::vector<ColumnDef> ledgerLayout(const TableDef& free) {
    // Works on a copy, so the shared definition stays as it is for the other tests.
    std::vector<ColumnDef> out(free.columns.begin(), free.columns.end());
    for (ColumnDef& c : out)
        if (c.name == "sif_proti") c.name = "sif_protik";
    // Added at the end, so the columns before it keep their places.
    out.push_back({"knjizeno", Kind::Logical, 1, 0, "", false, false});
    return out;
}

// With prenosa_jt set, the files belong to the ledger and the hand-over has to fit its rows to the
// layout it finds, by appending and without making the files anew.
TEST_F(LedgerFilesTest, AppendsToTheLedgersOwnFiles) {
    setting("prenosa_jt", true);
    const std::vector<ColumnDef> saColumns = ledgerLayout(tables::prenossa),
                                 jtColumns = ledgerLayout(tables::prenosjt);
    // The definitions take their columns from the two vectors above, which live to the end of the
    // test and so outlast both tables' creation.
    TableDef saDef = tables::prenossa, jtDef = tables::prenosjt;
    saDef.columns = saColumns;
    jtDef.columns = jtColumns;
    store::createFreeTable(file("promsa.dbf"), saDef);
    store::createFreeTable(file("promjt.dbf"), jtDef);
    {
        // The block closes the table before the hand-over, which needs the files to itself.
        store::DbfTable jt(file("promjt.dbf"));
        store::Row r = jt.blank(day);
        r.set(col::sif_nal, QStringLiteral("T 1")); // the ledger's own posting stays first
        jt.insert(r);
    }
    // The code X does no harm here, since files are classed by rate: the 19 % line counts, nothing
    // is left out, and the total is 328.20.
    invoice(57, "K1", "T30",
            {{{"S", "2", "100", "10", "X", "19"}, {"U", "1", "50", "0", "2", "8"}},
             {{"S", "3", "20", "0", "BREZ", "0"}}});
    HandOver h = transfers::handToLedgerFiles(*station, 57);
    EXPECT_EQ(h.status, HandOver::Done);
    EXPECT_TRUE(transfers::notes(h).isEmpty());
    EXPECT_TRUE(marked(57, "prenos_jt"));

    QStringList saNames = promsaColumns, jtNames{"zap_st", "sif_nal", "datum_nal", "sif_kon",  "sif_protik",
                                                 "debet",  "kredit",  "tekst",     "veznidok", "knjizeno"};
    // The expected names follow the ledger's layout: the shorter counter-account in the same
    // place, and knjizeno last.
    saNames.replace(saNames.indexOf("sif_protikon"), "sif_protik");
    saNames << "knjizeno";
    store::DbfTable sa(file("promsa.dbf")), jt(file("promjt.dbf"));
    EXPECT_EQ(rows(sa, saNames),
              std::vector<QString>{
                  "0|R 57|2026-03-10|2026-03-10|2026-04-09|1200|2600|328.20|0.00|RAČUN ŠT. 57|57|K1|F"});
    // The ledger's own row had only its voucher set, so its dates and accounts read empty and its
    // numbers zero. The new rows follow it, with F in the column the hand-over doesn't fill.
    EXPECT_EQ(rows(jt, jtNames), (std::vector<QString>{
                                     "0|T 1||||0.00|0.00||0|F",
                                     "0|R 57|2026-03-10|1200|2600|328.20|0.00|RAČUN ŠT. 57|0|F",
                                     "0|R 57|2026-03-10|2600|1200|0.00|34.20|RAČUN ŠT. 57|0|F",
                                     "0|R 57|2026-03-10|2610|1200|0.00|4.00|RAČUN ŠT. 57|0|F",
                                     "0|R 57|2026-03-10|7600|1200|0.00|240.00|RAČUN ŠT. 57|0|F",
                                     "0|R 57|2026-03-10|7610|1200|0.00|50.00|RAČUN ŠT. 57|0|F",
                                 }));
}

// Two ways of having no target, each with its own message. First the ledger's own files are
// expected but absent, so nothing may be made in their place; then free files are wanted, but
// their folder can't be made.
TEST_F(LedgerFilesTest, TheLedgersOwnFilesMustStandThere) {
    setting("prenosa_jt", true);
    invoice(7, "K1", "", {{{"S", "1", "10", "0", "BREZ", "0"}}});
    HandOver h = transfers::handToLedgerFiles(*station, 7);
    EXPECT_EQ(h.status, HandOver::NoTarget);
    EXPECT_EQ(transfers::notes(h), QStringList{"Prenos ni narejen. Določi pot do datoteke glavne knjige"});
    EXPECT_FALSE(marked(7, "prenos_jt"));
    EXPECT_FALSE(QFile::exists(file("promsa.dbf")));

    setting("pot_jt", QStringLiteral("ni_je/"));
    // Back to free files; otherwise the first message would come again, before the attempt to make
    // a folder.
    setting("prenosa_jt", false);
    QFile blocker(dir.path() + "/ni_je");
    // Opening for writing creates the file, and a folder of the same name can't be made beside it.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    EXPECT_EQ(transfers::notes(transfers::handToLedgerFiles(*station, 7)),
              QStringList{"Prenos ni narejen. Datoteke za prenos ni mogoče ustvariti"});
    EXPECT_FALSE(marked(7, "prenos_jt"));
}

} // namespace
} // namespace zop::books::test
