/*
 * Enters a price levelling as a pair of lines. Choosing an article takes its whole stock as the
 * quantity and remembers its retail price; the clerk then sets the new one. When the line is
 * accepted, writeBack() appends the opposite line at the remembered price.
 */
#include "windows/purchasing/nivevnos.h"

#include "books/masterdata/prices.h"
#include "books/purchasing/purchase_line.h"
#include "books/schema/columns.h"
#include "store/cursor.h"

namespace zop::windows::purchasing {

namespace col = zop::col;

Nivevnos::Nivevnos(ui::DocumentWindow& levelling)
    : PurchaseLineWindow(levelling, QStringLiteral("nivevnos")) {
    // The purchase side is the article's: only the selling side is levelled.
    for (const char* name : {"kolicina", "cena", "rabat", "nab_vrednost", "odvisni", "davek_n"})
        if (QWidget* f = fieldOf(QString::fromLatin1(name))) f->setEnabled(false);
}

// A levelling line carries no input VAT.
void Nivevnos::inputVat(store::Row& line, At) {
    line.set(col::davek_n, Decimal());
}

void Nivevnos::fromArticle(store::Row& line, const store::Row& article, const Decimal& rate) {
    PurchaseLineWindow::fromArticle(line, article, rate);
    line.set(col::kolicina, article[col::sta_ar]);
    oldRetailPrice_ = article[col::mpcena_ar];
}

// With 12 in stock and a retail price changed from 10.00 to 11.00, the first line holds 12 at
// 11.00 and the appended one -12 at 10.00. The remembered price is cleared for the next line; if
// no article was chosen here, the line's own price stands in. The base version is not called, so
// no receipt of goods is booked on the article.
void Nivevnos::writeBack(const store::Row& first) {
    if (!article().atEnd()) article().edit([](store::Row& a) { a.set(col::webcena_ar, books::webPrice(a)); });
    const Decimal old = oldRetailPrice_.value_or(first[col::mpcena]);
    oldRetailPrice_.reset();
    line().append([&](store::Row& r) {
        for (int i = 0; i < r.layout()->size(); ++i)
            r.setValue(i, first.value(i));
        // Only after all columns are copied: the copy would overwrite these values.
        // completeLevellingLine() comes last because it works on the changed row.
        r.set(col::kolicina, -first[col::kolicina]);
        r.set(col::mpcena, old);
        books::purchasing::completeLevellingLine(r);
    });
}

} // namespace zop::windows::purchasing
