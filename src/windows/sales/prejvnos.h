#pragma once
// A customer-order line: priced as a delivery-note line by the quantity's tier and the customer's
// discount, with a VAT per unit that may be typed over. Quantity and stock are not checked, nothing
// leaves stock, and the delivered quantity is the delivery notes' to count.
#include "windows/sales/dobavnos.h"

namespace zop::windows::sales {

class Prejvnos : public Dobavnos {
public:
    explicit Prejvnos(ui::DocumentWindow& order);

protected:
    bool zapisi() override;
    bool checksStock() const override { return false; }
    bool transferNote() const override { return false; }
    void offerPriceBack() override {}
    void moveStock(store::Row&, const Decimal&) override {}
};

} // namespace zop::windows::sales
