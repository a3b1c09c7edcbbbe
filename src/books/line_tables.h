#pragma once
// The line tables of the documents that move stock, and the service orders' parts, in the order the
// tools walk them: the posting check reads them, the code replacement renames their articles.
// A tool that needs every line of an article starts here, so that a new document is added once.
#include "core/column_key.h"
#include "core/table_def.h"

#include <vector>

namespace zop::books {

struct LineTable {
    const TableDef& def;
    // A line has no quantity when each of these is 0: a count line has its counted and its book
    // quantity, every other line one quantity.
    std::vector<NumberCol> quantity;
    // The line carries a tax code; the work-order tables have none to test.
    bool taxCode;
};

const std::vector<LineTable>& lineTables();

} // namespace zop::books
