#pragma once
// Document numbers: one counter row in `stev` per document type, the last number given.
#include <QString>
#include <cstdint>

namespace zop::store {
class Connection;
}

namespace zop::books {

// The next number of a document type ("PREV", "DOBA", ...), taken in a short transaction of its
// own, so that no two stations ever get the same one. A type without a counter row is an error
// that names it. A number taken and not used stays a gap.
std::int64_t takeNumber(store::Connection& c, const QString& type);

} // namespace zop::books
