#pragma once
// "Izpis Nabave": the receipt lines under the filter's bounds, by article, supplier or receipt, and
// their value by month.
#include "ui/filter_report.h"

namespace zop::windows::purchasing {

class Previz : public ui::FilterReport {
public:
    explicit Previz(books::Station& station, QWidget* parent = nullptr);
};

} // namespace zop::windows::purchasing
