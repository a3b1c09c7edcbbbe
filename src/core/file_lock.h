#pragma once
// An advisory lock on a byte range of a file. It is an open-file-description lock: it dies with
// its process, and two opens of one file conflict even inside one process, as two stations do.
// A DBF table holds one range for "opened shared" / "exclusive use" and a second, briefly, around
// appends and header updates; a database keeps a lock file with one range per table.
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>

namespace zop {

class FileLock {
public:
    enum class Mode { Shared, Exclusive };

    // Opens the file itself (created when missing; read-only when it cannot be written), so this
    // lock conflicts with every other FileLock on the same file.
    FileLock(const QString& path, std::int64_t offset, std::int64_t length);
    // Locks through an open descriptor that stays the caller's; locks through one descriptor never
    // conflict with each other.
    FileLock(int fd, std::int64_t offset, std::int64_t length, const QString& pathForErrors = {});
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // False at once when another holder's lock conflicts. Changing a held lock's mode is allowed.
    bool tryLock(Mode mode);
    // Waits as long as it takes.
    void lock(Mode mode);
    // Polls every `interval`, calling `keepWaiting` in between (to repaint, or to give up: false).
    bool lock(Mode mode, const std::function<bool()>& keepWaiting,
              std::chrono::milliseconds interval = std::chrono::milliseconds(100));
    void unlock();

    bool isLocked() const { return locked_; }
    Mode mode() const { return mode_; }
    const QString& path() const { return path_; }

private:
    bool set(short type, bool wait);

    QString path_;
    int fd_ = -1;
    bool ownsFd_ = false;
    std::int64_t offset_, length_;
    bool locked_ = false;
    Mode mode_ = Mode::Shared;
};

// Holds an exclusive lock for a scope, waiting for it.
class ScopedLock {
public:
    ScopedLock(FileLock& lock, FileLock::Mode mode)
        : lock_(lock) {
        lock_.lock(mode);
    }
    ~ScopedLock() { lock_.unlock(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    FileLock& lock_;
};

} // namespace zop
