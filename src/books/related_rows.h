#pragma once
// The related rows a layout names, looked up for a print of any window: a relation is a declared
// table by name (arti, part, grup, davk, ...), its key that table's primary key; `poda` is the one
// settings row.
#include "report/report.h"

namespace zop::books {

class Station;

report::Related relatedRows(Station& station);

} // namespace zop::books
