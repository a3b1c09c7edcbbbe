#pragma once
// The credit-note review: a partner's credit and debit notes, the lines of the one under the
// cursor, and "Tiskaj" printing that note.
#include "ui/partner_review.h"

namespace zop::windows::sales {

class Dobrpre : public ui::PartnerReview {
public:
    explicit Dobrpre(books::Station& station);
};

} // namespace zop::windows::sales
