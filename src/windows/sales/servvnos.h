#pragma once
// A service order's parts line: a delivery-note line that offers no price back to the article list,
// knows no transfer note and takes its price from the quantity only.
#include "windows/sales/dobavnos.h"

namespace zop::windows::sales {

class Servvnos : public Dobavnos {
public:
    explicit Servvnos(ui::DocumentWindow& order)
        : Dobavnos(order) {}

protected:
    bool transferNote() const override { return false; }
    void offerPriceBack() override {}
    bool pricedOnChoice() const override { return false; }
};

} // namespace zop::windows::sales
