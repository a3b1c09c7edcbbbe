#pragma once
// The ledger hand-over into DBF files in the settings' ledger folder `pot_jt`: the ledger's own
// tables promsa.dbf and promjt.dbf, or, when the ledger does not keep them there, free files of
// the same rows made there when missing. Lines are classed by their VAT rate, not their code.
#include "books/transfers/outcome.h"

#include <cstdint>

namespace zop::books {
class Station;
}

namespace zop::books::transfers {

// The invoice's flag is tested and set in the database's write, and its rows are on disk before
// that write is committed: a hand-over that fails or dies on the way never leaves its rows there
// twice (see FileRows).
HandOver handToLedgerFiles(const Station& station, std::int64_t invoice);

// Takes out of the files in pot_jt the rows of a hand-over killed before its commit: a hand-over
// of invoices by another route does this first, so that it never finds them marked by a write
// that was never committed.
void settleLedgerFiles(const Station& station);

} // namespace zop::books::transfers
