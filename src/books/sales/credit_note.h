#pragma once
// The credit or debit note's source: the lines of a partner's delivery notes, any of which a note
// may correct, invoiced or credited before included.
#include "books/report_rows.h"

namespace zop::store {
class Connection;
class Row;
} // namespace zop::store

namespace zop::books::sales {

// Every line of every delivery note of `partner`, by note and line: the note's number as `veza`,
// the line's article, quantity, prices, discount and VAT, and the note's partner and cost centre.
PrintRows creditableLines(store::Connection& c, const QString& partner);

// A credit line taken over from a delivery-note line of creditableLines: the new values start as the
// delivered ones, and the delivered ones are kept beside them.
void takeDelivered(store::Row& creditLine, const store::Row& delivered);

} // namespace zop::books::sales
