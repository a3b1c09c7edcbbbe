// Four stations on one installation take numbers and save receipts of ten lines with their articles'
// stock, while they are killed at random and started again. Afterwards the files must be sound,
// every save a station saw acknowledged must be there whole, no document in part, no number twice,
// and each article's stock must be the sum of the receipts' lines.
//
//   soak [--seconds N] [--folder DIR]     the run (20 s by default, in a fresh folder)
//   soak --station K FOLDER               one station, until it is killed
#include "books/numbers.h"
#include "core/error.h"
#include "store/ddl.h"
#include "store/installation.h"
#include "store/sqlite.h"
#include "store/sqlite_table.h"
#include "store/workspace_receipt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <random>
#include <set>
#include <sqlite3.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace zop;
using namespace zop::store;
using zop::store::test::Receipt;

namespace {

constexpr int stations = 4;
constexpr int articles = 40; // few, so that the stations meet on the same rows
// The query for documents in part in verify spells this number as a literal 10, so the two have to
// change together.
constexpr int linesPerReceipt = 10;
const QString dataFolder = QStringLiteral("2026");

// Pads the index to three digits, so 7 becomes A007. setUp inserts the codes for 0 to articles -
// 1, and a station draws from the same range.
QString articleCode(int i) {
    return QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0'));
}

// The file belongs to the station's number, not to its process: a restarted station goes on in the
// file of the one that was killed.
QString ackFile(const QString& folder, int station) {
    return QDir(folder).filePath(QStringLiteral("ack-%1.txt").arg(station));
}

void setUp(const QString& folder) {
    // SQLite creates a missing database file but not a missing directory, so both directories are
    // made before the first connection.
    QDir(folder).mkpath(QStringLiteral("common"));
    QDir(folder).mkpath(dataFolder);
    Installation inst(folder);
    {
        Connection codes(inst.sifranti(), Connection::Open::Create);
        createTable(codes, "main", tables::arti);
    }
    Connection c(inst.zop(dataFolder), Connection::Open::Create);
    for (const TableDef* t : {&tables::stev, &tables::prevpart, &tables::prevarti})
        createTable(c, "main", *t);
    // With the article file attached, one transaction covers the counter in the main file and the
    // articles in the other.
    c.attach(inst.sifranti(), "sifranti");
    Transaction tx(c);
    SqliteTable counters(c, tables::stev), items(c, tables::arti);
    Row counter = counters.blank({});
    // The same key is passed to takeNumber by the stations and looked up in stev by verify.
    counter.set(col::sif_tip, "PREV");
    counters.insert(counter);
    for (int i = 0; i < articles; ++i) {
        Row a = items.blank({});
        a.set(col::sif_ar, articleCode(i));
        a.set(col::naz_ar, QStringLiteral("Artikel %1").arg(i));
        items.insert(a);
    }
    tx.commit();
}

// Appended and synced only after the Save returned: what is here was acknowledged.
void acknowledge(int fd, std::int64_t number, const Decimal& quantity, const Decimal& total) {
    // The newline comes last and marks the line as complete. Number 17 with quantity 12.345 and
    // total 678.90 is written as 17 12.345 678.90.
    std::string line = std::to_string(number) + ' ' + quantity.toString(3) + ' ' + total.toString(2) + '\n';
    if (::write(fd, line.data(), line.size()) != ssize_t(line.size()) || ::fsync(fd) != 0) std::_Exit(3);
}

// Leaves only through _Exit, an exception or a kill. sqlite3_config is accepted only before SQLite
// is initialised, so it has to stay ahead of the first connection.
[[noreturn]] void station(int k, const QString& folder) {
    // SQLite's own account of an I/O failure (the system call and its path) goes to the run's output.
    sqlite3_config(
        SQLITE_CONFIG_LOG,
        +[](void*, int rc, const char* message) {
            // The low byte of an extended result code is its primary code: 539, a journal rolled
            // back after a kill, gives 27, which is SQLITE_NOTICE. Such recoveries are normal in
            // this run and are left out.
            if ((rc & 0xff) != SQLITE_NOTICE) std::fprintf(stderr, "sqlite %d: %s\n", rc, message);
        },
        nullptr);
    Installation inst(folder);
    auto c = inst.connect(dataFolder);
    // O_APPEND keeps what earlier processes of this station acknowledged.
    int fd = ::open(ackFile(folder, k).toLocal8Bit().constData(), O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd < 0) std::_Exit(3);
    // Seeding with the process id gives stations that run side by side, and restarted ones,
    // different sequences.
    std::mt19937 random(unsigned(::getpid()));
    auto pick = [&random](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    for (;;) {
        // The number is taken before the receipt is built, so a kill in between can leave a number
        // unused. verify therefore accepts gaps and objects only to duplicates and to numbers
        // above the counter.
        std::int64_t number = books::takeNumber(*c, "PREV");
        Receipt r(*c);
        r.header.append([&](Row& h) {
            h.set(col::sif_dok, Decimal(number));
            h.set(col::sif_pp, "DOB1");
        });
        // What the station expects to be stored, summed here from the lines it keeps and later
        // compared by verify with the sums in prevarti.
        Decimal quantity, total;
        // Runs eleven times: ten lines are kept and the eleventh is dropped.
        for (int i = 0; i <= linesPerReceipt; ++i) {
            auto line = r.ws.savepoint();
            // Scaled integers give quantities from 0.001 to 20.000 and prices from 1.00 to 99.99;
            // pick includes both ends.
            Decimal q = Decimal::fromScaled(pick(1, 20000), 3), p = Decimal::fromScaled(pick(100, 9999), 2);
            r.addLine(articleCode(pick(0, articles - 1)), q, p);
            // Leaves before the sums and before release, so the dropped line counts neither in the
            // acknowledgement nor in the receipt. If its rollback failed, the line count, the
            // totals or the stock would disagree in verify.
            if (i == linesPerReceipt) break; // one more line, closed without writing: rolled back
            quantity += r.lines[col::kolicina];
            total += r.lines[col::znesek];
            line.release();
        }
        // Taken after the extra line is gone, since verify compares the header's total with the
        // sum of the stored lines.
        r.header.set(col::znesek, r.lines.sum(col::znesek));
        // No save is expected to be refused, even with four stations on the same articles: a
        // refusal ends the station, and run counts that as a failure.
        SaveResult saved = r.save();
        if (!saved) {
            std::fprintf(stderr, "station %d: %s\n", k, qPrintable(saved.message()));
            std::_Exit(2);
        }
        // A kill between the save and this call leaves a stored document without an
        // acknowledgement. Stored documents may therefore outnumber acknowledged saves, but not
        // the other way round.
        acknowledge(fd, number, quantity, total);
    }
}

// The child replaces itself with a fresh image of the program, so no SQLite state of the parent is
// carried into a station.
pid_t start(const char* self, int k, const QString& folder) {
    pid_t pid = ::fork();
    if (pid == 0) {
        std::string n = std::to_string(k), f = folder.toStdString();
        ::execl(self, self, "--station", n.c_str(), f.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl failed; without it the child would return into run and act as a
        // second parent.
        std::_Exit(4);
    }
    return pid;
}

struct Ack {
    Decimal quantity, total;
};

// Whole lines only: a station killed while writing one had not yet seen its save acknowledged.
std::map<std::int64_t, Ack> acknowledged(const QString& folder, int& duplicates) {
    std::map<std::int64_t, Ack> out;
    for (int k = 0; k < stations; ++k) {
        QFile f(ackFile(folder, k));
        // A station killed before it first opened its file has left none, and there is nothing to
        // hold it to.
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QList<QByteArray> lines = f.readAll().split('\n');
        // Text that ends in a newline splits into its lines and one empty part, so two whole lines
        // give three parts and the loop visits two.
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) { // the part after the last newline is cut
            QList<QByteArray> w = lines[i].split(' ');
            std::int64_t n = w.value(0).toLongLong();
            // The map is shared by the files of all stations, so a number given to two different
            // stations is caught as well as one given twice to the same station.
            if (out.count(n)) ++duplicates;
            out[n] = {Decimal::mustParse(w.value(1).toStdString()),
                      Decimal::mustParse(w.value(2).toStdString())};
        }
    }
    return out;
}

// Returns the first column of each row. The fault queries in verify build a finished message in
// that column, so an empty list means no fault.
QStringList rowsOf(Connection& c, const char* sql) {
    QStringList out;
    Statement st = c.prepare(sql);
    while (st.step())
        out << st.text(0);
    return out;
}

// Runs once no station is left alive. Journals left by the last kills are rolled back by SQLite
// when the files are read here, so recovery is part of what is checked.
int verify(const QString& folder, int kills) {
    Installation inst(folder);
    auto c = inst.connect(dataFolder);
    QStringList faults;
    // A sound file answers with the single row ok; other text or further rows count as a fault.
    for (const char* check : {"PRAGMA main.integrity_check", "PRAGMA sifranti.integrity_check"})
        if (rowsOf(*c, check) != QStringList{"ok"}) faults << QStringLiteral("%1 fails").arg(check);

    int duplicates = 0;
    auto acks = acknowledged(folder, duplicates);
    if (duplicates) faults << QStringLiteral("%1 numbers acknowledged twice").arg(duplicates);
    faults << rowsOf(*c, "SELECT 'number ' || sif_dok || ' given ' || count(*) || ' times' FROM prevpart "
                         "GROUP BY sif_dok HAVING count(*) > 1");
    // With no documents max gives NULL, the comparison is not true and no row comes back.
    faults << rowsOf(*c, "SELECT 'number ' || m || ' above the counter' FROM (SELECT max(sif_dok) m FROM "
                         "prevpart) WHERE m > (SELECT sif_dok FROM stev WHERE sif_tip = 'PREV')");
    // No document in part: ten lines under every header, each line under a header, totals agreeing.
    faults << rowsOf(*c, "SELECT 'document ' || h.sif_dok || ' in part' FROM prevpart h LEFT JOIN prevarti l "
                         "ON l.sif_dok = h.sif_dok GROUP BY h.rowid HAVING count(l.rowid) <> 10 "
                         "OR h.znesek <> coalesce(sum(l.znesek), 0)");
    // The query above starts from the headers and cannot see a line that has none, so such lines
    // are looked for separately.
    faults << rowsOf(*c,
                     "SELECT 'line ' || rowid || ' without its document' FROM prevarti WHERE sif_dok NOT IN "
                     "(SELECT sif_dok FROM prevpart)");
    // Every acknowledged save is there whole.
    Statement doc = c->prepare("SELECT count(*), coalesce(sum(l.kolicina), 0), coalesce(sum(l.znesek), 0) "
                               "FROM prevarti l WHERE l.sif_dok = ?1");
    for (const auto& [n, ack] : acks) {
        doc.bind(1, n);
        // An aggregate without GROUP BY yields exactly one row, even for a document that is
        // absent; its count is then 0 and the comparison below reports it.
        doc.step();
        // Amounts are stored as scaled integers, so the sums are exact: 12345 at three decimals is
        // 12.345.
        if (doc.integer(0) != linesPerReceipt || Decimal::fromStored(doc.integer(1), 3) != ack.quantity ||
            Decimal::fromStored(doc.integer(2), 2) != ack.total)
            faults << QStringLiteral("acknowledged document %1 is not there whole").arg(n);
        // SQLite refuses to bind a statement that has been stepped and not reset.
        doc.reset();
    }
    // The live stock is the sum of the lines, and the average price follows it.
    faults << rowsOf(*c, "SELECT 'article ' || a.sif_ar || ' holds ' || a.sta_ar || ' of ' || "
                         "coalesce(s.q, 0) FROM sifranti.arti a LEFT JOIN (SELECT sif_ar, sum(kolicina) q, "
                         "sum(znesek) v FROM prevarti GROUP BY sif_ar) s USING (sif_ar) "
                         "WHERE a.sta_ar <> coalesce(s.q, 0) OR a.sta_nab <> coalesce(s.q, 0) "
                         "OR a.vre_nab <> coalesce(s.v, 0)");
    // Value divided by quantity, rounded to two decimals: 10.00 over 3.000 must give 3.33.
    // Articles with a quantity of zero are skipped, as they have nothing to divide by.
    SqliteTable items(*c, tables::arti);
    for (const Row& a : items.select({}))
        if (!a[col::sta_nab].isZero() && a[col::povcena_ar] != (a[col::vre_nab] / a[col::sta_nab]).rounded(2))
            faults << QStringLiteral("article %1: average price %2")
                          .arg(a[col::sif_ar])
                          .arg(QString::fromStdString(a[col::povcena_ar].toString()));

    std::int64_t documents = std::stoll(rowsOf(*c, "SELECT count(*) FROM prevpart").value(0).toStdString());
    std::printf("soak: %d kills, %zu saves acknowledged, %lld documents stored\n", kills, acks.size(),
                static_cast<long long>(documents));
    // Without this a run in which no station ever saved would pass, because the checks above find
    // nothing to object to in empty tables.
    if (acks.empty()) faults << QStringLiteral("no save was acknowledged");
    for (const QString& f : faults)
        std::printf("FAULT: %s\n", qPrintable(f));
    std::printf("%s\n", faults.isEmpty() ? "1 passed, 0 failed" : "0 passed, 1 failed");
    return faults.isEmpty() ? 0 : 1;
}

int run(const char* self, int seconds, QString folder) {
    // Removes its directory when run returns, after verify is done. A folder given by the caller
    // stays for inspection.
    QTemporaryDir temporary;
    if (folder.isEmpty()) folder = temporary.path();
    setUp(folder);
    pid_t pids[stations];
    for (int k = 0; k < stations; ++k)
        pids[k] = start(self, k, folder);
    std::mt19937 random(std::random_device{}());
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int kills = 0, failed = 0;
    while (std::chrono::steady_clock::now() < until && !failed) {
        // The uneven pause lets the kills fall at different points of a station's start, its
        // building of a receipt and its save.
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(5, 250)(random)));
        for (int k = 0; k < stations; ++k) { // a station that ended by itself has failed
            int status = 0;
            if (::waitpid(pids[k], &status, WNOHANG) == pids[k]) {
                // The status is the raw value from waitpid, so on Linux exit code 2 is printed as
                // 512.
                std::printf("FAULT: station %d ended by itself (status %d)\n", k, status);
                // The process has been reaped. Zero makes the clean-up loop pass over it; kill
                // with pid 0 would signal the whole process group.
                pids[k] = 0;
                ++failed;
            }
        }
        if (failed) break;
        // The blocking waitpid after the kill makes sure the old process is gone, with its locks
        // and its open acknowledgement file, before its successor starts.
        int k = std::uniform_int_distribution<int>(0, stations - 1)(random);
        ::kill(pids[k], SIGKILL);
        ::waitpid(pids[k], nullptr, 0);
        ++kills;
        pids[k] = start(self, k, folder);
    }
    // Also needed on success: verify must not read while stations still write.
    for (pid_t pid : pids) {
        if (pid <= 0) continue;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    if (failed) {
        std::printf("0 passed, 1 failed\n");
        return 1;
    }
    return verify(folder, kills);
}

} // namespace

int main(int argc, char** argv) {
    try {
        // station does not return, so the option parsing below is reached only by the parent.
        if (argc == 4 && std::string(argv[1]) == "--station")
            station(std::atoi(argv[2]), QString::fromLocal8Bit(argv[3]));
        int seconds = 20;
        QString folder;
        // Options are read in pairs; an unknown one is skipped with its value, and a last one
        // without a value is ignored.
        for (int i = 1; i + 1 < argc; i += 2) {
            std::string a = argv[i];
            if (a == "--seconds") seconds = std::atoi(argv[i + 1]);
            if (a == "--folder") folder = QString::fromLocal8Bit(argv[i + 1]);
        }
        // The link names the running program itself, whatever the current directory is, and still
        // does so in the forked child.
        return run("/proc/self/exe", seconds, folder);
    } catch (const Error& e) {
        // An Error thrown inside a station ends here too, and run sees the exit as a station that
        // ended by itself.
        std::fprintf(stderr, "%s (%s)\n", qPrintable(e.message()), qPrintable(e.attempted()));
        return 2;
    }
}
