#pragma once
// "Izpis Naročil": the orders by number and date, their lines under each.
#include "ui/filter_report.h"

namespace zop::windows::purchasing {

class Naroiz : public ui::FilterReport {
public:
    explicit Naroiz(books::Station& station, QWidget* parent = nullptr);
};

} // namespace zop::windows::purchasing
