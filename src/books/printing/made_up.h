#pragma once
// Rows of a table's columns for a layout to run over where the firm has none yet: codes, names,
// small numbers and recent dates, each fitted to its column.
#include "store/row.h"

#include <QDate>
#include <vector>

namespace zop::books::printing {

std::vector<store::Row> madeUpRows(const store::LayoutPtr& layout, int count, const QDate& today);
// The columns a declared table has, for a free table whose file is not there yet.
store::LayoutPtr declaredLayout(const TableDef& def);

} // namespace zop::books::printing
