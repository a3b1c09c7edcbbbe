#pragma once
// The steps every hand-over of an invoice shares, inside the caller's write.
#include "books/transfers/ledger.h"

#include <functional>

namespace zop::store {
class Table;
}

namespace zop::books::transfers {

// Reads the stored invoice and tests its flag; when it is to go, sets the flag and runs `write`
// for its rows. The caller commits on Done and rolls back otherwise, so the flag and the rows
// stay together.
HandOver handOver(store::Connection& c, std::int64_t invoice, Book book,
                  const std::function<void(const Invoice&, HandOver&)>& write);

// The ledger's rows of an invoice, with what the user is to be told put into `out`.
LedgerRows ledgerRows(const Invoice& inv, const LedgerAccounts& accounts, Classing how, HandOver& out);

// Where the ledger rows go: an open-items and a postings table, each with the name of its
// counter-account column (a free table's names have at most ten characters).
struct LedgerTarget {
    store::Table& openItems;
    QString itemCounter;
    store::Table& postings;
    QString postingCounter;
};
void appendLedgerRows(const LedgerTarget& target, const Invoice& inv, const LedgerRows& rows);

} // namespace zop::books::transfers
