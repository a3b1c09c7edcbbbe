#pragma once
// The receipt review: a supplier's goods receipts with their lines, the payment of each typed in,
// the unpaid ones printed.
#include "ui/partner_review.h"

namespace zop::windows::purchasing {

class Prevpre : public ui::PartnerReview {
public:
    explicit Prevpre(books::Station& station);
};

} // namespace zop::windows::purchasing
