#pragma once
// The rows a new firm starts from: the three tax codes the hand-overs know, the two currencies, one
// payment term, cost centre and group, a few synthetic accounts of the ledger, and every counter at 0.
#include "core/table_def.h"

namespace zop::store {
class Connection;
}

namespace zop::books::setup {

// Adds them to `def`, a table just made in the main database of `c`. An older program database has
// only the counters of the document types older versions knew.
void addStarterRows(store::Connection& c, const TableDef& def, bool older);

} // namespace zop::books::setup
