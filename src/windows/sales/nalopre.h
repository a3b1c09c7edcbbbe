#pragma once
// "Pregled delovnih nalogov": the work orders in number order, one at a time, with the materials
// they took and their prices; "Tiskaj" prints the current one.
#include "windows/sales/order_review.h"

namespace zop::windows::sales {

class Nalopre : public OrderReview {
public:
    explicit Nalopre(books::Station& station);
};

// "Pregled servisnih nalogov": the service orders as they were stored, with their parts.
class Servpre : public OrderReview {
public:
    explicit Servpre(books::Station& station);
};

} // namespace zop::windows::sales
