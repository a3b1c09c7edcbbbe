#pragma once
// The rows of one run of the stock engine as a report gets them: read from the run's own table, so
// a run at another station that replaces TEMP.DBF meanwhile changes nothing of what is printed.
#include "books/report_rows.h"

#include <QStringList>

namespace zop::books::stock {

struct MovementChoice {
    QStringList kinds; // tip_dok of the rows kept; none: every row
    // Columns; rows with equal keys stay in the order the run gathered them, so by article and date
    // a card takes a day's movements as the costing did.
    QStringList order;
};

// The rows of `file` (a run's own table) that pass the filter and the choice. The group bound reads
// the group of the row's article in the article list.
PrintRows readMovements(store::Connection& c, const QString& file, const Filter& filter,
                        const MovementChoice& choice);

} // namespace zop::books::stock
