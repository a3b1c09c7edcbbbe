#pragma once
// The shop's cash book: day by day the takings that came into the till and the deposits and named
// expenses that left it, with the balance brought forward. Built into the run that prints it, in
// the columns of maloblag; nothing is written, so each station prints its own rows.
#include "books/report_rows.h"
#include "books/retail/book_progress.h"

#include <QDate>

namespace zop::books::retail {

struct CashBook {
    // From datum1 to datum2 in date order (a day's takings before its deposits), after one row
    // without a date that brings forward prej1 received and izda1 paid out before datum1. An empty
    // datum1 sets no lower end; an empty datum2 lets no row through.
    PrintRows rows;
    Decimal prej1, izda1;
};
// Two stages: the takings, the deposits.
CashBook cashBook(store::Connection& c, const QDate& datum1, const QDate& datum2,
                  const BookProgress& progress = {});

} // namespace zop::books::retail
