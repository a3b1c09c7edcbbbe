#pragma once
// The invoice review: a customer's invoices with their delivery notes, the payments typed in, the
// unpaid and overdue ones printed as lists, open items and reminders.
#include "ui/partner_review.h"

namespace zop::windows::sales {

class Racupre : public ui::PartnerReview {
public:
    explicit Racupre(books::Station& station);
};

} // namespace zop::windows::sales
