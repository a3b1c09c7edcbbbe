/*
 * Keeps a count of actions and failures for each station in a file mapped into memory by the
 * stations and by the process that runs them. Stations add to the counts through beat; the watch
 * compares them with what it last saw to tell a working station from a hanging one. The counts
 * live in the file, so they outlast a killed station and go on growing under its successor. The
 * watch has to exist before the first station starts, since it creates the file, and check has to
 * run often, because kill judges by what check last recorded.
 */
#include "soak/watch.h"

#include <QDir>
#include <QFile>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zop::soak {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto stall = std::chrono::seconds(5);       // still, while it holds no lock
constexpr auto hardStall = std::chrono::seconds(60);  // still, whatever is held
constexpr auto busy = std::chrono::milliseconds(150); // since a station was last seen doing something

QString beatsPath(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("beats"));
}

} // namespace

struct Beats::Slot {
    // Both start at 0, as ftruncate fills the new file with zero bytes.
    std::atomic<std::int64_t> actions, failures;
};

Beats::Beats(const QString& folder, bool create) {
    const size_t size = sizeof(Slot) * stations;
    int fd =
        ::open(beatsPath(folder).toLocal8Bit().constData(), O_RDWR | (create ? O_CREAT | O_TRUNC : 0), 0644);
    if (fd < 0 || (create && ::ftruncate(fd, off_t(size)) != 0)) std::_Exit(5);
    // MAP_SHARED lets the other processes see the counts; the mapping stays valid after the
    // descriptor is closed.
    void* at = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (at == MAP_FAILED) std::_Exit(5);
    slots_ = static_cast<Slot*>(at);
}

Beats::~Beats() {
    ::munmap(slots_, sizeof(Slot) * stations);
}

void Beats::beat(int station, bool ok) {
    // Counted before the action, so a kill between the two lines can leave a failure without its
    // action, but not a failed action that looks like a success.
    if (!ok) ++slots_[station].failures;
    ++slots_[station].actions;
}

std::int64_t Beats::actions(int station) const {
    return slots_[station].actions.load();
}

std::int64_t Beats::failures(int station) const {
    return slots_[station].failures.load();
}

Watch::Watch(const QString& folder)
    : beats_(folder, true)
    , states_(size_t(stations)) {}

Watch::~Watch() {
    stopAll();
}

void Watch::started(int station, pid_t pid) {
    State& s = states_[size_t(station)];
    s.pid = pid;
    // The count carries over from earlier runs of the station, so its own progress is measured
    // from here.
    s.atStart = s.seen = beats_.actions(station);
    s.since = Clock::now();
}

// Only a station seen busy a moment ago: a kill must not rescue one that hangs from the watch.
bool Watch::kill(int station) {
    State& s = states_[size_t(station)];
    if (s.pid <= 0 || s.seen <= s.atStart || Clock::now() - s.since > busy) return false;
    ::kill(s.pid, SIGKILL);
    ::waitpid(s.pid, nullptr, 0);
    // The pid is reaped and may be reused by the system, so it must not be signalled again.
    s.pid = 0;
    return true;
}

int Watch::stopAll() {
    int n = 0;
    for (State& s : states_) {
        if (s.pid <= 0) continue;
        ::kill(s.pid, SIGKILL);
        ::waitpid(s.pid, nullptr, 0);
        s.pid = 0;
        ++n;
    }
    return n;
}

// Every POSIX lock the station's process holds, SQLite's and the tables' own advisory ones.
bool Watch::holdsLock(pid_t pid) const {
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly)) return true; // unknown: only the hard limit applies
    const QByteArray mine = QByteArray::number(pid);
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> w = line.simplified().split(' ');
        // A line with "->" is a process waiting for a lock, not holding one; in the others the
        // fifth word is the pid.
        if (w.size() > 4 && w[1] != "->" && w[4] == mine) return true;
    }
    return false;
}

QStringList Watch::check() {
    QStringList faults;
    const auto now = Clock::now();
    for (size_t k = 0; k < states_.size(); ++k) {
        State& s = states_[k];
        if (s.pid <= 0) continue;
        int status = 0;
        if (::waitpid(s.pid, &status, WNOHANG) == s.pid) {
            // This is the raw wait status: an exit with code 5 shows as 1280.
            faults << QStringLiteral("station %1 ended by itself (status %2)").arg(k).arg(status);
            s.pid = 0;
            continue;
        }
        const std::int64_t a = beats_.actions(int(k));
        if (a != s.seen) {
            s.seen = a;
            s.since = now;
            continue;
        }
        if (now - s.since < stall) continue;
        const bool locked = holdsLock(s.pid);
        const auto still = std::chrono::duration_cast<std::chrono::seconds>(now - s.since).count();
        // After 7 s without progress a station holding no lock is reported, while one holding a
        // lock has until 60 s.
        if (!locked || now - s.since > hardStall) {
            faults << QStringLiteral("station %1 stalls: nothing done for %2 s%3")
                          .arg(k)
                          .arg(still)
                          .arg(locked ? QString() : QStringLiteral(", with no lock held"));
            s.since = now; // told once
        }
    }
    return faults;
}

std::int64_t Watch::failures() const {
    std::int64_t n = 0;
    for (int k = 0; k < int(states_.size()); ++k)
        n += beats_.failures(k);
    return n;
}

std::int64_t Watch::actions() const {
    std::int64_t n = 0;
    for (int k = 0; k < int(states_.size()); ++k)
        n += beats_.actions(k);
    return n;
}

} // namespace zop::soak
