#include "windows/stock/invevnos.h"

#include "books/schema/columns.h"
#include "books/stock/count_line.h"
#include "books/stock/live_stock.h"
#include "core/prompt.h"
#include "store/cursor.h"
#include "ui/boxes.h"
#include "ui/document.h"
#include "ui/lookup.h"

namespace zop::windows::stock {

namespace col = zop::col;
using ui::Binding;
using ui::NumberBox;

Invevnos::Invevnos(ui::DocumentWindow& count)
    : LineWindow(count, QStringLiteral("Vnos artiklov")) {
    setObjectName(QStringLiteral("invevnos"));
    articleFields(0, [this] { return articleChosen(); });
    display(0, "Knjižno stanje", Binding::column(line(), col::izdaja), "999,999,999,999.999");
    display(0, "Cena", Binding::column(line(), col::cena), "999,999,999,999.99");
    display(0, "Davek", Binding::column(line(), col::davek), "999,999,999.9999");
    number(0, "Dejansko stanje", Binding::column(line(), col::prejem), "999,999,999,999.999");
    code().setFocus();
}

// The book quantity and prices as the count's workspace holds the article now, read when the code
// is entered: a line opened again and left as it stood keeps the book quantity it was counted against,
// or "Zapiši" would move the stock by whatever was sold since.
bool Invevnos::articleChosen() {
    if (!code().entered()) return true;
    const store::Row a = article().row();
    store::Cursor& tax = document().tax();
    const Decimal rate = tax.atEnd() ? Decimal() : tax[col::stopnja_da];
    line().edit([&](store::Row& r) { books::stock::takeBookValues(r, a, rate); });
    refresh();
    return true;
}

bool Invevnos::zapisi() {
    if (!hasArticleCode(QStringLiteral("Vnesi artikel"))) return false;
    line().edit([](store::Row& r) { books::stock::completeCountLine(r, r[col::prejem]); });
    const store::Row l = line().row();
    // The whole difference: a line opened again had its earlier one taken back when it opened.
    if (!article().atEnd() && article()[col::skl_ar])
        article().edit([&](store::Row& a) { books::stock::issue(a, l[col::izdaja] - l[col::prejem]); });
    return true;
}

} // namespace zop::windows::stock
