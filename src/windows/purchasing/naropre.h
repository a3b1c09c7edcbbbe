#pragma once
// The order review: a supplier's orders with their lines, and all of them printed.
#include "ui/partner_review.h"

namespace zop::windows::purchasing {

class Naropre : public ui::PartnerReview {
public:
    explicit Naropre(books::Station& station);
};

} // namespace zop::windows::purchasing
