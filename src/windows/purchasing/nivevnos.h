#pragma once
// The levelling line: an article's whole stock at a new retail price. "Zapiši" writes the pair,
// the stock in at the new price and out again at the price the article had when it was chosen, so
// that its quantity and purchase value stay as they were.
#include "windows/purchasing/purchase_line_window.h"

#include <optional>

namespace zop::windows::purchasing {

class Nivevnos : public PurchaseLineWindow {
public:
    explicit Nivevnos(ui::DocumentWindow& levelling);

protected:
    void inputVat(store::Row& line, At at) override;
    bool sellingLocked() const override { return false; }
    void fromArticle(store::Row& line, const store::Row& article, const Decimal& rate) override;
    void writeBack(const store::Row& line) override;

private:
    std::optional<Decimal> oldRetailPrice_; // malocena: from the article's choice to the pair
};

} // namespace zop::windows::purchasing
