#include "store/table_lock.h"

#include "core/error.h"
#include "store/sqlite.h"

#include <QFile>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace zop::store {

QString TableLock::lockFileOf(const QString& databaseFile) {
    return databaseFile + QStringLiteral(".lck");
}

std::int64_t TableLock::offsetOf(const QString& table) {
    // Base 38 over '_', digits and letters: distinct names never share a range.
    QString name = table.toLower();
    std::uint64_t n = 0;
    bool plain = name.size() <= 11;
    for (QChar ch : name) {
        char16_t u = ch.unicode();
        int digit = u == '_'               ? 1
                    : u >= '0' && u <= '9' ? 2 + (u - '0')
                    : u >= 'a' && u <= 'z' ? 12 + (u - 'a')
                                           : -1;
        if (digit < 0) plain = false;
        n = n * 38 + std::uint64_t(digit < 0 ? 0 : digit);
    }
    if (plain) return std::int64_t(n) + 1;
    std::uint64_t h = 1469598103934665603ull; // others: a hash, above every plain name
    for (char c : name.toUtf8())
        h = (h ^ std::uint8_t(c)) * 1099511628211ull;
    return std::int64_t((h >> 3) + (1ull << 62));
}

TableLock::TableLock(const QString& databaseFile, const QString& table)
    : file_(databaseFile)
    , offset_(offsetOf(table)) {
    QByteArray name = QFile::encodeName(lockFileOf(databaseFile));
    fd_ = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0)
        throw Error(ErrorCode::File,
                    QStringLiteral("Ne morem odpreti datoteke zaklepov %1").arg(lockFileOf(file_)),
                    QStringLiteral("open"), lockFileOf(file_));
}

TableLock::~TableLock() {
    if (fd_ >= 0) ::close(fd_); // the locks of this open go with it
}

// Open-file-description locks: they die with the process and conflict between two opens in one.
bool TableLock::set(short type, bool wait) {
    struct flock f = {};
    f.l_type = type;
    f.l_whence = SEEK_SET;
    f.l_start = offset_;
    f.l_len = 1;
    if (::fcntl(fd_, wait ? F_OFD_SETLKW : F_OFD_SETLK, &f) == 0) return true;
    if (errno == EAGAIN || errno == EACCES || errno == EINTR) return false;
    throw Error(ErrorCode::File, QStringLiteral("Zaklepanje v datoteki %1 ne deluje").arg(lockFileOf(file_)),
                QStringLiteral("fcntl"), lockFileOf(file_));
}

bool TableLock::tryUse(Use how) {
    if (!set(how == Use::Shared ? F_RDLCK : F_WRLCK, false)) return false;
    held_ = how;
    return true;
}

void TableLock::use(Use how) {
    while (!tryUse(how)) {
        notifyWaiting(file_);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void TableLock::release() {
    if (held_) set(F_UNLCK, false);
    held_.reset();
}

} // namespace zop::store
