#include "windows/sales/prejvnos.h"

#include "books/masterdata/prices.h"
#include "books/sales/customer_order.h"
#include "books/schema/columns.h"
#include "core/prompt.h"
#include "store/cursor.h"
#include "ui/boxes.h"
#include "ui/document.h"
#include "ui/lookup.h"

namespace zop::windows::sales {

namespace col = zop::col;

Prejvnos::Prejvnos(ui::DocumentWindow& order)
    : Dobavnos(order) {
    // What the article costs the firm, for the clerk who gives a discount.
    auto purchase = [this](const char* caption, bool withVat) {
        auto value = [this, withVat]() -> store::Value {
            if (!hasArticle()) return Decimal();
            const Decimal net = books::discounted(article()[col::ncena_ar], article()[col::rabat]);
            return withVat ? books::withVat(net, rate()) : net;
        };
        auto& box = field<ui::NumberBox>(ui::Binding::of(
            store::Column{QStringLiteral("prikaz"), Kind::Numeric, 19, 2}, [] { return true; },
            std::move(value), [](store::Value) {}));
        box.mask(QStringLiteral("9,999,999,999.99"));
        box.alwaysReadOnly();
        box.setFocusPolicy(Qt::NoFocus);
        box.setFixedWidth(ui::widthFor(&box, 17));
        entry(1, QString::fromUtf8(caption), box);
    };
    purchase("Nabavna cena brez DDV", false);
    purchase("Nabavna cena z DDV", true);
}

// Only the article is required; the VAT per unit is written as it stands, typed or worked out.
bool Prejvnos::zapisi() {
    if (line()[col::sif_ar].trimmed().isEmpty()) {
        document().prompter().error(QStringLiteral("Šifra artikla je obvezna"));
        code().setFocus();
        return false;
    }
    const store::Row a = hasArticle() ? article().row() : store::Row::blank(article().layout(), {});
    line().edit([&](store::Row& r) { books::sales::completeOrderLine(r, a); });
    return true;
}

} // namespace zop::windows::sales
