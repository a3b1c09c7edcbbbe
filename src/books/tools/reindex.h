#pragma once
// "Indeksiranje": every table of the year's database and then of the code lists, each in the order
// its database lists them, taken for exclusive use, its deleted rows' gaps closed and its indexes
// rebuilt, in one transaction per table. Record numbers may be renumbered: nothing stored refers
// to another row's record number, and a window that holds rows holds their table too.
#include "core/error.h"

#include <QStringList>
#include <functional>

namespace zop::store {
class Connection;
}

namespace zop::books::tools {

enum class InUse { Abort, Retry, Ignore };

struct ReindexCalls {
    // A table another window or station holds: end the run, try it again, or leave it as it is.
    std::function<InUse(const QString& table)> inUse;
    // `done` tables of `total` of the database being worked on; also called while one table takes
    // long, so that the windows stay painted.
    std::function<void(int done, int total)> progress;
    // A table that failed: it is left as it was, and the run goes on.
    std::function<void(const Error& e)> failed;
};

struct ReindexResult {
    int packed = 0;  // tables worked on
    int skipped = 0; // tables left as they were
    bool aborted = false;
};

// The schemas of `c` worked on: "main", then "sifranti".
ReindexResult reindex(store::Connection& c, const ReindexCalls& calls);

// The tables of one attached database, in the order it lists them.
QStringList tablesOf(store::Connection& c, const QString& schema);

} // namespace zop::books::tools
