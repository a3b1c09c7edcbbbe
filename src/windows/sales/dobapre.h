#pragma once
// The delivery-note review: a customer's delivery notes with the lines of each; and "Izpis Prodaje",
// the note lines under the filter's bounds by article, customer or note, and their value by month.
#include "ui/filter_report.h"
#include "ui/partner_review.h"

namespace zop::windows::sales {

// The grids of a review of delivery notes, and of loans, which show theirs alike.
void noteColumns(ui::PartnerReview& review);

class Dobapre : public ui::PartnerReview {
public:
    explicit Dobapre(books::Station& station);
};

class Dobaiz : public ui::FilterReport {
public:
    explicit Dobaiz(books::Station& station, QWidget* parent = nullptr);
};

} // namespace zop::windows::sales
