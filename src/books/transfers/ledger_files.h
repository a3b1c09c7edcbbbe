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

HandOver handToLedgerFiles(const Station& station, std::int64_t invoice);

} // namespace zop::books::transfers
