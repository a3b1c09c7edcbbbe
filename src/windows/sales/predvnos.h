#pragma once
// A proforma line: the delivery-note line's article, tiers and discount, without the stock. The
// quantity falls back to the article's stored net price below the tiers, nothing is offered back
// to the article list, and "Zapiši" checks only the article code.
#include "windows/sales/dobavnos.h"

namespace zop::windows::sales {

class Predvnos : public Dobavnos {
public:
    explicit Predvnos(ui::DocumentWindow& proforma);

protected:
    bool zapisi() override;
    bool checksStock() const override { return false; }
    bool transferNote() const override { return false; }
    void priceByQuantity(store::Row& line) override;
    void offerPriceBack() override {}
    void complete(store::Row& line) override;
    void moveStock(store::Row&, const Decimal&) override {}
};

} // namespace zop::windows::sales
