// The firm's soak: eight stations on one installation of the sample firm enter receipts and
// delivery notes, edit and delete them, sell at the till, deposit cash, close the day and hand it
// to the VAT register, while they are killed at random and started again; with --disk-full their
// files may grow only a little for a while, so that saves fail part-way. Afterwards every file
// must be sound and every acknowledged save there whole.
//
//   soak [--seconds N | --kills N] [--disk-full] [--folder DIR]
//   soak --station K FOLDER               one station, until it is killed
#include "books/sample/sample.h"
#include "books/setup/installation.h"
#include "core/error.h"
#include "soak/acks.h"
#include "soak/checks.h"
#include "soak/clerk.h"
#include "soak/watch.h"
#include "store/installation.h"
#include "store/sqlite.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace zop;
using namespace zop::soak;
using Clock = std::chrono::steady_clock;

namespace {

[[noreturn]] void station(int k, const QString& folder) {
    // SQLite's own account of an I/O failure (the system call and its path) goes to the run's output.
    sqlite3_config(
        SQLITE_CONFIG_LOG,
        +[](void*, int rc, const char* message) {
            if ((rc & 0xff) != SQLITE_NOTICE) std::fprintf(stderr, "sqlite %d: %s\n", rc, message);
        },
        nullptr);
    Beats beats(folder);
    std::unique_ptr<Clerk> clerk;
    for (;;) {
        bool ok = false;
        try {
            if (!clerk) clerk = std::make_unique<Clerk>(k, folder);
            ok = clerk->act();
        } catch (const Error& e) { // the store could not even be opened: a full disk's hot journal
            std::fprintf(stderr, "station %d: %s\n", k, qPrintable(e.message()));
            clerk.reset();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        beats.beat(k, ok);
    }
}

// With a limit, the files the station writes may not grow past it, and writing past it fails
// with EFBIG instead of ending the process.
pid_t start(int k, const QString& folder, rlim_t limit) {
    pid_t pid = ::fork();
    if (pid == 0) {
        if (limit) {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit l{limit, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &l);
        }
        std::string n = std::to_string(k), f = folder.toStdString();
        ::execl("/proc/self/exe", "soak", "--station", n.c_str(), f.c_str(), static_cast<char*>(nullptr));
        std::_Exit(4);
    }
    return pid;
}

void setUp(const QString& folder) {
    books::setup::Options fresh;
    fresh.year = books::sample::defaultDataFolder();
    fresh.report = [](const QString&) {};
    books::setup::createInstallation(folder, fresh);
    store::Installation installation(folder);
    books::sample::addSample(installation, fresh.year, 3000);
}

struct Run {
    int seconds = 30;
    int kills = 0; // when given, the run goes on until that many
    bool diskFull = false;
    QString folder;
};

int run(Run r) {
    QTemporaryDir temporary;
    if (r.folder.isEmpty()) r.folder = temporary.path();
    setUp(r.folder);
    QStringList faults;
    Baseline base;
    {
        auto c = store::Installation(r.folder).connect(dataFolderOf(r.folder));
        for (const QString& f : stockAgainstRebuild(*c))
            faults << QStringLiteral("the sample firm: ") + f;
        base = baselineOf(*c);
    }
    const auto began = Clock::now();
    Watch watch(r.folder);
    std::mt19937 random(std::random_device{}());
    auto pick = [&random](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    // The year's database, or the code lists, smaller: then the year's database may not even be
    // rewritten past that size, and a save fails in whichever file it reaches there first.
    const QStringList grown = {QDir(dataFolderOf(r.folder)).filePath(QStringLiteral("zop.dbc")),
                               QDir(r.folder).filePath(QStringLiteral("common/sifranti.dbc"))};
    rlim_t limit = 0;
    auto startAll = [&] {
        for (int k = 0; k < stations; ++k)
            watch.started(k, start(k, r.folder, limit));
    };
    startAll();
    int kills = 0, phases = 0;
    std::int64_t failedWhileFull = 0, failuresBefore = 0, savedAfterFull = 0, savedBefore = 0;
    auto phaseBegan = Clock::now();
    auto done = [&] {
        if (r.kills) return kills >= r.kills;
        return Clock::now() - began >= std::chrono::seconds(r.seconds);
    };
    while (!done() && faults.isEmpty()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pick(5, 150)));
        faults << watch.check();
        if (r.diskFull && Clock::now() - phaseBegan > std::chrono::seconds(3)) {
            // The disk fills and is freed again in turns: every station starts anew under the limit
            // of the moment, a little above what one database holds now, or without one.
            if (limit) failedWhileFull += watch.failures() - failuresBefore;
            if (!limit && phases) savedAfterFull += watch.actions() - watch.failures() - savedBefore;
            kills += watch.stopAll();
            limit = limit ? 0 : rlim_t(QFileInfo(grown[(phases / 2) % 2]).size() + pick(0, 64 * 1024));
            failuresBefore = watch.failures();
            savedBefore = watch.actions() - watch.failures();
            ++phases;
            startAll();
            phaseBegan = Clock::now();
            continue;
        }
        if (const int k = pick(0, stations - 1); watch.kill(k)) {
            ++kills;
            watch.started(k, start(k, r.folder, limit));
        }
    }
    if (limit) failedWhileFull += watch.failures() - failuresBefore;
    if (!limit && phases) savedAfterFull += watch.actions() - watch.failures() - savedBefore;
    watch.stopAll();
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();

    QStringList logs;
    for (int k = 0; k < stations; ++k)
        logs << logPath(r.folder, k);
    const Logs read = readLogs(logs);
    Figures figures;
    {
        auto c = store::Installation(r.folder).connect(dataFolderOf(r.folder));
        faults << check(*c, read, base, figures);
    }
    if (r.diskFull && failedWhileFull == 0) faults << QStringLiteral("the full disk failed no save");
    if (r.diskFull && savedAfterFull == 0)
        faults << QStringLiteral("no station went on once the disk was freed");
    std::printf(
        "soak: %d stations, %d kills, %.0f s, %lld saves acknowledged, %lld reported failed, %lld cut "
        "by a kill, %lld actions%s\n",
        stations, kills, seconds, static_cast<long long>(figures.acknowledged),
        static_cast<long long>(figures.failed), static_cast<long long>(figures.unknown),
        static_cast<long long>(watch.actions()),
        r.diskFull ? qPrintable(QStringLiteral(", %1 full-disk phases, %2 failures in them")
                                    .arg(phases / 2 + phases % 2)
                                    .arg(failedWhileFull))
                   : "");
    for (const QString& f : faults)
        std::printf("FAULT: %s\n", qPrintable(f));
    std::printf("%s\n", faults.isEmpty() ? "1 passed, 0 failed" : "0 passed, 1 failed");
    return faults.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 4 && std::string(argv[1]) == "--station")
            station(std::atoi(argv[2]), QString::fromLocal8Bit(argv[3]));
        Run r;
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            const bool more = i + 1 < argc;
            if (a == "--seconds" && more)
                r.seconds = std::atoi(argv[++i]);
            else if (a == "--kills" && more)
                r.kills = std::atoi(argv[++i]);
            else if (a == "--folder" && more)
                r.folder = QString::fromLocal8Bit(argv[++i]);
            else if (a == "--disk-full")
                r.diskFull = true;
            else {
                std::fprintf(stderr, "soak [--seconds N | --kills N] [--disk-full] [--folder DIR]\n");
                return 2;
            }
        }
        return run(r);
    } catch (const Error& e) {
        std::fprintf(stderr, "%s (%s)\n", qPrintable(e.message()), qPrintable(e.attempted()));
        return 2;
    }
}
