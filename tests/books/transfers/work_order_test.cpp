// Work orders handed over to the general ledger, into its database or onto the diskette.
#include "books/transfers/work_order.h"
#include "invoices.h"
#include "store/dbf_table.h"

#include <QDir>
#include <csignal>
#include <map>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zop::books::test {
namespace {

using transfers::HandOver;

// Fixture for hand-over tests: it sets the four posting accounts and writes orders straight into
// dobaproi, so that a test can compare the resulting rows and the prenos_jt mark.
class WorkOrderTest : public InvoiceTest {
protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        // With all four accounts set, an order with a value yields four rows. The row counts
        // further down (4 * n, and 4 per order) rest on this default.
        accounts("6000", "3100", "7000", "6300");
    }
    // The settings are numbered from 1, so k1 lands in nalo_kon1. An empty string stands for an
    // account that is not set.
    void accounts(const char* k1, const char* k2, const char* k3, const char* k4) {
        const char* values[] = {k1, k2, k3, k4};
        for (int i = 0; i < 4; ++i)
            setting(QStringLiteral("nalo_kon%1").arg(i + 1).toLatin1().constData(),
                    QString::fromLatin1(values[i]));
    }
    // The amount goes into the column as whole hundredths, so 234.56 is stored as 23456. The fixed
    // date comes back as datum_nal in the expected ledger row.
    void order(std::int64_t n, const char* znesek) {
        c->exec(
            QStringLiteral("INSERT INTO dobaproi (sif_dok, datum_dok, znesek) VALUES (%1, '2026-03-10', %2)")
                .arg(n)
                .arg(Decimal::mustParse(znesek).scaledTo(2))
                .toStdString());
    }
    // Reads the mark from the database itself, so a test does not rely on the returned status
    // alone.
    bool marked(std::int64_t n) {
        return one(QStringLiteral("SELECT prenos_jt FROM dobaproi WHERE sif_dok = %1")
                       .arg(n)
                       .toUtf8()
                       .constData()) == QLatin1String("1");
    }
    // The folder naprave/a is not made by the fixture. A test has to create it before a diskette
    // hand-over can succeed, and one test leaves it out to provoke the failure.
    QString diskette() const { return dir.path() + "/naprave/a/promjt.dbf"; }
    // The order here is the order of the fields in the joined row text, so changing it means
    // changing the expected strings too.
    const QStringList columns{"zap_st", "sif_nal", "datum_nal", "sif_kon",
                              "debet",  "kredit",  "tekst",     "veznidok"};
};

// One setting of rounding and accounts with the ledger rows it must give. Fields in a row are
// joined with a bar, so a missing counter account shows as two bars together, as in
// 6000||5.00|0.00.
struct Case {
    const char* what;
    int decimals;
    const char* znesek;
    std::array<const char*, 4> accounts;
    std::vector<const char*> rows; // sif_kon|counter|debet|kredit
};

TEST_F(WorkOrderTest, PostsTheValueOnBothSidesOfTwoPairs) {
    const Case cases[] = {
        {"rounded to nicle",
         0,
         "234.56",
         {"6000", "3100", "7000", "6300"},
         {"6000|3100|235.00|0.00", "3100|6000|0.00|235.00", "7000|6300|235.00|0.00",
          "6300|7000|0.00|235.00"}},
        {"second pair empty",
         2,
         "10.005",
         {"6000", "3100", "", ""},
         {"6000|3100|10.01|0.00", "3100|6000|0.00|10.01"}},
        {"only the first account", 2, "5", {"6000", "", "", ""}, {"6000||5.00|0.00"}},
        {"no materials", 2, "0", {"6000", "3100", "7000", "6300"}, {}},
    };
    // The number runs on across the cases, because an order already marked would be answered with
    // Already and write no rows.
    std::int64_t n = 0;
    for (const Case& k : cases) {
        // The ledger table is cleared so that the comparison below sees only this case's rows.
        c->exec("DELETE FROM jt.promjt");
        decimals(k.decimals);
        accounts(k.accounts[0], k.accounts[1], k.accounts[2], k.accounts[3]);
        order(++n, k.znesek);
        EXPECT_EQ(transfers::handWorkOrderToLedger(*station, n).status, HandOver::Done) << k.what;
        // The mark is expected for the order worth 0 as well: it writes no rows but still counts
        // as handed over.
        EXPECT_TRUE(marked(n)) << k.what;
        std::vector<QString> want;
        for (const char* r : k.rows)
            want.push_back(QString::fromUtf8(r));
        EXPECT_EQ(rows(tables::promjt, {"sif_kon", "sif_protikon", "debet", "kredit"}), want) << k.what;
    }
    // The last case was the order without materials, so the table must still be empty here.
    EXPECT_EQ(rows(tables::promjt, columns).size(), 0u);
    c->exec("DELETE FROM jt.promjt");
    // A nine-digit number does not fit sif_nal: the expected "DN 1234567" stops at ten characters,
    // while the text column keeps 123456789 in full. In the ledger zap_st stays 0, unlike on the
    // diskette.
    order(123456789, "1");
    transfers::handWorkOrderToLedger(*station, 123456789);
    EXPECT_EQ(rows(tables::promjt, columns).front(),
              "0|DN 1234567|2026-03-10|6000|1.00|0.00|DELOVNI NALOG ŠT. 123456789|0");
    EXPECT_EQ(transfers::handWorkOrderToLedger(*station, 123456789).status, HandOver::Already);
    EXPECT_EQ(transfers::handWorkOrderToLedger(*station, 999).status, HandOver::NoInvoice);
    // Neither the repeated hand-over nor the unknown number 999 may add rows, so the four from the
    // first call are all there is.
    EXPECT_EQ(rows(tables::promjt, columns).size(), 4u);
    EXPECT_TRUE(transfers::pendingWorkOrders(*c).empty());
}

