#pragma once
// The retail takings handed to the book of issued invoices: for every date of the closed journal
// lines not yet handed over, one row for final customers ("IZTRŽEK") and one for VAT taxpayers
// ("IZTRŽEK DZ"), with the nets and VAT split by tax code.
#include "core/decimal.h"

#include <QDate>
#include <QString>
#include <vector>

namespace zop::store {
class Connection;
}

namespace zop::books::transfers {

struct TakingsRow {
    bool taxpayers = false;
    std::int64_t close = 0; // the close number of the line that opened the group
    QDate date;
    Decimal net19, vat19, net8, vat8, exempt, total;
    std::int64_t lines = 0;
};

// A journal line as the grouping reads it.
struct TakingsLine {
    QDate date;
    std::int64_t close = 0;
    QString sif_da;
    Decimal znesek, davek;
    int buyerKind = 0; // 2 a VAT taxpayer; anything else a final customer
};

// The book rows of these lines, in the book's order: the final customers' dates in the order each
// first occurs, then the taxpayers' in the same manner.
std::vector<TakingsRow> takingsRows(const std::vector<TakingsLine>& lines);

struct TakingsOutcome {
    bool noRegister = false; // the register's database is missing: nothing done
    std::vector<TakingsRow> rows;
    std::int64_t lines = 0;
};

// Hands over every closed line not yet handed over. The book rows and the lines' marks are one
// transaction: a failure leaves the book as it was and the lines unmarked for the next close, and
// a second station waits and then finds nothing left to take.
TakingsOutcome handOverTakings(store::Connection& c);

} // namespace zop::books::transfers
