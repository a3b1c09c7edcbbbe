// Invoices handed over to the general ledger by file: the transfer files as an outside reader
// finds them, and a run killed at any moment never leaving rows to be sent twice.
#include "books/transfers/ledger.h"
#include "books/transfers/ledger_by_file.h"
#include "books/transfers/ledger_files.h"
#include "core/error.h"
#include "invoices.h"
#include "store/dbf_table.h"
#include "store/sqlite.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <functional>
#include <optional>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace zop::books::test {
namespace {

using transfers::HandOver;

// Every row of a transfer file as python3-dbfread reads it, columns joined by '|'.
QStringList readBack(const QString& path) {
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import sys, dbfread\n"
                             "t = dbfread.DBF(sys.argv[1], encoding='cp1250', lowernames=True)\n"
                             "print(','.join(t.field_names))\n"
                             "def v(x):\n"
                             "    if x is None: return ''\n"
                             "    if isinstance(x, float): return '%.2f' % x\n"
                             "    return x.isoformat() if hasattr(x, 'isoformat') else str(x)\n"
                             "for r in t: print('|'.join(v(x) for x in r.values()))\n"),
              path});
    EXPECT_TRUE(py.waitForFinished(30000));
    EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    return QString::fromUtf8(py.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

class LedgerByFileTest : public InvoiceTest {
protected:
    QString outbox() const { return dir.path() + "/izhod"; }
    QStringList files() const { return transfers::transferFiles(outbox()); }
    HandOver transfer(std::int64_t n) { return transfers::handToTransferFiles(*station, n, outbox()); }
    std::int64_t records(int file) {
        if (!QFile::exists(files()[file])) return 0;
        return store::DbfTable(files()[file]).records();
    }
};

// The files carry, value for value, what the direct hand-over writes into the ledger's tables.
TEST_F(LedgerByFileTest, TheFilesHoldTheDirectHandOversRows) {
    invoice(57, "K1", "T30",
            {{{"S", "2", "100", "10", "1", "19"}, {"U", "1", "50", "0", "2", "8"}},
             {{"S", "3", "20", "0", "BREZ", "0"}}});
    invoice(58, "K2", "", {{{"S", "1", "100", "0", "BREZ", "0"}, {"U", "1", "-100", "0", "BREZ", "0"}}});
    invoice(59, "K2", "", {});
    for (std::int64_t n : {57, 58})
        EXPECT_EQ(transfer(n).status, HandOver::Done);
    EXPECT_EQ(transfer(59).status, HandOver::NoLines);
    EXPECT_FALSE(marked(59, "prenos_jt"));
    EXPECT_EQ(transfer(57).status, HandOver::Already);

    c->exec("UPDATE racu SET prenos_jt = 0");
    for (std::int64_t n : {57, 58})
        transfers::handToLedger(*station, n);
    const QStringList saColumns{"zap_st",       "sif_nal", "datum_nal", "datum_dur", "datum_val", "sif_kon",
                                "sif_protikon", "debet",   "kredit",    "tekst",     "veznidok",  "sif_pp"};
    const QStringList jtColumns{"zap_st", "sif_nal", "datum_nal", "sif_kon", "sif_protikon",
                                "debet",  "kredit",  "tekst",     "veznidok"};
    QStringList sa = readBack(files()[0]), jt = readBack(files()[1]);
    ASSERT_FALSE(sa.isEmpty());
    ASSERT_FALSE(jt.isEmpty());
    EXPECT_EQ(sa.takeFirst(), "zap_st,sif_nal,datum_nal,datum_dur,datum_val,sif_kon,sif_proti,debet,kredit,"
                              "tekst,veznidok,sif_pp");
    EXPECT_EQ(jt.takeFirst(), "zap_st,sif_nal,datum_nal,sif_kon,sif_proti,debet,kredit,tekst,veznidok");
    auto direct = [&](const TableDef& def, const QStringList& columns) {
        QStringList out;
        for (const QString& r : rows(def, columns))
            out << r;
        return out;
    };
    EXPECT_EQ(sa, direct(tables::promsa, saColumns));
    EXPECT_EQ(jt, direct(tables::promjt, jtColumns));
    EXPECT_EQ(sa.size(), 1);     // 58 comes to 0: no open item
    EXPECT_EQ(jt.size(), 5 + 2); // yet its two credit rows
}

TEST_F(LedgerByFileTest, AFolderThatCannotBeMadeMarksNothing) {
    invoice(7, "K1", "", {{{"S", "1", "10", "0", "BREZ", "0"}}});
    QFile blocker(outbox());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(transfers::notes(transfer(7)),
              QStringList{"Prenos ni narejen. Datoteke za prenos ni mogoče ustvariti"});
    EXPECT_FALSE(marked(7, "prenos_jt"));
}

// A write that fails after its rows went into the files takes them out again.
TEST_F(LedgerByFileTest, AFailedWriteLeavesNoRows) {
    invoice(5, "K1", "", {{{"S", "1", "5", "0", "BREZ", "0"}}});
    invoice(6, "K1", "", {{{"S", "1", "6", "0", "BREZ", "0"}}});
    EXPECT_EQ(transfer(5).status, HandOver::Done);
    // The commit is refused by a check that runs at its end.
    c->exec("PRAGMA foreign_keys = ON");
    c->exec("CREATE TEMP TABLE parent (id INTEGER PRIMARY KEY)");
    c->exec("CREATE TEMP TABLE guard (x INTEGER REFERENCES parent(id) DEFERRABLE INITIALLY DEFERRED)");
    c->exec("CREATE TEMP TRIGGER fail AFTER UPDATE ON racu WHEN NEW.sif_dok = 6 "
            "BEGIN INSERT INTO guard VALUES (1); END");
    EXPECT_THROW(transfer(6), Error);
    EXPECT_FALSE(marked(6, "prenos_jt"));
    EXPECT_EQ(records(0), 1);
    EXPECT_EQ(records(1), 2);
    EXPECT_EQ(readBack(files()[1]).size(), 1 + 2) << "an outside reader finds the file whole";
    EXPECT_FALSE(QFileInfo::exists(outbox() + "/.prenossa.dbf.odprto"));
    c->exec("DROP TRIGGER fail");
    EXPECT_EQ(transfer(6).status, HandOver::Done);
    EXPECT_EQ(records(1), 4);
}

// Stations killed at random moments while handing invoices over: once the next run has settled
// what they left, every marked invoice has its rows in the files once, and no other has any.
TEST_F(LedgerByFileTest, AKilledRunNeverLeavesRowsToBeSentTwice) {
    const int n = 40;
    for (int i = 1; i <= n; ++i)
        invoice(i, "K1", "", {{{"S", "1", QByteArray::number(i).constData(), "0", "BREZ", "0"}}});
    invoice(n + 1, "K1", "", {{{"S", "1", "1", "0", "BREZ", "0"}}});
    std::mt19937 random(20261229);
    for (int round = 0; round < 20; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto own = installation->connect(data());
            zop::testing::ExpectedPrompts none;
            Station other(*installation, data(), *own, none);
            for (int i = 1; i <= n; ++i)
                transfers::handToTransferFiles(other, i, outbox());
            _exit(0);
        }
        usleep(useconds_t(std::uniform_int_distribution<int>(5000, 80000)(random)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    EXPECT_EQ(transfer(n + 1).status, HandOver::Done); // settles what the last one left
    std::map<QString, int> seen;
    store::DbfTable jt(files()[1]);
    for (const QString& r : rows(jt, {"sif_nal"}))
        ++seen[r];
    int marks = 0;
    for (int i = 1; i <= n + 1; ++i) {
        const bool on = marked(i, "prenos_jt");
        marks += on;
        EXPECT_EQ(seen[QStringLiteral("R %1").arg(i)], on ? 2 : 0) << i;
    }
    EXPECT_GT(marks, 1);
    EXPECT_EQ(store::DbfTable(files()[0]).records(), marks);
}

// The records a DBF file's header counts, read as bytes: a writer's lock on the file is no matter.
std::uint32_t recordsOnDisk(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray head = f.read(8);
    if (head.size() < 8) return 0;
    return std::uint8_t(head[4]) | std::uint8_t(head[5]) << 8 | std::uint8_t(head[6]) << 16 |
           std::uint32_t(std::uint8_t(head[7])) << 24;
}

// Each hand-over that writes files, killed while its commit waits for another station's read:
// its rows are in the files already and its flag is not stored. Started again, the invoice goes
// over once, and its rows stand in the files once.
TEST_F(LedgerByFileTest, AHandOverKilledWhileItsCommitWaitsLeavesItsRowsOnce) {
    struct Route {
        const char* what;
        std::function<HandOver(const Station&)> run;
        QString openItems, postings;
    };
    const QString ledger = dir.path() + "/jt/";
    const Route routes[] = {
        {"the ledger's folder, free files",
         [](const Station& s) { return transfers::handToLedgerFiles(s, 5); }, ledger + "promsa.dbf",
         ledger + "promjt.dbf"},
        {"the ledger's folder, its own files",
         [](const Station& s) { return transfers::handToLedgerFiles(s, 5); }, ledger + "promsa.dbf",
         ledger + "promjt.dbf"},
        {"transfer files",
         [this](const Station& s) { return transfers::handToTransferFiles(s, 5, outbox()); }, files()[0],
         files()[1]},
    };
    setting("pot_jt", QStringLiteral("jt"));
    invoice(5, "K1", "", {{{"S", "1", "5", "0", "BREZ", "0"}}});
    for (const Route& route : routes) {
        SCOPED_TRACE(route.what);
        c->exec("UPDATE racu SET prenos_jt = 0");
        for (const QString& f : {route.openItems, route.postings})
            QFile::remove(f);
        const bool own = QByteArray(route.what).contains("own");
        setting("prenosa_jt", own);
        if (own) {
            store::createFreeTable(route.openItems, tables::prenossa);
            store::createFreeTable(route.postings, tables::prenosjt);
        }
        auto reader = installation->connect(data());
        std::optional<store::ReadTransaction> read(std::in_place, *reader);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto own = installation->connect(data());
            zop::testing::ExpectedPrompts none;
            Station other(*installation, data(), *own, none);
            route.run(other);
            _exit(0);
        }
        for (int waited = 0; recordsOnDisk(route.postings) < 2 && waited < 2000; ++waited)
            usleep(10000);
        EXPECT_EQ(recordsOnDisk(route.postings), 2u) << "the rows are written before the commit";
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        read.reset();
        EXPECT_FALSE(marked(5, "prenos_jt"));

        EXPECT_EQ(route.run(*station).status, HandOver::Done);
        EXPECT_TRUE(marked(5, "prenos_jt"));
        EXPECT_EQ(store::DbfTable(route.openItems).records(), 1);
        EXPECT_EQ(store::DbfTable(route.postings).records(), 2);
    }
}

} // namespace
} // namespace zop::books::test
