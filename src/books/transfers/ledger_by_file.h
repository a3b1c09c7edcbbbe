#pragma once
// The invoice hand-over to the general ledger by file, for a ledger that does not share the
// folder: the direct hand-over's rows appended to prenossa.dbf (open items) and prenosjt.dbf
// (postings) in a folder of the user's, where they wait to be taken over by hand or by mail.
#include "books/transfers/outcome.h"

#include <QStringList>
#include <cstdint>

namespace zop::books {
class Station;
}

namespace zop::books::transfers {

// The two files in `folder`: open items first, then postings.
QStringList transferFiles(const QString& folder);

// Hands the stored invoice over into the files, made when missing. Its flag is tested and set in
// the database's write, and the rows are on disk before that write is committed; a write that
// fails takes them out again.
HandOver handToTransferFiles(const Station& station, std::int64_t invoice, const QString& folder);

// Takes out of the files in `folder` the rows of a hand-over killed before its commit, so that
// what is copied or mailed holds only marked invoices.
void settleTransferFiles(const Station& station, const QString& folder);

// Copies both files into `target`, replacing files of those names; an Error naming the file.
void copyTransferFiles(const QString& folder, const QString& target);
// Once the user says the files reached the ledger.
void removeTransferFiles(const QString& folder);

} // namespace zop::books::transfers
