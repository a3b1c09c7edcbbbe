#pragma once
// The receipt line: article, quantity, supplier price and discount, input VAT, the selling prices
// and margin; "Zapiši" fixes the amount, brings the goods into stock and queues shelf labels.
#include "ui/line_window.h"

class QCheckBox;

namespace zop::ui {
class Lookup;
}

namespace zop::windows::purchasing {

class Prevvnos : public ui::LineWindow {
public:
    explicit Prevvnos(ui::DocumentWindow& receipt);

    ui::Lookup& code() const { return *code_; }
    QCheckBox& wholeQuantityLabels() const { return *whole_; }
    QCheckBox& oneLabel() const { return *one_; }
    void refresh() override;

protected:
    bool zapisi() override;

private:
    void edit(const std::function<void(store::Row&)>& change);
    void recompute(); // R: the selling side and the displays
    bool articleChosen();
    bool priceLeft();
    bool retailPriceLeft();
    void askPriceBack(NumberCol linePrice, const std::function<void(store::Row&)>& write);
    bool vatPayer() const;

    ui::Lookup* code_;
    QWidget* quantity_;
    QList<QWidget*> retailLocked_;
    QCheckBox* whole_;
    QCheckBox* one_;
    bool retail_;
};

} // namespace zop::windows::purchasing
