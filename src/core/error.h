#pragma once
// A failure: a number, a message, what was attempted (never a bound value), the table, and where.
// It rolls back its operation and is caught at the event that began it.
#include <QString>
#include <source_location>
#include <stdexcept>

namespace zop {

enum class ErrorCode : int {
    General = 1,
    Value = 10,      // a value cannot be read or does not fit its column
    File = 20,       // a file cannot be read or written
    FileFormat = 21, // a file is not what it claims to be
    DiskFull = 22,
    ReadOnly = 23,
    Database = 30,  // SQLite reported a failure
    Conflict = 31,  // another station changed the row meanwhile
    InUse = 32,     // a table is held by another station or window
    Schema = 33,    // a table or column is missing or of the wrong kind
    Duplicate = 34, // a row with that key is stored already
    PathTooLong = 40,
    Cancelled = 50,
};

class Error : public std::runtime_error {
public:
    Error(ErrorCode code, const QString& message, const QString& attempted = {}, const QString& table = {},
          std::source_location where = std::source_location::current());

    ErrorCode code() const { return code_; }
    int number() const { return static_cast<int>(code_); }
    const QString& message() const { return message_; }
    const QString& attempted() const { return attempted_; }
    const QString& table() const { return table_; }
    const std::source_location& where() const { return where_; }

private:
    ErrorCode code_;
    QString message_, attempted_, table_;
    std::source_location where_;
};

} // namespace zop
