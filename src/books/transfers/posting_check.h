#pragma once
// "Preveri knjižbe": the lines of the stock-moving documents and the service orders that the stock
// engine and the rebuild cannot value: no article code, a code the article list lacks, no quantity,
// no price, no tax code. One line of text per finding; no data changes.
#include "core/error.h"

#include <QString>
#include <functional>
#include <vector>

namespace zop::store {
class Connection;
}

namespace zop::books::transfers {

struct PostingCheck {
    bool written = false; // false: `file` could be neither opened nor created, and nothing was read
    std::int64_t findings = 0;
    std::vector<Error> failures; // a table that could not be read; the others were checked all the same
};

// Writes the findings into `file`, each line the table's name in capitals, the record number
// right-aligned in six places and the finding, ended by CR LF. The file is written aside and takes
// its name at the end, so a run cut short leaves the earlier result whole. `progress` hears 1 to 10
// after each table and 12 after the last.
PostingCheck checkPostings(store::Connection& c, const QString& file,
                           const std::function<void(int step)>& progress = {});

} // namespace zop::books::transfers
