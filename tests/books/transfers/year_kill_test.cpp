// A year transfer killed at random moments leaves the old year or the new one, never a mix: the
// documents, the opening balance, the counters, the business year, the book of issued invoices and
// knjigair.dbf all together, once the next start has finished what the kill left.
// ZOP_YEAR_KILLS=300 for a long run.
#include "books/numbers.h"
#include "books/sample/sample.h"
#include "books/setup/installation.h"
#include "books/transfers/pending_renames.h"
#include "dbf/table.h"
#include "store/installation.h"
#include "store/sqlite.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zop::books::transfers {
namespace {

const QString year = QStringLiteral("2026");

// The target must be new, since QFile::copy refuses to overwrite. A failed assertion leaves only
// the current level of the recursion, but the test is still marked as failed.
void copyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    const QDir source(from);
    for (const QFileInfo& f : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(f.fileName());
        if (f.isDir())
            copyTree(f.filePath(), target);
        else
            ASSERT_TRUE(QFile::copy(f.filePath(), target)) << target.toStdString();
    }
}

// What the year is, as the next start finds it.
std::string state(const QString& folder) {
    // Opens the folder as a fresh start would, and finishes waiting renames before reading
    // anything. Without that, a transfer killed just after its commit would show the new database
    // beside the old knjigair.dbf.
    store::Installation installation(folder);
    auto c = installation.connect(folder + '/' + year);
    finishRenames(*c);
    std::string out;
    // Columns are joined by commas and rows ended by newlines, so the whole year becomes one
    // string that can be compared at once.
    auto add = [&](const char* sql) {
        store::Statement st = c->prepare(sql);
        while (st.step())
            for (int i = 0; i < st.columnCount(); ++i)
                out += st.text(i).toStdString() + (i + 1 < st.columnCount() ? "," : "\n");
    };
    for (const char* t : {"dobapart", "dobaarti", "racu", "prevpart", "prevarti", "malodnev", "invearti",
                          "revearti", "konsarti", "prejarti"})
        add((std::string("SELECT '") + t + "', count(*) FROM " + t).c_str());
    // On an empty table total() gives 0.0 where sum() would give NULL, so there is a number to
    // compare in either case.
    add("SELECT count(*), total(kolicina), total(znesek), total(marza) FROM zacearti");
    // The inner ORDER BY keeps the counters in a steady order, so equal contents give equal text.
    add("SELECT group_concat(sif_tip || '=' || sif_dok) FROM (SELECT * FROM stev ORDER BY sif_tip)");
    add("SELECT 'knjiga izdanih', count(*) FROM ulb.knjigair");
    out += "leto " + std::to_string(businessYear(*c)) + "\n";
    dbf::Table book = dbf::Table::open(folder + '/' + year + "/knjigair.dbf");
    // The first record's memo is read along with the count, as in "knjigair 3 račun 1", so a table
    // parted from its memo texts would show up too.
    out += "knjigair " + std::to_string(book.recordCount());
    if (book.recordCount()) out += " " + std::get<QString>(book.read(1).value(1)).toStdString();
    return out;
}

// Runs the transfer in a program of its own, so that it can be killed without harm to the test.
// With dieAt 0 the argument list ends early and the runner goes through to the end.
pid_t start(const QString& folder, int dieAt = 0) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const std::string step = std::to_string(dieAt);
        ::execl(ZOP_YEAR_RUNNER, ZOP_YEAR_RUNNER, folder.toLocal8Bit().constData(),
                year.toLocal8Bit().constData(), dieAt ? step.c_str() : nullptr, static_cast<char*>(nullptr));
        // Reached only if execl fails. Code 4 is none of the runner's own codes, and _Exit keeps
        // the child from carrying on with the tests.
        std::_Exit(4);
    }
    return pid;
}

