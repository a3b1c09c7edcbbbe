#pragma once
// The retail day close: a close number stamped on every journal line still open, and the lines of
// a day report, read in one go so that a report prints the rows of its own run.
#include "books/report_rows.h"

#include <QDate>
#include <cstdint>

namespace zop::books::retail {

// Takes the next close number and stamps and closes with it every open journal line, in one
// transaction: the close takes exactly the lines it reports, a receipt stored meanwhile stays
// open for the next close, and two stations closing at once never take the same line.
std::int64_t closeDay(store::Connection& c, const QDate& today);

// Journal lines for the day report, by date, tax code and article.
PrintRows closedBy(store::Connection& c, std::int64_t close); // the lines a close took
PrintRows openLines(store::Connection& c);                    // what the next close would take
PrintRows linesOf(store::Connection& c, const QDate& day);    // a date's lines, closed or not
PrintRows receipt(store::Connection& c, std::int64_t number); // a receipt's lines, as stored

} // namespace zop::books::retail
