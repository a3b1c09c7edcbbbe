#pragma once
// The receipt review: a supplier's goods receipts with their lines, the payment of each typed in,
// the unpaid ones printed.
#include "ui/partner_review.h"

namespace zop::windows::purchasing {

// The columns a review of receipts, goods or consignment, shows of them and of their lines.
void receiptColumns(ui::PartnerReview& review);

class Prevpre : public ui::PartnerReview {
public:
    explicit Prevpre(books::Station& station);
};

} // namespace zop::windows::purchasing
