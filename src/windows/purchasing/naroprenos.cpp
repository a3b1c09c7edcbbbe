/*
 * Copies one order line into a goods receipt. CopyWindow drives the steps and calls back here:
 * listed() picks the order lines offered, propose() fills the receipt line from the chosen one,
 * and written() books the quantity taken on the order line. The receipt line itself is entered in
 * a Prevvnos on the same receipt.
 */
#include "windows/purchasing/naroprenos.h"

#include "books/purchasing/copy_lines.h"
#include "books/schema/columns.h"
#include "store/cursor.h"
#include "windows/purchasing/prevvnos.h"

namespace zop::windows::purchasing {

namespace col = zop::col;

Naroprenos::Naroprenos(ui::DocumentWindow& receipt, ui::CopySource& orderLines)
    : CopyWindow(receipt, orderLines, QStringLiteral("naroprenos"), QStringLiteral("Prevzemnice PP"),
                 QStringLiteral("Vse prevzemnice"), [&receipt] { return Prevvnos(receipt).run(); }) {
    setWindowTitle(QStringLiteral("Prenos naročil"));
    listColumn(QStringLiteral("sif_dok"), 8);
    listColumn(QStringLiteral("sif_ar"));
    listColumn(QStringLiteral("naz_ar"));
    listColumn(QStringLiteral("kolicina"), 11);
    listColumn(QStringLiteral("odprema"), 11);
    listColumn(QStringLiteral("cena"), 11);
    listColumn(QStringLiteral("sif_pp"));
}

// Under either option, only lines with something still to take.
bool Naroprenos::listed(const store::Row& orderLine, bool) const {
    return books::purchasing::stillToReceive(orderLine);
}

void Naroprenos::propose(store::Row& line, const store::Row& orderLine) {
    books::purchasing::proposeFromOrder(line, orderLine);
}

// The quantity is read from the finished receipt line, not from the proposal: if 10 were proposed
// and the clerk changed it to 6, the order line counts 6.
void Naroprenos::written(const store::Row& line) {
    source().edit([&](store::Row& o) { books::purchasing::countReceived(o, line[col::kolicina]); });
}

} // namespace zop::windows::purchasing
