#pragma once
// The count sheets printed before an inventory count: the articles within the article and group
// bounds, whatever their stock, validity or stock flag, with every column of the article list.
#include "books/report_filter.h"
#include "books/report_rows.h"

namespace zop::books {
class Station;
}

namespace zop::books::stock {

// The order options: by code, by name, by main group (within one group by name).
enum class SheetOrder { Code = 1, Name = 2, Group = 3 };

// The articles of the sheets, also written to INVEPOPI.DBF in the data folder for outside readers.
// The sheets print these rows: another station's sheets, written meanwhile, do not change them.
PrintRows countSheets(Station& station, const ArtiBounds& bounds, SheetOrder order);

QString countSheetsFile(const Station& station);

} // namespace zop::books::stock
