#include "windows/purchasing/prevvnos.h"

#include "books/purchasing/purchase_line.h"

namespace zop::windows::purchasing {

Prevvnos::Prevvnos(ui::DocumentWindow& receipt)
    : PurchaseLineWindow(receipt, QStringLiteral("prevvnos")) {}

// Worked out from the price and discount of the moment "Rabat" is left, and only then: a later
// price keeps it. Another supplier's line keeps what it has.
void Prevvnos::inputVat(store::Row& line, At at) {
    if (at == At::Discount && vatPayer()) books::purchasing::setInputVat(line);
}

Decimal Prevvnos::inputVatValue() const {
    return vatPayer() ? PurchaseLineWindow::inputVatValue() : Decimal();
}

} // namespace zop::windows::purchasing
