#pragma once
// The invoice review: a customer's invoices with their delivery notes, the payments typed in, the
// unpaid and overdue ones printed as lists, open items and reminders.
#include "ui/partner_review.h"

namespace zop::windows::sales {

class Racupre : public ui::PartnerReview {
public:
    explicit Racupre(books::Station& station);
};

// Whether an invoice (with the days of its payment term as `dni_va`) is paid exactly, and whether
// it is unpaid and its due date has passed by `today`. A term not in the list counts 0 days.
bool paid(const store::Row& invoice);
bool overdue(const store::Row& invoice, const QDate& today);

} // namespace zop::windows::sales
