#pragma once
// The stations' heartbeats in a shared file, and the parent's watch over them: a station that
// ended by itself, or that does nothing for seconds while it holds no lock, fails the run.
#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <sys/types.h>
#include <vector>

namespace zop::soak {

constexpr int stations = 8;

class Beats {
public:
    explicit Beats(const QString& folder, bool create = false);
    ~Beats();
    void beat(int station, bool ok); // one action done, saved or reported failed
    std::int64_t actions(int station) const;
    std::int64_t failures(int station) const;

private:
    struct Slot;
    Slot* slots_ = nullptr;
};

class Watch {
public:
    explicit Watch(const QString& folder);
    ~Watch();
    void started(int station, pid_t pid);
    // SIGKILL, once the station has done something since it started and was seen doing it a moment
    // ago; false when not.
    bool kill(int station);
    int stopAll(); // the stations killed
    QStringList check();
    std::int64_t failures() const;
    std::int64_t actions() const;
    pid_t pid(int station) const { return states_[size_t(station)].pid; }

private:
    bool holdsLock(pid_t pid) const;
    struct State {
        pid_t pid = 0;
        std::int64_t atStart = 0, seen = 0;
        std::chrono::steady_clock::time_point since;
    };
    Beats beats_;
    std::vector<State> states_;
};

} // namespace zop::soak
