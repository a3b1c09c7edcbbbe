#include "windows/sales/predvnos.h"

#include "books/masterdata/prices.h"
#include "books/sales/proforma.h"
#include "books/schema/columns.h"
#include "core/prompt.h"
#include "store/cursor.h"
#include "ui/boxes.h"
#include "ui/document.h"
#include "ui/lookup.h"

#include <QLabel>

namespace zop::windows::sales {

namespace col = zop::col;
using ui::Binding;

Predvnos::Predvnos(ui::DocumentWindow& proforma)
    : Dobavnos(proforma) {
    for (auto* label : findChildren<QLabel*>())
        if (label->buddy() && label->buddy()->objectName() == QLatin1String("cena"))
            label->setText(QStringLiteral("Cena brez DDV"));
    // The VAT per unit shows two decimals; a value left as shown keeps all it holds.
    if (auto* vat = findChild<ui::NumberBox*>(QStringLiteral("davek")))
        vat->mask(QStringLiteral("9,999,999,999.99"));
    // The purchase price after the supplier's discount, without and with VAT: for the eye only.
    auto purchase = [this](bool vat) {
        return Binding::of(
            store::Column{vat ? QStringLiteral("nabavna_ddv") : QStringLiteral("nabavna"), Kind::Numeric, 19,
                          2},
            [] { return true; },
            [this, vat]() -> store::Value {
                if (!hasArticle()) return Decimal();
                const Decimal net = books::discounted(article()[col::ncena_ar], article()[col::rabat]);
                return vat ? books::withVat(net, rate()) : net;
            },
            [](store::Value) {});
    };
    for (auto [caption, vat] :
         {std::pair{"Nabavna cena brez DDV", false}, std::pair{"Nabavna cena z DDV", true}}) {
        auto& box = field<ui::NumberBox>(purchase(vat));
        box.mask(QStringLiteral("9,999,999,999.99"));
        box.alwaysReadOnly();
        box.setFocusPolicy(Qt::NoFocus);
        box.setFixedWidth(ui::widthFor(&box, 17));
        entry(1, QString::fromUtf8(caption), box);
    }
}

void Predvnos::priceByQuantity(store::Row& line) {
    books::sales::priceProformaByQuantity(line, article().row(), rate());
}

void Predvnos::complete(store::Row& line) {
    books::sales::completeProformaLine(line);
}

// Quantity and price are not checked: a line of 0 is written with amount 0.
bool Predvnos::zapisi() {
    if (line()[col::sif_ar].trimmed().isEmpty()) {
        document().prompter().error(QStringLiteral("Šifra artikla je obvezna"));
        code().setFocus();
        return false;
    }
    line().edit([this](store::Row& r) { complete(r); });
    return true;
}

} // namespace zop::windows::sales
