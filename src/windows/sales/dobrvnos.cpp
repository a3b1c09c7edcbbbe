/*
 * Corrects one line by asking how much came back instead of what the new quantity is. The
 * constructor derives the returned quantity from the row, a changed price or discount reworks the
 * VAT, and zapisi completes the row and moves the article's stock by the difference from before_.
 * That member must therefore hold the quantity the stock already reflects.
 */
#include "windows/sales/dobrvnos.h"

#include "books/sales/sales_line.h"
#include "books/schema/columns.h"
#include "books/stock/live_stock.h"
#include "store/cursor.h"
#include "ui/boxes.h"
#include "ui/document.h"

#include <QPushButton>

namespace zop::windows::sales {

namespace col = zop::col;
using ui::Binding;
using ui::NumberBox;

Dobrvnos::Dobrvnos(ui::DocumentWindow& note)
    : LineWindow(note, QStringLiteral("Vnos artiklov"))
    , vrnjeno_(std::make_shared<store::Value>(Decimal())) {
    // No close box: the line is left through "Zapiši".
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
    store::Cursor& l = line();
    // The returned quantity is the delivered one less the line's present one: with 10 delivered
    // and 8 on the line, the field opens at 2.
    before_ = l[col::kolicina];
    *vrnjeno_ = l[col::skolicina] - before_;

    auto& name = field<ui::TextBox>(Binding::column(l, col::naz_ar));
    name.alwaysReadOnly();
    name.setFocusPolicy(Qt::NoFocus);
    name.setFixedWidth(ui::widthFor(&name, 31));
    entry(0, QStringLiteral("Naziv"), name);
    returned_ = &number(0, "Vrnjena količina", Binding::number(vrnjeno_, 19, 3), "999,999,999,999,999.999");
    returned_->setObjectName(QStringLiteral("vrnjeno"));
    auto& price = number(0, "Cena", Binding::column(l, col::cena), "9,999,999,999,999.99");
    auto& discount = number(0, "Rabat", Binding::column(l, col::rabat), "99.99");
    number(0, "Davek", Binding::column(l, col::davek), "9,999,999,999.9999");
    price.onLeave([this] { return vatAgain(); });
    discount.onLeave([this] { return vatAgain(); });

    heading(1, QStringLiteral("Stari podatki"));
    // A separate copy for the display: zapisi moves before_ on, while the old quantity shown stays
    // the one found at opening.
    const Decimal before = before_;
    display(1, "Količina", Binding::shown("stara_kol", 3, [before] { return store::Value(before); }),
            "999,999,999,999,999.999");
    display(1, "Cena", Binding::column(l, col::scena), "9,999,999,999,999.99");
    display(1, "Rabat", Binding::column(l, col::srabat), "99.99");
    display(1, "Davek", Binding::column(l, col::sdavek), "9,999,999,999.9999");

    zapisiButton().setText(QStringLiteral("Z&apiši"));
    vatAgain(); // the VAT of the moment, which "Zapiši" would write
    returned_->setFocus();
}

// The rate the article carries now, not the delivery note's.
Decimal Dobrvnos::rate() const {
    // Without a tax record the rate is 0, and the VAT is worked out at that.
    store::Cursor& tax = document().tax();
    return tax.atEnd() ? Decimal() : tax[col::stopnja_da];
}

bool Dobrvnos::vatAgain() {
    line().edit([this](store::Row& r) { books::sales::setVatPerUnit(r, rate()); });
    refresh();
    return true;
}

bool Dobrvnos::zapisi() {
    // A field that holds no number counts as nothing returned.
    const auto* returned = std::get_if<Decimal>(vrnjeno_.get());
    const Decimal back = returned ? *returned : Decimal();
    const QString taxCode = article().atEnd() ? QString() : article()[col::sif_da];
    const Decimal t = rate();
    line().edit([&](store::Row& r) {
        books::sales::completeCreditLine(r, back, t);
        // The tax code is stored in the same edit as the VAT worked out at its rate, so the two
        // agree on the line. Without an article the code is empty.
        r.set(col::sif_da, taxCode);
    });
    // Only the change since the last writing is moved. If the line goes from 8 to 5, the change is
    // -3, and issuing -3 puts 3 back in stock. An article without the skl_ar flag is left alone.
    const Decimal change = line()[col::kolicina] - before_;
    if (!article().atEnd() && article()[col::skl_ar])
        article().edit([&](store::Row& a) { books::stock::issue(a, change); });
    // The new base for the next writing; without it a second zapisi would move the same goods
    // again.
    before_ = line()[col::kolicina];
    return true;
}

} // namespace zop::windows::sales
