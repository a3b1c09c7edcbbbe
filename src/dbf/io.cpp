/*
 * Does positioned I/O on a POSIX descriptor that one File object owns. Reads and writes carry
 * their own offset, so no file position is shared between calls. Failed system calls go through
 * throwOsError, which picks the ErrorCode from errno, while a file shorter than expected goes
 * through throwFormat. Closing, isStillAt, removeQuietly and the folder sync in renameOver raise
 * no Error.
 */
#include "dbf/io.h"

#include "core/error.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zop::dbf {

void throwOsError(int err, const QString& path, const QString& attempted) {
    const QString reason = QString::fromLocal8Bit(strerror(err));
    switch (err) {
    case ENOSPC:
    case EDQUOT:
    // A used-up quota and the file size limit count as a full disk too.
    case EFBIG:
        throw Error(ErrorCode::DiskFull, QStringLiteral("Disk je poln: %1").arg(path), attempted, path);
    case EROFS:
    case EACCES:
    case EPERM:
        throw Error(ErrorCode::ReadOnly,
                    QStringLiteral("Ni dovoljenja za pisanje: %1 (%2)").arg(path, reason), attempted, path);
    default:
        throw Error(ErrorCode::File, QStringLiteral("Napaka pri delu z datoteko %1: %2").arg(path, reason),
                    attempted, path);
    }
}

void throwFormat(const QString& path, const QString& message) {
    throw Error(ErrorCode::FileFormat, QStringLiteral("%1: %2").arg(path, message),
                QStringLiteral("branje tabele"), path);
}

File::File(const QString& path, Open how)
    : path_(path) {
    const QByteArray native = QFile::encodeName(path);
    int flags = O_CLOEXEC;
    switch (how) {
    case Open::Read:
        flags |= O_RDONLY;
        break;
    case Open::ReadWrite:
        flags |= O_RDWR;
        break;
    case Open::CreateNew:
        // O_EXCL makes the open fail when the path already exists, so an existing file is never
        // opened or emptied here.
        flags |= O_RDWR | O_CREAT | O_EXCL;
        break;
    }
    fd_ = ::open(native.constData(), flags, 0666);
    if (fd_ < 0) {
        // Copied at once, since building the message strings may change errno.
        const int err = errno;
        if (err == ENOENT)
            throw Error(ErrorCode::File, QStringLiteral("Datoteke ni: %1").arg(path),
                        QStringLiteral("odpiranje"), path);
        throwOsError(err, path, QStringLiteral("odpiranje"));
    }
    writable_ = how != Open::Read;
}

File::~File() {
    close();
}

File::File(File&& o) noexcept
    : path_(std::move(o.path_))
    , fd_(o.fd_)
    , writable_(o.writable_) {
    // The source gives up the descriptor; otherwise both destructors would close the same number.
    o.fd_ = -1;
}

File& File::operator=(File&& o) noexcept {
    // Self-assignment would otherwise close the descriptor that is about to be kept.
    if (this != &o) {
        close();
        path_ = std::move(o.path_);
        fd_ = o.fd_;
        writable_ = o.writable_;
        o.fd_ = -1;
    }
    return *this;
}

// May be called again: fd_ is -1 after the first call, so the destructor does nothing after an
// explicit close.
void File::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::int64_t File::size() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) throwOsError(errno, path_, QStringLiteral("velikost"));
    return st.st_size;
}

// Loops because pread may return less than asked. Asking 24 bytes of a 10-byte file gets 10, then
// 0, and returns 10.
std::int64_t File::readSome(std::int64_t offset, char* data, std::int64_t length) const {
    std::int64_t done = 0;
    while (done < length) {
        ssize_t n = ::pread(fd_, data + done, size_t(length - done), off_t(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throwOsError(errno, path_, QStringLiteral("branje"));
        if (n == 0) break;
        done += n;
    }
    return done;
}

void File::readAt(std::int64_t offset, char* data, std::int64_t length) const {
    if (readSome(offset, data, length) != length) throwFormat(path_, QStringLiteral("datoteka je prekratka"));
}

QByteArray File::readAt(std::int64_t offset, std::int64_t length) const {
    // The bytes need no clearing, as readAt fills them all or throws.
    QByteArray out(qsizetype(length), Qt::Uninitialized);
    readAt(offset, out.data(), length);
    return out;
}

void File::writeAt(std::int64_t offset, const char* data, std::int64_t length) {
    std::int64_t done = 0;
    while (done < length) {
        ssize_t n = ::pwrite(fd_, data + done, size_t(length - done), off_t(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throwOsError(errno, path_, QStringLiteral("pisanje"));
        // Without this, a write that makes no progress would loop forever.
        if (n == 0) throwOsError(ENOSPC, path_, QStringLiteral("pisanje"));
        done += n;
    }
}

void File::truncate(std::int64_t length) {
    if (::ftruncate(fd_, off_t(length)) != 0) throwOsError(errno, path_, QStringLiteral("krajšanje"));
}

void File::sync() {
    if (::fdatasync(fd_) != 0) throwOsError(errno, path_, QStringLiteral("zapis na disk"));
}

bool File::isStillAt(const QString& path) const {
    struct stat mine {
    }, there{};
    if (::fstat(fd_, &mine) != 0) return false;
    if (::stat(QFile::encodeName(path).constData(), &there) != 0) return false;
    // An inode number is unique only within its device, so both must match.
    return mine.st_dev == there.st_dev && mine.st_ino == there.st_ino;
}

// Both paths must be on one file system. Only the folder entry is synced here; contents that must
// survive a power loss need File::sync() beforehand.
void renameOver(const QString& from, const QString& to) {
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throwOsError(errno, to, QStringLiteral("preimenovanje"));
    const QByteArray dir = QFile::encodeName(QFileInfo(to).absolutePath());
    int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The rename has already taken effect, so trouble with the folder is not reported.
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void removeQuietly(const QString& path) {
    ::unlink(QFile::encodeName(path).constData());
}

} // namespace zop::dbf
