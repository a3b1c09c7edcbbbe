#pragma once
// "Izpis Konsignacije": consignment lines under the filter's bounds, by article, partner or
// document, in detail or in summary, and their monthly chart.
#include "ui/filter_report.h"

namespace zop::windows::purchasing {

class Konsiz : public ui::FilterReport {
public:
    explicit Konsiz(books::Station& station, QWidget* parent = nullptr);
};

} // namespace zop::windows::purchasing