TEST_F(WorkOrderTest, TheDisketteCollectsRowsNumberedByTheFile) {
    // Written out of order on purpose for the check below: 12, 5, 7 must come back as 5, 7, 12.
    order(12, "100");
    order(5, "50");
    order(7, "1");
    EXPECT_EQ(transfers::pendingWorkOrders(*c), (std::vector<std::int64_t>{5, 7, 12}));
    // The target folder does not exist yet, so the file cannot be created. The order must stay
    // unmarked, or the later attempt in this test would get Already instead of Done.
    HandOver none = transfers::handWorkOrderToDiskette(*station, 5);
    EXPECT_EQ(transfers::notes(none),
              QStringList{"Prenos ni narejen. Datoteke za prenos ni mogoče ustvariti"});
    EXPECT_FALSE(marked(5));

    ASSERT_TRUE(QDir(dir.path()).mkpath("naprave/a"));
    for (std::int64_t n : {5, 12})
        EXPECT_EQ(transfers::handWorkOrderToDiskette(*station, n).status, HandOver::Done);
    // The repeat must leave the file alone as well: the eight rows expected below would otherwise
    // be twelve.
    EXPECT_EQ(transfers::handWorkOrderToDiskette(*station, 5).status, HandOver::Already);
    store::DbfTable file(diskette());
    EXPECT_EQ(file.layout()->size(), 9);
    // The ledger table calls this column sif_protikon. That is twelve characters, and a dBASE
    // field name holds at most ten.
    EXPECT_EQ(file.layout()->column(4).name, "sif_proti");
    // Numbering continues from what the file already holds: order 5 takes 1 to 4, and order 12
    // goes on with 5 to 8.
    EXPECT_EQ(rows(file, {"zap_st", "sif_nal", "sif_kon", "sif_proti", "debet", "kredit", "tekst"}),
              (std::vector<QString>{
                  "1|DN 5|6000|3100|50.00|0.00|DELOVNI NALOG ŠT. 5",
                  "2|DN 5|3100|6000|0.00|50.00|DELOVNI NALOG ŠT. 5",
                  "3|DN 5|7000|6300|50.00|0.00|DELOVNI NALOG ŠT. 5",
                  "4|DN 5|6300|7000|0.00|50.00|DELOVNI NALOG ŠT. 5",
                  "5|DN 12|6000|3100|100.00|0.00|DELOVNI NALOG ŠT. 12",
                  "6|DN 12|3100|6000|0.00|100.00|DELOVNI NALOG ŠT. 12",
                  "7|DN 12|7000|6300|100.00|0.00|DELOVNI NALOG ŠT. 12",
                  "8|DN 12|6300|7000|0.00|100.00|DELOVNI NALOG ŠT. 12",
              }));
    // Order 7 was left out of the loop, so it alone is still pending.
    EXPECT_EQ(transfers::pendingWorkOrders(*c), std::vector<std::int64_t>{7});
}

