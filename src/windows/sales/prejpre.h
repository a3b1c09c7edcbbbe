#pragma once
// The customer-order review: a customer's orders with their lines, delivered quantities included;
// and "Izpis obveznosti", the order lines still open under the filter's bounds.
#include "ui/filter_report.h"
#include "ui/partner_review.h"

namespace zop::windows::sales {

class Prejpre : public ui::PartnerReview {
public:
    explicit Prejpre(books::Station& station);
};

class Prejiz : public ui::FilterReport {
public:
    explicit Prejiz(books::Station& station, QWidget* parent = nullptr);
};

} // namespace zop::windows::sales
