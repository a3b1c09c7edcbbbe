#pragma once
// The proforma review: a customer's proformas with the lines of each; and "Izpis Predračunov", the
// proforma lines under the filter's bounds by article, customer or proforma, and their value by month.
#include "ui/filter_report.h"
#include "ui/partner_review.h"

namespace zop::windows::sales {

class Predpre : public ui::PartnerReview {
public:
    explicit Predpre(books::Station& station);
};

class Prediz : public ui::FilterReport {
public:
    explicit Prediz(books::Station& station, QWidget* parent = nullptr);
};

} // namespace zop::windows::sales
