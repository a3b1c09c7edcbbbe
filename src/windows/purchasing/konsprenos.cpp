#include "windows/purchasing/konsprenos.h"

#include "books/purchasing/copy_lines.h"
#include "books/purchasing/purchase_line.h"
#include "books/schema/columns.h"
#include "books/stock/document_saves.h"
#include "store/cursor.h"
#include "windows/purchasing/prevvnos.h"

namespace zop::windows::purchasing {

namespace col = zop::col;

Konsprenos::Konsprenos(ui::DocumentWindow& receipt, ui::CopySource& consignmentLines)
    : CopyWindow(receipt, consignmentLines, QStringLiteral("konsprenos"), QStringLiteral("Prevzemnice PP"),
                 QStringLiteral("Vse prevzemnice"), [&receipt] { return Prevvnos(receipt).run(); }) {
    listColumn(QStringLiteral("sif_dok"), 8);
    listColumn(QStringLiteral("sif_ar"));
    listColumn(QStringLiteral("naz_ar"));
    listColumn(QStringLiteral("kolicina"), 11);
    listColumn(QStringLiteral("cena"), 11);
    listColumn(QStringLiteral("sif_pp"));
    listColumn(QStringLiteral("odjava"), 11);
}

// Under either option, only lines with something still to take.
bool Konsprenos::listed(const store::Row& consignmentLine, bool) const {
    return books::purchasing::stillOnConsignment(consignmentLine);
}

void Konsprenos::propose(store::Row& line, const store::Row& consignmentLine) {
    books::purchasing::proposeFromConsignment(line, consignmentLine);
}

void Konsprenos::consignmentStock(int sign) {
    store::Cursor& article = sourceArticle();
    if (article.atEnd() || !article[col::skl_ar]) return;
    const store::Row k = source().row();
    article.edit([&](store::Row& a) { books::stock::consignmentStock(a, k, sign); });
}

// The whole consignment leaves stock first; the receipt line then brings its own quantity and value.
void Konsprenos::beforeLineWindow() {
    consignmentStock(-1);
}

// What stays on consignment comes back into stock at its new value.
void Konsprenos::written(const store::Row& line) {
    source().edit([&](store::Row& k) { books::purchasing::keepOnConsignment(k, line[col::kolicina]); });
    consignmentStock(1);
}

} // namespace zop::windows::purchasing
