/*
 * Copies a loan line into a delivery note and keeps the article's stock in step.
 * beforeLineWindow() puts the line's quantity back into stock, the delivery-note window works on
 * that stock, and written() lowers the loan line and takes the rest out again.
 */
#include "windows/sales/reveprenos.h"

#include "books/sales/loan.h"
#include "books/schema/columns.h"
#include "books/stock/live_stock.h"
#include "store/cursor.h"
#include "windows/sales/dobavnos.h"

namespace zop::windows::sales {

namespace col = zop::col;

Reveprenos::Reveprenos(ui::DocumentWindow& note, ui::CopySource& loanLines)
    : CopyWindow(note, loanLines, QStringLiteral("reveprenos"), QStringLiteral("Reverzi PP"),
                 QStringLiteral("Vsi reverzi"), [&note] { return Dobavnos(note).run(); }) {
    listColumn(QStringLiteral("sif_dok"), 6);
    listColumn(QStringLiteral("sif_ar"), 9);
    listColumn(QStringLiteral("naz_ar"), 20);
    listColumn(QStringLiteral("kolicina"), 12);
    listColumn(QStringLiteral("cena"), 17);
    listColumn(QStringLiteral("naz_pp"), 20);
}

// The partner's lines still on loan; every partner's lines, whatever is left on them.
bool Reveprenos::listed(const store::Row& loanLine, bool everyone) const {
    return everyone || books::sales::stillOnLoan(loanLine);
}

void Reveprenos::propose(store::Row& line, const store::Row& loanLine) {
    books::sales::proposeFromLoan(line, loanLine);
}

// What the loan line holds, into or out of a stocked article's stock.
void Reveprenos::loanStock(int sign) {
    store::Cursor& article = sourceArticle();
    if (article.atEnd() || !article[col::skl_ar]) return;
    // issue() takes goods out, so the sign is turned: with 10 on the loan line, sign 1 issues -10,
    // a return, and sign -1 issues 10.
    const Decimal q = Decimal(sign) * source()[col::kolicina];
    article.edit([&](store::Row& a) { books::stock::issue(a, -q); });
}

void Reveprenos::beforeLineWindow() {
    loanStock(1);
}

void Reveprenos::written(const store::Row& line) {
    // The loan line is lowered first because loanStock reads its quantity anew: of 10 lent and 4
    // delivered, 6 go out again, where the reverse order would take all 10.
    source().edit([&](store::Row& l) { books::sales::deliverFromLoan(l, line[col::kolicina]); });
    loanStock(-1);
}

} // namespace zop::windows::sales
