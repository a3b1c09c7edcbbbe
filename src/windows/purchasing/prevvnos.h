#pragma once
// The receipt line: the purchasing line whose input VAT counts only for a supplier registered for VAT.
#include "windows/purchasing/purchase_line_window.h"

namespace zop::windows::purchasing {

class Prevvnos : public PurchaseLineWindow {
public:
    explicit Prevvnos(ui::DocumentWindow& receipt);

protected:
    void inputVat(store::Row& line, At at) override;
    Decimal inputVatValue() const override;
};

} // namespace zop::windows::purchasing
