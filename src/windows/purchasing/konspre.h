#pragma once
// The consignment review: a supplier's consignment receipts with their lines, and a print of all
// of them.
#include "ui/partner_review.h"

namespace zop::windows::purchasing {

class Konspre : public ui::PartnerReview {
public:
    explicit Konspre(books::Station& station);
};

} // namespace zop::windows::purchasing
