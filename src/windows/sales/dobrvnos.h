#pragma once
// A credit-note line: how much came back, the new price and discount, the VAT worked out at the
// article's rate of today, and the delivered values beside them. "Zapiši" returns the goods that
// came back since the line was last written to a stocked article's stock.
#include "ui/line_window.h"

#include <memory>

namespace zop::windows::sales {

class Dobrvnos : public ui::LineWindow {
public:
    explicit Dobrvnos(ui::DocumentWindow& note);

    ui::NumberBox& returned() const { return *returned_; }
    void reject() override {} // Escape and the close keep the line: it is left through "Zapiši"

protected:
    bool zapisi() override;

private:
    Decimal rate() const;
    bool vatAgain();

    std::shared_ptr<store::Value> vrnjeno_;
    Decimal before_; // the line's quantity when the window opened
    ui::NumberBox* returned_;
};

} // namespace zop::windows::sales
