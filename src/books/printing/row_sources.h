#pragma once
// The rows a print runs over, by name. A print window names its source and the layout's own
// `source` names the same one, so that a layout run without its window (the designers, the tests
// of every shipped layout) reads the rows the program prints. A name that is no source here is a
// table or view of the year's connection, read as it stands.
#include "books/report_rows.h"

#include <QDate>
#include <QStringList>

namespace zop::books::printing {

// What a print asks of its source: the filter its rows pass, the columns they are ordered by
// (none: as the source gives them), and the day that counts as today (for what is overdue).
struct RowRequest {
    Filter filter;
    QStringList order;
    QDate today;
};

// Whether `name` (in any letter case) is one of the sources here.
bool isNamedSource(const QString& name);
QStringList namedSources();

// The rows of the source `name` (or of the table or view of that name) that pass the request's
// filter.
PrintRows readRows(store::Connection& c, const QString& name, const RowRequest& request);

} // namespace zop::books::printing
