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
    before_ = l[col::kolicina];
    *vrnjeno_ = l[col::skolicina] - before_;

    auto sized = [](NumberBox& box, const char* mask) -> NumberBox& {
        box.mask(QString::fromUtf8(mask));
        box.setFixedWidth(ui::widthFor(&box, int(qstrlen(mask)) + 1));
        return box;
    };
    auto display = [&](const char* caption, Binding b, const char* mask) {
        auto& box = sized(field<NumberBox>(std::move(b)), mask);
        box.alwaysReadOnly();
        box.setFocusPolicy(Qt::NoFocus);
        entry(1, QString::fromUtf8(caption), box);
    };

    auto& name = field<ui::TextBox>(Binding::column(l, col::naz_ar));
    name.alwaysReadOnly();
    name.setFocusPolicy(Qt::NoFocus);
    name.setFixedWidth(ui::widthFor(&name, 31));
    entry(0, QStringLiteral("Naziv"), name);
    returned_ = &sized(field<NumberBox>(Binding::number(vrnjeno_, 19, 3)), "999,999,999,999,999.999");
    returned_->setObjectName(QStringLiteral("vrnjeno"));
    entry(0, QStringLiteral("Vrnjena količina"), *returned_);
    auto& price = sized(field<NumberBox>(Binding::column(l, col::cena)), "9,999,999,999,999.99");
    entry(0, QStringLiteral("Cena"), price);
    auto& discount = sized(field<NumberBox>(Binding::column(l, col::rabat)), "99.99");
    entry(0, QStringLiteral("Rabat"), discount);
    entry(0, QStringLiteral("Davek"),
          sized(field<NumberBox>(Binding::column(l, col::davek)), "9,999,999,999.9999"));
    price.onLeave([this] { return vatAgain(); });
    discount.onLeave([this] { return vatAgain(); });

    heading(1, QStringLiteral("Stari podatki"));
    const Decimal before = before_;
    display("Količina",
            Binding::of(
                store::Column{QStringLiteral("stara_kol"), Kind::Numeric, 19, 3}, [] { return true; },
                [before] { return store::Value(before); }, [](store::Value) {}),
            "999,999,999,999,999.999");
    display("Cena", Binding::column(l, col::scena), "9,999,999,999,999.99");
    display("Rabat", Binding::column(l, col::srabat), "99.99");
    display("Davek", Binding::column(l, col::sdavek), "9,999,999,999.9999");

    zapisiButton().setText(QStringLiteral("Z&apiši"));
    vatAgain(); // the VAT of the moment, which "Zapiši" would write
    returned_->setFocus();
}

// The rate the article carries now, not the delivery note's.
Decimal Dobrvnos::rate() const {
    store::Cursor& tax = document().tax();
    return tax.atEnd() ? Decimal() : tax[col::stopnja_da];
}

bool Dobrvnos::vatAgain() {
    line().edit([this](store::Row& r) { books::sales::setVatPerUnit(r, rate()); });
    refresh();
    return true;
}

bool Dobrvnos::zapisi() {
    const auto* returned = std::get_if<Decimal>(vrnjeno_.get());
    const Decimal back = returned ? *returned : Decimal();
    const QString taxCode = article().atEnd() ? QString() : article()[col::sif_da];
    const Decimal t = rate();
    line().edit([&](store::Row& r) {
        books::sales::completeCreditLine(r, back, t);
        r.set(col::sif_da, taxCode);
    });
    const Decimal change = line()[col::kolicina] - before_;
    if (!article().atEnd() && article()[col::skl_ar])
        article().edit([&](store::Row& a) { books::stock::issue(a, change); });
    before_ = line()[col::kolicina];
    return true;
}

} // namespace zop::windows::sales
