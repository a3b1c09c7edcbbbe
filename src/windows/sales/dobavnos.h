#pragma once
// A delivery-note line: the article, priced by the customer's quantity tier and discount (on a
// transfer note at the average purchase price), a quantity within a stocked article's stock, and
// in wholesale mode a changed price offered back to the article list. "Zapiši" fixes the VAT, the
// amount and the article's prices of the moment, and takes the goods out of stock.
//
// The other sales lines (proforma, loan, service) differ in a few rules: each is a hook here.
#include "ui/line_window.h"

namespace zop::ui {
class NumberBox;
}

namespace zop::windows::sales {

class Dobavnos : public ui::LineWindow {
public:
    explicit Dobavnos(ui::DocumentWindow& note);

    ui::NumberBox& quantity() const { return *quantity_; }

protected:
    bool zapisi() override;

    // The hooks.
    virtual bool checksStock() const { return true; }
    virtual void priceByQuantity(store::Row& line); // leaving the quantity
    virtual void offerPriceBack();                  // leaving the price
    virtual void complete(store::Row& line);        // "Zapiši": VAT, amount, recorded prices
    virtual void moveStock(store::Row& article, const Decimal& quantity);
    virtual bool requiresQuantity() const { return true; } // "Zapiši" refuses a quantity of 0
    virtual bool transferNote() const;                     // a header without the flag overrides it
    virtual bool pricedOnChoice() const { return true; }   // the article brings its price

    Decimal rate() const; // t: the article's tax rate
    bool hasArticle() const;
    // The tiers' prices without VAT are not shown (a loan line shows the tiers with VAT only).
    void withoutNetTiers();

private:
    void edit(const std::function<void(store::Row&)>& change);
    bool articleChosen();
    bool quantityLeft();
    bool vatAgain();

    ui::NumberBox* quantity_;
    std::vector<QString> netTiers_; // their fields' names
    bool wholesale_;
};

} // namespace zop::windows::sales
