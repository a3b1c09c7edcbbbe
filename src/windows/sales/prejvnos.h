#pragma once
// A customer-order line: the proforma's line window, except that a quantity below the tiers takes
// the retail price without VAT again, as the choice of the article did.
#include "windows/sales/predvnos.h"

namespace zop::windows::sales {

class Prejvnos : public Predvnos {
public:
    explicit Prejvnos(ui::DocumentWindow& order)
        : Predvnos(order) {}

protected:
    void priceByQuantity(store::Row& line) override;
};

} // namespace zop::windows::sales
