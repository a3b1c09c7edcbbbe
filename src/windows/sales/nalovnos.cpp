/*
 * Enters one material of a work order. Choosing an article fills in its name where the line has
 * none and redraws the window, so the stock shown beside the quantity belongs to the article just
 * chosen.
 */
#include "windows/sales/nalovnos.h"

#include "books/schema/columns.h"
#include "core/prompt.h"
#include "store/cursor.h"
#include "ui/boxes.h"
#include "ui/form.h"
#include "ui/lookup.h"

#include <QPushButton>

namespace zop::windows::sales {

namespace col = zop::col;
using ui::Binding;
using ui::NumberBox;

Nalovnos::Nalovnos(ui::LineHost& order)
    : LineWindow(order, QStringLiteral("Vnos artiklov")) {
    // A name typed before the code stays.
    articleFields(0, [this] {
        // A name of spaces alone counts as empty and is replaced by the article's.
        if (line()[col::naz_ar].trimmed().isEmpty()) {
            const QString name = article()[col::naz_ar];
            line().edit([&](store::Row& r) { r.set(col::naz_ar, name); });
        }
        refresh();
        return true;
    });
    quantity_ = &number(0, "Količina", Binding::column(line(), col::kolicina), "999,999,999,999,999.999");
    // Bound to the article and not to the line, so it shows stock and stores nothing on the order.
    display(0, "Zaloga", Binding::column(article(), col::sta_ar), "999,999,999,999,999.999");
    zapisiButton().setText(QStringLiteral("Z&apiši"));
    code().setFocus();
}

// The quantity is not tested here: Save cuts it to the stock.
bool Nalovnos::zapisi() {
    return hasArticleCode(QStringLiteral("Šifra artikla je obvezna"));
}

} // namespace zop::windows::sales
