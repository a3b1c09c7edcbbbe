#pragma once
// The reports over the retail journal: the sales report on the report filter with its monthly
// chart, and turnover by tax rate, discounts on receipts and turnover by card for a date range.
#include "ui/date_range_report.h"
#include "ui/filter_report.h"

namespace zop::windows::retail {

// "Izpis Maloprodaje": by articles MALOIZAR, by documents MALOIZDO; the journal has no partner.
class Maloiz : public ui::FilterReport {
public:
    explicit Maloiz(books::Station& station, QWidget* parent = nullptr);
};

// "Izpis prometa po stopnjah": the journal in the order it was written.
class Maloprom : public ui::DateRangeReport {
public:
    explicit Maloprom(books::Station& station, QWidget* parent = nullptr);
};

// "Izpis popustov po paragonih": discounted lines of stocked goods; only its buttons close it.
class Malopopu : public ui::DateRangeReport {
public:
    explicit Malopopu(books::Station& station, QWidget* parent = nullptr);
};

// "Izpis prometa po karticah": the journal by card type.
class Maloizka : public ui::DateRangeReport {
public:
    explicit Maloizka(books::Station& station, QWidget* parent = nullptr);
};

} // namespace zop::windows::retail
