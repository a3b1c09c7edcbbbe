/*
 * Copies the label queue into the `barcode` table and returns the number of rows; the queue is not
 * emptied, so a second export hands over the same labels again.
 */
#include "books/stock/label_export.h"

#include "books/schema/dbf_fields.h"
#include "books/schema/tables.h"
#include "books/station.h"
#include "books/stock/label_queue.h"
#include "books/stock/work_table.h"
#include "store/installation.h"

namespace zop::books::stock {

std::uint32_t exportLabels(Station& station) {
    const std::vector<store::Row> labels = LabelQueue(station).rows();
    writeWorkTable(station.installation().freeTable(tables::barcode, station.dataFolder()),
                   schema::fieldsOf(tables::barcode), labels, dbf::Variant::DBase3, CodePage::Cp852);
    return std::uint32_t(labels.size());
}

} // namespace zop::books::stock
