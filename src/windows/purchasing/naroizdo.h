#pragma once
// "Izpis obveznosti": what suppliers still owe the firm, the order lines not yet received in full.
#include "ui/filter_report.h"

namespace zop::windows::purchasing {

class Naroizdo : public ui::FilterReport {
public:
    explicit Naroizdo(books::Station& station, QWidget* parent = nullptr);
};

} // namespace zop::windows::purchasing
