#pragma once
// Document numbers: one counter row in `stev` per document type, the last number given; and the
// data folder's business year, which a document begun in one year is never saved out of.
#include <QString>
#include <cstdint>
#include <optional>

namespace zop::store {
class Connection;
}

namespace zop::books {

// The next number of a document type ("PREV", "DOBA", ...), taken in a short transaction of its
// own, so that no two stations ever get the same one. A number a stored document of the type has
// already is passed over (one saved under a number of the year before). A type without a counter
// row is an error that names it. A number taken and not used stays a gap.
std::int64_t takeNumber(store::Connection& c, const QString& type);

// Where the numbers of a type stand: its table and number column ("ZAKL": malodnev.sif_zak).
struct NumberedIn {
    QString table, column;
};
std::optional<NumberedIn> numberedIn(const QString& type);

// The business year of the data folder: how many year transfers were made in it.
std::int64_t businessYear(store::Connection& c);
// One more, inside the year transfer's transaction.
void nextBusinessYear(store::Connection& c);

// A document's number and the business year it is taken in, read in one transaction.
struct DocumentNumber {
    std::int64_t number = 0, year = 0;
};
DocumentNumber takeDocumentNumber(store::Connection& c, const QString& type);

// Why a document begun in business year `begun` may not be saved now, or empty when it may; asked
// inside Save's transaction, so that a year transfer cannot come between.
QString refusedAfterYearTransfer(store::Connection& c, std::int64_t begun);

} // namespace zop::books
