#pragma once
// What must hold after the stations are gone, however they were killed.
#include "core/decimal.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace zop::store {
class Connection;
}

namespace zop::soak {

struct Logs;

// The installation as set-up left it, before any station: what the sample firm brought.
struct Baseline {
    std::int64_t lastReceipt = 0, lastNote = 0; // numbers up to these are the sample's
    Decimal book, handed; // the takings in the book of issued invoices, and the lines handed over
};
Baseline baselineOf(store::Connection& c);

// The live stock fields that differ from what the rebuild sets; the rebuild is left in place.
QStringList stockAgainstRebuild(store::Connection& c);

struct Figures {
    std::int64_t acknowledged = 0, failed = 0, unknown = 0;
};

// Every check on the files and the logs; the faults found, each told in a line.
QStringList check(store::Connection& c, const Logs& logs, const Baseline& base, Figures& figures);

} // namespace zop::soak
