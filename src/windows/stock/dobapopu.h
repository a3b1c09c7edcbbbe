#pragma once
// "Izpis popustov po dobavnicah": the delivery-note lines of stocked articles sold at a price other
// than the list price recorded on the line, within a range of dates.
#include "ui/date_range_report.h"

namespace zop::windows::stock {

class Dobapopu : public ui::DateRangeReport {
public:
    explicit Dobapopu(books::Station& station, QWidget* parent = nullptr);
};

} // namespace zop::windows::stock
