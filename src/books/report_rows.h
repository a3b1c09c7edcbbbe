#pragma once
// What a print window hands its layout: the rows of its query that pass the report filter, the
// monthly sums of "Graf po mesecih" (MAXI), and the related rows a layout may read.
#include "books/report_filter.h"
#include "core/table_def.h"
#include "report/source.h"

#include <optional>

namespace zop::store {
class Connection;
}

namespace zop::books {

class Station;

struct PrintRows {
    store::LayoutPtr layout; // the query's columns, also when no row passes
    std::vector<store::Row> rows;
    // Rows too many to hold, read by position instead of `rows`.
    std::shared_ptr<const report::Source> source = nullptr;
};
// The rows of `select` (a view or a query of our own) that pass the filter, ordered by `order`
// (columns of the query) or as the query gives them. Read in one go: a print shows the rows of its
// own run whatever another station writes meanwhile.
PrintRows selectRows(store::Connection& c, const QString& select, const Filter& filter,
                     const QStringList& order = {});

// A document's lines joined on sif_dok to their headers; without a header the lines carry the
// document's columns themselves (the retail journal).
struct Documents {
    const TableDef* lines;
    const TableDef* header = nullptr;
};

// One row of MAXI: the month number of the document date (0 for a document without a date).
struct MonthSum {
    int mesec = 0;
    Decimal kolicina, znesek;
};
// The lines that pass the filter, summed by month number, months of different years together,
// in month order; a month without lines has no row.
std::vector<MonthSum> maxi(store::Connection& c, const Documents& documents, const Filter& filter);

} // namespace zop::books
