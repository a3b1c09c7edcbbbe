#pragma once
// One field's bytes to a value and back. C and M are text without trailing blanks, N F I Y and
// the Visual FoxPro double are Decimals, D a QDate (null when blank), L a bool, T a QDateTime
// (a wall-clock time, held in UTC so that no zone moves it), the binary memos and unknown types bytes.
#include "core/decimal.h"
#include "dbf/field.h"

#include <variant>

namespace zop::dbf {

using Value = std::variant<QString, Decimal, QDate, bool, QDateTime, QByteArray>;

// Where a value stands, for the error that names it.
struct Place {
    const QString& path;
    std::uint32_t record;
};

// A non-memo field. `null` and `shortValue` are the field's bits in _NullFlags.
Value decodeField(const Field& f, const char* bytes, CodePage cp, bool null, bool shortValue,
                  const Place& at);
// The empty value of the column's kind.
Value emptyValue(const Field& f);

// Fills `out` (the field's width). A value too wide for the field is an Error (Value) naming the
// column; numbers round half away from zero to the field's decimals first.
void encodeField(const Field& f, const Value& v, CodePage cp, char* out, const QString& path);

// The memo block a record points to; 0 for none.
std::uint32_t memoBlock(const Field& f, const char* bytes, const Place& at);
void putMemoBlock(const Field& f, std::uint32_t block, char* out);

QString describe(const Value& v);

} // namespace zop::dbf