// Returns the raw wait status, which is 0 only for a normal exit with code 0. A killed process
// gives something else.
int finish(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

TEST(YearTransferKilled, LeavesTheOldYearOrTheNewOne) {
    QTemporaryDir dir;
    const QString base = dir.filePath("base");
    setup::Options o;
    o.year = year;
    o.report = [](const QString&) {};
    setup::createInstallation(base, o);
    store::Installation installation(base);
    sample::addSample(installation, year, 20000);
    {
        // The block closes the connection before the folder is read and copied.
        auto c = installation.connect(base + '/' + year);
        c->exec("INSERT INTO ulb.knjigair (sif_dok, zap_st) VALUES (1, 1), (2, 2)");
    }
    {
        dbf::Table book = dbf::Table::create(base + '/' + year + "/knjigair.dbf",
                                             {{"SIF_DOK", 'N', 10, 0}, {"OPOMBE", 'M', 10, 0}});
        for (int i = 1; i <= 3; ++i) {
            dbf::Record r = book.blank();
            r.set(0, Decimal(i));
            r.set(1, QStringLiteral("račun %1").arg(i));
            book.append(r);
        }
    }
    const std::string before = state(base);

    const QString whole = dir.filePath("whole");
    // An uninterrupted run on a copy supplies both the expected new year and the time the kills
    // are spread over.
    copyTree(base, whole);
    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(finish(start(whole)), 0);
    // In microseconds, as the sleep below needs it. Starting the process is included.
    const qint64 took = timer.nsecsElapsed() / 1000;
    const std::string after = state(whole);
    // If the two states were equal, every later check would pass without proving anything. The
    // next lines make sure that both books really differ between them.
    ASSERT_NE(before, after);
    ASSERT_NE(after.find("knjigair 0"), std::string::npos);
    ASSERT_NE(after.find("knjiga izdanih,0"), std::string::npos);
    ASSERT_NE(before.find("knjiga izdanih,2"), std::string::npos);

    // At each step the transfer reports: before its transaction, inside it, and just after the
    // commit, where knjigair.dbf waits aside for the next start.
    for (int step = 1; step <= 4; ++step) {
        const QString folder = dir.filePath(QStringLiteral("step%1").arg(step));
        copyTree(base, folder);
        // The wait status is not looked at, because the runner is meant to die here; the state
        // left in the folder is what counts.
        finish(start(folder, step));
        EXPECT_EQ(state(folder), step < 4 ? before : after) << "stopped at step " << step;
    }

    // An unset variable, or one that is not a positive number, falls back to 16 runs.
    const int runs = qEnvironmentVariableIntValue("ZOP_YEAR_KILLS") > 0
                         ? qEnvironmentVariableIntValue("ZOP_YEAR_KILLS")
                         : 16;
    std::mt19937 random(std::random_device{}());
    // Half the kills anywhere, half near the end, where the commit and the renames are.
    std::uniform_int_distribution<qint64> anywhere(0, took * 11 / 10), late(took * 7 / 10, took);
    int old = 0, fresh = 0;
    for (int i = 0; i < runs; ++i) {
        const QString folder = dir.filePath(QStringLiteral("run%1").arg(i));
        copyTree(base, folder);
        const pid_t pid = start(folder);
        // If the full run took 200 ms, odd runs are killed between 140 and 200 ms and even ones
        // between 0 and 220 ms, so some may finish first. Killing is still sound then: the pid
        // stays reserved until finish() collects it.
        std::this_thread::sleep_for(std::chrono::microseconds(i % 2 ? late(random) : anywhere(random)));
        ::kill(pid, SIGKILL);
        // The process must be gone before state() opens the same folder.
        finish(pid);
        const std::string now = state(folder);
        EXPECT_TRUE(now == before || now == after) << "run " << i << ":\n" << now;
        (now == before ? old : fresh)++;
        QDir(folder).removeRecursively();
    }
    std::printf("%d runs killed: %d left the old year, %d the new one\n", runs, old, fresh);
}

} // namespace
} // namespace zop::books::transfers
