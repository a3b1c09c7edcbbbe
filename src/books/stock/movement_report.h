#pragma once
// The rows of one run of the stock engine as a report gets them: read from the run's own table, so
// a run at another station that replaces TEMP.DBF meanwhile changes nothing of what is printed.
// A year has a million movements: the rows are read by position from the file as the report asks,
// and only the places of those that pass are held.
#include "books/report_rows.h"

#include <QStringList>
#include <map>

namespace zop::books::stock {

struct MovementChoice {
    QStringList kinds; // tip_dok of the rows kept; none: every row
    // Columns; rows with equal keys stay in the order the run gathered them, so by article and date
    // a card takes a day's movements as the costing did. Codes and dates sort by their bytes.
    QStringList order;
};

// The rows of `file` (a run's own table, removed when the rows go) that pass the filter and the
// choice. The group bound reads the group of the row's article in the article list.
PrintRows readMovements(store::Connection& c, const QString& file, const Filter& filter,
                        const MovementChoice& choice);

// Per article code of a run's own table (removed when done): Σ prejem × pcena and Σ izdaja × pcena,
// read straight from the file.
struct SellingValues {
    Decimal received, issued;
};
std::map<QString, SellingValues> sellingValues(const QString& file);

} // namespace zop::books::stock
