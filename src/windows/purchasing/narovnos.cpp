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
    number(0, "Količina", Binding::column(line(), col::kolicina), "999,999,999,999,999.999");
    display(0, "Zaloga",
            Binding::shown(
                "zaloga", 3,
                [this] { return store::Value(article().atEnd() ? Decimal() : article()[col::sta_ar]); }),
            "999,999,999,999,999.999");
    number(0, "Cena:", Binding::column(line(), col::cena), "9,999,999,999,999,999.99");
    code().setFocus();
}

// Quantity and price are the clerk's: a line of 0 is an order line all the same.
bool Narovnos::zapisi() {
    return hasArticleCode(QStringLiteral("Šifra artikla je obvezna"));
}

} // namespace zop::windows::purchasing
