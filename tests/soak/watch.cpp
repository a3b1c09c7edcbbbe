#include "soak/watch.h"

#include <QDir>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zop::soak {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto stall = std::chrono::seconds(5);      // still, while nobody holds a lock
constexpr auto hardStall = std::chrono::seconds(60); // still, whatever is held

QString beatsPath(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("beats"));
}

} // namespace

struct Beats::Slot {
    std::atomic<std::int64_t> actions, failures;
};

Beats::Beats(const QString& folder, bool create) {
    const size_t size = sizeof(Slot) * stations;
    int fd =
        ::open(beatsPath(folder).toLocal8Bit().constData(), O_RDWR | (create ? O_CREAT | O_TRUNC : 0), 0644);
    if (fd < 0 || (create && ::ftruncate(fd, off_t(size)) != 0)) std::_Exit(5);
    void* at = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (at == MAP_FAILED) std::_Exit(5);
    slots_ = static_cast<Slot*>(at);
}

Beats::~Beats() {
    ::munmap(slots_, sizeof(Slot) * stations);
}

void Beats::beat(int station, bool ok) {
    if (!ok) ++slots_[station].failures;
    ++slots_[station].actions;
}

std::int64_t Beats::actions(int station) const {
    return slots_[station].actions.load();
}

std::int64_t Beats::failures(int station) const {
    return slots_[station].failures.load();
}

Watch::Watch(const QString& folder, const QString& dataFolder)
    : beats_(folder, true)
    , states_(size_t(stations)) {
    for (const char* db : {"common/sifranti.dbc", "jt/jt.dbc", "ulb/ulb.dbc"})
        databases_ << QDir(folder).filePath(QString::fromLatin1(db));
    databases_ << QDir(dataFolder).filePath(QStringLiteral("zop.dbc"));
}

Watch::~Watch() {
    stopAll();
}

void Watch::started(int station, pid_t pid) {
    State& s = states_[size_t(station)];
    s.pid = pid;
    s.atStart = s.seen = beats_.actions(station);
    s.since = Clock::now();
    s.freeChecks = 0;
}

bool Watch::kill(int station) {
    State& s = states_[size_t(station)];
    if (s.pid <= 0 || beats_.actions(station) <= s.atStart) return false;
    ::kill(s.pid, SIGKILL);
    ::waitpid(s.pid, nullptr, 0);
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

// SQLite's locks are POSIX byte locks at 1 GiB into each file: pending, reserved and shared.
bool Watch::lockHeld() const {
    for (const QString& path : databases_) {
        int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY);
        if (fd < 0) continue;
        struct flock l {};
        l.l_type = F_WRLCK;
        l.l_whence = SEEK_SET;
        l.l_start = 0x40000000;
        l.l_len = 512;
        const bool held = ::fcntl(fd, F_GETLK, &l) == 0 && l.l_type != F_UNLCK;
        ::close(fd);
        if (held) return true;
    }
    return false;
}

QStringList Watch::check() {
    QStringList faults;
    const auto now = Clock::now();
    bool lockKnown = false, locked = false;
    for (size_t k = 0; k < states_.size(); ++k) {
        State& s = states_[k];
        if (s.pid <= 0) continue;
        int status = 0;
        if (::waitpid(s.pid, &status, WNOHANG) == s.pid) {
            faults << QStringLiteral("station %1 ended by itself (status %2)").arg(k).arg(status);
            s.pid = 0;
            continue;
        }
        const std::int64_t a = beats_.actions(int(k));
        if (a != s.seen) {
            s.seen = a;
            s.since = now;
            s.freeChecks = 0;
            continue;
        }
        if (now - s.since < stall) continue;
        if (!lockKnown) locked = lockHeld(), lockKnown = true;
        s.freeChecks = locked ? 0 : s.freeChecks + 1;
        const auto still = std::chrono::duration_cast<std::chrono::seconds>(now - s.since).count();
        if (s.freeChecks >= 5 || now - s.since > hardStall)
            faults << QStringLiteral("station %1 stalls: nothing done for %2 s%3")
                          .arg(k)
                          .arg(still)
                          .arg(locked ? QString() : QStringLiteral(", with no lock held"));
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