// Two stations hand the same work orders over at once, each onto the diskette and into the
// ledger: each order goes once, and the diskette's numbering has no gap or repeat.
TEST_F(WorkOrderTest, TwoStationsNeverHandOneOrderOverTwice) {
    ASSERT_TRUE(QDir(dir.path()).mkpath("naprave/a"));
    const int n = 10;
    for (int i = 1; i <= n; ++i)
        order(i, "1");
    std::atomic<int> done{0};
    // Every thread opens its own connection and Station, so the threads meet only in the stored
    // data, as separate workstations would.
    auto station2 = [&](bool toDiskette) {
        auto own = installation->connect(data());
        zop::testing::ExpectedPrompts none;
        Station other(*installation, data(), *own, none);
        for (int i = 1; i <= n; ++i) {
            HandOver h = toDiskette ? transfers::handWorkOrderToDiskette(other, i)
                                    : transfers::handWorkOrderToLedger(other, i);
            // A thread that comes second to an order gets another status, so the sum over all
            // threads counts successful hand-overs only.
            if (h.status == HandOver::Done) ++done;
        }
    };
    // Two threads compete for the diskette and a third for the ledger. All walk the orders from 1
    // upwards, which makes them collide on the same ones.
    std::thread a(station2, true), b(station2, true), d(station2, false);
    a.join();
    b.join();
    d.join();
    EXPECT_EQ(done.load(), n);
    store::DbfTable file(diskette());
    const std::vector<QString> numbers = rows(file, {"zap_st"});
    for (size_t i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(numbers[i], QString::number(i + 1));
    // How the orders split between the two routes varies from run to run, but the rows must add up
    // to 4 * 10 = 40.
    EXPECT_EQ(numbers.size() + rows(tables::promjt, {"debet"}).size(), size_t(4 * n));
}

// A diskette hand-over killed at a random moment, then the same orders handed over directly: each
// order's rows stand once, on the diskette or in the ledger, never in both.
TEST_F(WorkOrderTest, AKilledDisketteRunAndTheDirectRouteNeverBothSendAnOrder) {
    ASSERT_TRUE(QDir(dir.path()).mkpath("naprave/a"));
    const int n = 30;
    for (int i = 1; i <= n; ++i)
        order(i, "1");
    // The fixed seed repeats the same delays, though where the kill lands still depends on the
    // machine's speed.
    std::mt19937 random(20261230);
    for (int round = 0; round < 12; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child opens its own connection after the fork, since an SQLite connection must not
        // be carried into a child process. It starts at order 1 each round, and orders already
        // marked are turned down.
        if (child == 0) {
            auto own = installation->connect(data());
            zop::testing::ExpectedPrompts none;
            Station other(*installation, data(), *own, none);
            for (int i = 1; i <= n; ++i)
                transfers::handWorkOrderToDiskette(other, i);
            // Leaves without running destructors or exit handlers, so the child does not tear down
            // the fixture it shares with the parent.
            _exit(0);
        }
        usleep(useconds_t(std::uniform_int_distribution<int>(5000, 60000)(random)));
        kill(child, SIGKILL);
        // SIGKILL takes effect asynchronously. Waiting makes sure the child has stopped writing
        // and its locks are gone before the pending orders are read.
        waitpid(child, nullptr, 0);
        // The other route, at once, for the order the killed run was at: the first one unmarked.
        const std::vector<std::int64_t> left = transfers::pendingWorkOrders(*c);
        if (left.empty()) break;
        transfers::handWorkOrderToLedger(*station, left.front());
    }
    // Sends whatever no round got to. Orders already handed over add nothing.
    for (int i = 1; i <= n; ++i)
        transfers::handWorkOrderToLedger(*station, i);
    // Rows are counted per order over both destinations together, so it does not matter which
    // route an order took.
    std::map<QString, int> seen;
    store::DbfTable file(diskette());
    for (const QString& r : rows(file, {"sif_nal"}))
        ++seen[r];
    for (const QString& r : rows(tables::promjt, {"sif_nal"}))
        ++seen[r];
    for (int i = 1; i <= n; ++i) {
        EXPECT_TRUE(marked(i));
        // Fewer than 4 would mean that a kill lost part of an order, more than 4 that rows from a
        // killed run stayed on the diskette and the order went out again.
        EXPECT_EQ(seen[QStringLiteral("DN %1").arg(i)], 4) << i;
    }
}

} // namespace
} // namespace zop::books::test
