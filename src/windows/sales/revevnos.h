#pragma once
// A loan line: priced as a delivery-note line, but a quantity of 0 is written, any changed price
// is offered to the article list (its price without VAT only), and "Zapiši" keeps the price with
// VAT and the tax code on the line.
#include "windows/sales/dobavnos.h"

namespace zop::windows::sales {

class Revevnos : public Dobavnos {
public:
    explicit Revevnos(ui::DocumentWindow& loan);

protected:
    bool requiresQuantity() const override { return false; }
    bool transferNote() const override { return false; }
    void offerPriceBack() override;
    void complete(store::Row& line) override;
};

} // namespace zop::windows::sales
