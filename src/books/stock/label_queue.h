#pragma once
// The shelf-label queue: one shared free table, one row per label to print, written row by row at
// once so that every station sees it at once. Documents' Save and Undo never touch it.
#include "store/row.h"

#include <memory>
#include <vector>

namespace zop::store {
class Table;
}

namespace zop::books {
class Station;
}

namespace zop::books::stock {

struct Label {
    QString sif_ar, naz_ar, em_ar, sif_da;
    Decimal kolicina, pcena_ar, mpcena_ar;
};

// How many labels a count asks for: its whole part; none below 1.
int labelCount(const Decimal& count);
// A receipt line's labels: one for its mark "1", its quantity for its mark "M".
int labelsOfLine(const store::Row& line);

class LabelQueue {
public:
    explicit LabelQueue(Station& station);
    ~LabelQueue();

    std::int64_t count();
    void clear();
    void add(const Label& label, int copies = 1);
    // Each label `copies` times, side by side, in one write.
    void add(const std::vector<Label>& labels, int copies);
    std::vector<store::Row> rows(); // in the order queued
    store::LayoutPtr layout() const;

private:
    store::Row rowOf(const Label& label) const;

    std::unique_ptr<store::Table> table_;
    QDate today_;
};

} // namespace zop::books::stock
