/*
 * Selects the articles within the bounds in the chosen order, writes them to the work table and
 * returns the same rows for printing.
 */
#include "books/stock/count_sheets.h"

#include "books/schema/dbf_fields.h"
#include "books/schema/tables.h"
#include "books/station.h"
#include "books/stock/work_table.h"
#include "store/installation.h"
#include "store/table.h"

namespace zop::books::stock {

QString countSheetsFile(const Station& station) {
    return station.installation().resolve(station.dataFolder(), QStringLiteral("INVEPOPI.DBF"));
}

PrintRows countSheets(Station& station, const ArtiBounds& bounds, SheetOrder order) {
    const SqlCondition cond = izfilter(bounds).sql();
    store::Select s;
    // The condition's text and its values belong together, so both come from the one izfilter()
    // result.
    s.sql = cond.where;
    s.sqlValues = cond.values;
    switch (order) {
    case SheetOrder::Code:
        s.order = QStringLiteral("sif_ar");
        break;
    case SheetOrder::Name:
        s.order = QStringLiteral("naz_ar");
        break;
    case SheetOrder::Group:
        s.order = QStringLiteral("sif_gr+naz_ar");
        break;
    }
    auto articles = station.installation().open(station.connection(), station.dataFolder(), tables::arti);
    // Read once and held in memory: the file and the printed sheets get the same rows, even if an
    // article changes in between.
    PrintRows sheets{articles->layout(), articles->select(s)};
    writeWorkTable(countSheetsFile(station), fieldsOfColumns(schema::fieldsOf(tables::arti)), sheets.rows);
    return sheets;
}

} // namespace zop::books::stock
