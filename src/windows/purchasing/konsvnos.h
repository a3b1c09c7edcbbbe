#pragma once
// The consignment line: its input VAT is the part of the net purchase price that the rate
// contains, for every supplier; a stocked article with stock keeps its selling prices in either
// business mode.
#include "windows/purchasing/purchase_line_window.h"

namespace zop::windows::purchasing {

class Konsvnos : public PurchaseLineWindow {
public:
    explicit Konsvnos(ui::DocumentWindow& receipt);

protected:
    void inputVat(store::Row& line, At at) override;
    bool sellingLocked() const override;
};

} // namespace zop::windows::purchasing
