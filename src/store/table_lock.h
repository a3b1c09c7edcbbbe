#pragma once
// "Opened shared" and "exclusive use" of one table of a database: a byte-range lock in a lock file
// beside the database, one range per table name, so that it dies with its process.
#include "core/file_lock.h"
#include "store/table.h"

#include <cstdint>
#include <optional>

namespace zop::store {

class TableLock {
public:
    TableLock(const QString& databaseFile, const QString& table);
    ~TableLock();

    bool tryUse(Use how);
    void use(Use how); // waits, calling the wait hook
    void release();
    std::optional<Use> held() const { return held_; }

    static QString lockFileOf(const QString& databaseFile);
    // A range of its own for every table name of up to eleven letters, digits or '_'.
    static std::int64_t offsetOf(const QString& table);

private:
    QString file_;
    FileLock lock_;
    std::optional<Use> held_;
};

} // namespace zop::store
