#include "windows/purchasing/konsvnos.h"

#include "books/purchasing/purchase_line.h"

namespace zop::windows::purchasing {

Konsvnos::Konsvnos(ui::DocumentWindow& receipt)
    : PurchaseLineWindow(receipt, QStringLiteral("konsvnos")) {
    // The line's three figures: its value, its margin and the VAT of its retail price.
    leaveOut(QStringLiteral("vrednost_ddv"));
    recaption(QStringLiteral("vrednost"), QStringLiteral("Vrednost"));
}

// Stored consignment lines carry it so: only leaving "Rabat" works it out, and "Zapiši" keeps it.
void Konsvnos::inputVat(store::Row& line, At at) {
    if (at == At::Discount) books::purchasing::setContainedInputVat(line);
}

bool Konsvnos::sellingLocked() const {
    return stockedWithStock();
}

} // namespace zop::windows::purchasing
