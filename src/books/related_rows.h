#pragma once
// The related rows a layout names, looked up for a print of any window: a relation is a declared
// table by name (arti, part, grup, davk, ...), its key that table's primary key; `poda` is the one
// settings row.
#include "report/report.h"

#include <map>

namespace zop::books {

class Station;

// `tables` maps a relation to its table where the layout names another (kupec -> part).
report::Related relatedRows(Station& station, std::map<QString, QString> tables = {});
// The layout's own mapping of relations to tables.
std::map<QString, QString> relationTables(const report::Definition& layout);

// The column a relation's key is compared with: the primary key, else the first column of the
// first tag (a document's number). Empty for a table without tags: a relation of one row.
QString relationKey(const TableDef& def);

} // namespace zop::books
