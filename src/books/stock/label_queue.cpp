/*
 * Keeps the label queue in the shared table `nalepke`, opened for as long as the LabelQueue lives.
 * Labels become rows through rowOf() and go straight to the table, with nothing held back for a
 * later save.
 */
#include "books/stock/label_queue.h"

#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/station.h"
#include "store/dbf_table.h"
#include "store/installation.h"
#include "store/table.h"

namespace zop::books::stock {

// 2.9 gives 2; 0.99 and negative counts give 0.
int labelCount(const Decimal& count) {
    if (count < Decimal(1)) return 0;
    return int(count.truncated(0).toInt64());
}

// The marks add up before the fraction is cut: both marks with quantity 2.5 make 3.5, so 3 labels.
int labelsOfLine(const store::Row& line) {
    Decimal count;
    if (line[col::nalepke_1]) count += Decimal(1);
    if (line[col::nalepke_m]) count += line[col::kolicina];
    return labelCount(count);
}

LabelQueue::LabelQueue(Station& station)
    : table_(station.installation().open(station.connection(), station.dataFolder(), tables::nalepke))
    , today_(station.today()) {}

// Defined here, where store::Table is complete, as the unique_ptr needs to delete it.
LabelQueue::~LabelQueue() = default;

std::int64_t LabelQueue::count() {
    return table_->count();
}

// Removes the rows found by one select; a label queued by another station after that stays.
void LabelQueue::clear() {
    for (const store::Row& r : table_->select({}))
        table_->remove(r.recno());
}

store::Row LabelQueue::rowOf(const Label& label) const {
    store::Row r = table_->blank(today_);
    r.set(col::sif_ar, label.sif_ar);
    r.set(col::naz_ar, label.naz_ar);
    r.set(col::em_ar, label.em_ar);
    r.set(col::sif_da, label.sif_da);
    r.set(col::kolicina, label.kolicina);
    r.set(col::pcena_ar, label.pcena_ar);
    r.set(col::mpcena_ar, label.mpcena_ar);
    return r;
}

void LabelQueue::add(const Label& label, int copies) {
    for (int i = 0; i < copies; ++i) {
        store::Row r = rowOf(label);
        table_->insert(r);
    }
}

void LabelQueue::add(const std::vector<Label>& labels, int copies) {
    std::vector<store::Row> rows;
    for (const Label& l : labels)
        for (int i = 0; i < copies; ++i)
            rows.push_back(rowOf(l));
    // A free DBF table takes all rows in one write; any other table takes them one by one.
    if (auto* free = dynamic_cast<store::DbfTable*>(table_.get()))
        free->insertAll(rows);
    else
        for (store::Row& r : rows)
            table_->insert(r);
}

std::vector<store::Row> LabelQueue::rows() {
    return table_->select({});
}

store::LayoutPtr LabelQueue::layout() const {
    return table_->layout();
}

} // namespace zop::books::stock
