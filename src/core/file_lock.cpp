/*
 * Takes, converts and drops a byte-range lock through fcntl. Each request goes through set(),
 * which returns true, reports a conflict as false when it was told not to wait, or throws an
 * Error. The members locked_ and mode_ change after set() has returned, so a request that throws
 * leaves them as they were.
 */
#include "core/file_lock.h"

#include "core/error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace zop {
namespace {

Error lockError(const QString& path, int err) {
    return Error(
        ErrorCode::File,
        QStringLiteral("Zaklepanje datoteke ni uspelo: %1").arg(QString::fromLocal8Bit(strerror(err))),
        QStringLiteral("zaklepanje"), path);
}

} // namespace

FileLock::FileLock(const QString& path, std::int64_t offset, std::int64_t length)
    : path_(path)
    , offset_(offset)
    , length_(length) {
    const QByteArray native = path.toLocal8Bit();
    fd_ = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // A file that may not be written is still good for a shared lock, which needs a readable
    // descriptor. An exclusive one needs a writable descriptor, so on this one set() throws.
    if (fd_ < 0 && (errno == EACCES || errno == EROFS))
        fd_ = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        throw Error(
            ErrorCode::File,
            QStringLiteral("Datoteke ni mogoče odpreti: %1").arg(QString::fromLocal8Bit(strerror(errno))),
            QStringLiteral("odpiranje datoteke zaklepa"), path);
    ownsFd_ = true;
}

FileLock::FileLock(int fd, std::int64_t offset, std::int64_t length, const QString& pathForErrors)
    : path_(pathForErrors)
    , fd_(fd)
    , offset_(offset)
    , length_(length) {}

FileLock::~FileLock() {
    // A borrowed descriptor stays open after this object, so its lock must be dropped here and not
    // left to close().
    if (locked_) {
        try {
            unlock();
        } catch (const Error&) {
            // Closing the descriptor below releases it anyway.
        }
    }
    if (ownsFd_) ::close(fd_);
}

bool FileLock::set(short type, bool wait) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = offset_;
    fl.l_len = length_;
    fl.l_pid = 0; // required for open-file-description locks
    for (;;) {
        if (::fcntl(fd_, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0) return true;
        // A signal interrupted the call, which says nothing about the lock, so the request is
        // repeated.
        if (errno == EINTR) continue;
        if (!wait && (errno == EAGAIN || errno == EACCES)) return false;
        throw lockError(path_, errno);
    }
}

bool FileLock::tryLock(Mode mode) {
    // A refused change of mode leaves the old lock in place: a holder of Shared that fails to get
    // Exclusive still has Shared.
    if (!set(mode == Mode::Shared ? F_RDLCK : F_WRLCK, false)) return false;
    locked_ = true;
    mode_ = mode;
    return true;
}

void FileLock::lock(Mode mode) {
    set(mode == Mode::Shared ? F_RDLCK : F_WRLCK, true);
    locked_ = true;
    mode_ = mode;
}

bool FileLock::lock(Mode mode, const std::function<bool()>& keepWaiting, std::chrono::milliseconds interval) {
    // The first attempt comes before keepWaiting, so a free range is taken without calling it.
    while (!tryLock(mode)) {
        if (!keepWaiting()) return false;
        std::this_thread::sleep_for(interval);
    }
    return true;
}

void FileLock::unlock() {
    if (!locked_) return;
    set(F_UNLCK, false);
    locked_ = false;
}

} // namespace zop
