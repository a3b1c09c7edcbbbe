/*
 * Maps a table name to one byte of the lock file and locks that byte, shared or exclusive. held_
 * records the use last granted; it changes only after the lock call has succeeded, so a refused
 * try leaves it as it was.
 */
#include "store/table_lock.h"

#include "store/sqlite.h"

namespace zop::store {

QString TableLock::lockFileOf(const QString& databaseFile) {
    return databaseFile + QStringLiteral(".lck");
}

std::int64_t TableLock::offsetOf(const QString& table) {
    // Base 38 over '_', digits and letters: distinct names never share a range.
    QString name = table.toLower();
    // Digits start at 1, so a leading '_' counts: "a" gives 12 and offset 13, "_a" gives 38 + 12 =
    // 50 and offset 51.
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
    // The shifted hash is below 2^61, so the sum stays positive in 64 bits; eleven base 38 digits
    // stay below 2^62.
    return std::int64_t((h >> 3) + (1ull << 62));
}

TableLock::TableLock(const QString& databaseFile, const QString& table)
    : file_(databaseFile)
    , lock_(lockFileOf(databaseFile), offsetOf(table), 1) {}

TableLock::~TableLock() = default;

static FileLock::Mode modeOf(Use how) {
    return how == Use::Shared ? FileLock::Mode::Shared : FileLock::Mode::Exclusive;
}

bool TableLock::tryUse(Use how) {
    if (!lock_.tryLock(modeOf(how))) return false;
    held_ = how;
    return true;
}

void TableLock::use(Use how) {
    lock_.lock(
        modeOf(how),
        [this] {
            notifyWaiting(file_);
            return true;
        },
        std::chrono::milliseconds(50));
    held_ = how;
}

void TableLock::release() {
    // Without a held use nothing is unlocked, so a second release does no harm.
    if (held_) lock_.unlock();
    held_.reset();
}

} // namespace zop::store
