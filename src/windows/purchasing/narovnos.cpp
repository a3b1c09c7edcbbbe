#include "windows/purchasing/narovnos.h"

#include "books/schema/columns.h"
#include "core/prompt.h"
#include "store/cursor.h"
#include "ui/boxes.h"
#include "ui/document.h"
#include "ui/lookup.h"

namespace zop::windows::purchasing {

namespace col = zop::col;
using ui::Binding;
using ui::NumberBox;

Narovnos::Narovnos(ui::DocumentWindow& order)
    : LineWindow(order, QStringLiteral("Vnos artiklov")) {
    setObjectName(QStringLiteral("narovnos"));
    // Every article accepted replaces the name and the price with its own.
    articleFields(0, [this] {
        const store::Row a = article().row();
        line().edit([&](store::Row& r) {
            r.set(col::naz_ar, a[col::naz_ar]);
            r.set(col::cena, a[col::ncena_ar]);
        });
        refresh();
        return true;
    });
    auto& quantity = field<NumberBox>(Binding::column(line(), col::kolicina));
    quantity.mask(QStringLiteral("999,999,999,999,999.999"));
    quantity.setFixedWidth(ui::widthFor(&quantity, 24));
    entry(0, QStringLiteral("Količina"), quantity);
    auto& stock = field<NumberBox>(Binding::of(
        store::Column{QStringLiteral("zaloga"), Kind::Numeric, 19, 3}, [] { return true; },
        [this] { return store::Value(article().atEnd() ? Decimal() : article()[col::sta_ar]); },
        [](store::Value) {}));
    stock.alwaysReadOnly();
    stock.setFocusPolicy(Qt::NoFocus);
    stock.setFixedWidth(ui::widthFor(&stock, 24));
    entry(0, QStringLiteral("Zaloga"), stock);
    auto& price = field<NumberBox>(Binding::column(line(), col::cena));
    price.mask(QStringLiteral("9,999,999,999,999,999.99"));
    price.setFixedWidth(ui::widthFor(&price, 25));
    entry(0, QStringLiteral("Cena:"), price);
    code().setFocus();
}

// Quantity and price are the clerk's: a line of 0 is an order line all the same.
bool Narovnos::zapisi() {
    return hasArticleCode(QStringLiteral("Šifra artikla je obvezna"));
}

} // namespace zop::windows::purchasing
