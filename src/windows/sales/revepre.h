#pragma once
// The loan review: a partner's loans with the lines of each; and "Izpis Reverzov", the loan lines
// under the filter's bounds by article, partner or loan, and their value by month.
#include "ui/filter_report.h"
#include "ui/partner_review.h"

namespace zop::windows::sales {

class Revepre : public ui::PartnerReview {
public:
    explicit Revepre(books::Station& station);
};

class Reveiz : public ui::FilterReport {
public:
    explicit Reveiz(books::Station& station, QWidget* parent = nullptr);
};

} // namespace zop::windows::sales
