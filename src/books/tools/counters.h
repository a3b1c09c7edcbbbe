#pragma once
// "Nastavitev številk dokumentov": the last number given of each document type, set by hand. A
// counter is never set below a number already in use, nor over one that another station raised
// after it was read.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace zop::store {
class Connection;
}

namespace zop::books::tools {

struct Counter {
    QString type;          // sif_tip
    std::int64_t read = 0; // as read
    std::int64_t now = 0;  // as set
};

// Every counter row, in type order.
std::vector<Counter> readCounters(store::Connection& c);

// The highest number that the documents of a type already carry; 0 for none or an unknown type.
std::int64_t highestInUse(store::Connection& c, const QString& type);

// Writes every changed counter in one transaction, or, when any is refused, none: the refusals, one
// line each; empty when written.
QStringList writeCounters(store::Connection& c, const std::vector<Counter>& counters);

} // namespace zop::books::tools
