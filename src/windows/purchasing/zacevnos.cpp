/*
 * Sets the opening-balance line apart from its family: the supplier VAT value is left out, and
 * completing the line changes only the article's stock.
 */
#include "windows/purchasing/zacevnos.h"

#include "books/purchasing/purchase_line.h"
#include "books/schema/columns.h"
#include "books/stock/live_stock.h"
#include "store/cursor.h"

namespace zop::windows::purchasing {

namespace col = zop::col;

Zacevnos::Zacevnos(ui::LineHost& openingBalance)
    : PurchaseLineWindow(openingBalance, QStringLiteral("zacevnos")) {
    // Goods already in the house: no VAT of a supplier to show.
    leaveOut(QStringLiteral("vrednost_ddv"));
    recaption(QStringLiteral("vrednost"), QStringLiteral("Vrednost"));
}

// The moment is ignored: leaving the discount and completing the line give the same calculation.
void Zacevnos::inputVat(store::Row& line, At) {
    books::purchasing::setInputVat(line);
}

void Zacevnos::writeBack(const store::Row& line) {
    // Without a matching article there is no stock to raise.
    if (article().atEnd()) return;
    article().edit([&](store::Row& a) {
        if (a[col::skl_ar])
            books::stock::receive(a, line[col::kolicina], books::purchasing::valueWithoutVat(line));
    });
}

} // namespace zop::windows::purchasing
