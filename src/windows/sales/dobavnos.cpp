#include "windows/sales/dobavnos.h"

#include "books/masterdata/prices.h"
#include "books/sales/sales_line.h"
#include "books/schema/columns.h"
#include "books/settings.h"
#include "books/station.h"
#include "books/stock/document_saves.h"
#include "core/prompt.h"
#include "store/cursor.h"
#include "store/installation.h"
#include "ui/boxes.h"
#include "ui/document.h"
#include "ui/lookup.h"

#include <QLabel>
#include <QPushButton>

namespace zop::windows::sales {

namespace col = zop::col;
using ui::Binding;
using ui::NumberBox;

namespace {

// A value worked out for the eye, stored nowhere.
Binding worked(std::function<store::Value()> value, int decimals) {
    return Binding::of(
        store::Column{QStringLiteral("prikaz"), Kind::Numeric, 19, decimals}, [] { return true; },
        std::move(value), [](store::Value) {});
}

} // namespace

Dobavnos::Dobavnos(ui::DocumentWindow& note)
    : LineWindow(note, QStringLiteral("Vnos artiklov"))
    , wholesale_(!books::retailMode(note.station().installation().poda())) {
    store::Cursor& l = line();
    auto number = [&](const char* caption, NumberCol c, const char* mask) -> NumberBox& {
        auto& box = field<NumberBox>(Binding::column(l, c));
        box.mask(QString::fromUtf8(mask));
        box.setFixedWidth(ui::widthFor(&box, int(qstrlen(mask)) + 1));
        entry(0, QString::fromUtf8(caption), box);
        return box;
    };
    auto display = [&](const char* caption, Binding b, const char* mask) -> NumberBox& {
        auto& box = field<NumberBox>(std::move(b));
        box.mask(QString::fromUtf8(mask));
        box.alwaysReadOnly();
        box.setFocusPolicy(Qt::NoFocus);
        box.setFixedWidth(ui::widthFor(&box, int(qstrlen(mask)) + 1));
        entry(1, QString::fromUtf8(caption), box);
        return box;
    };
    auto net = [&](const char* caption, Binding b) {
        NumberBox& box = display(caption, std::move(b), "9,999,999,999.99");
        netTiers_.push_back(&box);
        for (QLabel* l : findChildren<QLabel*>())
            if (l->buddy() == &box) netTiers_.push_back(l);
    };
    auto ofArticle = [this](NumberCol c) { return Binding::column(article(), c); };
    auto netTier = [this](NumberCol tier) {
        return worked(
            [this, tier]() -> store::Value {
                if (!hasArticle()) return Decimal();
                return books::withoutVat(article()[tier], rate());
            },
            2);
    };

    articleFields(0, [this] { return articleChosen(); });
    quantity_ = &number("Količina", col::kolicina, "999,999,999,999,999.999");
    quantity_->onLeave([this] { return quantityLeft(); });
    number("Cena", col::cena, "9,999,999,999,999.99").onLeave([this] {
        offerPriceBack();
        return vatAgain();
    });
    number("Rabat", col::rabat, "99.99").onLeave([this] { return vatAgain(); });
    number("Davek", col::davek, "9,999,999,999.9999");

    display("Zaloga", ofArticle(col::sta_ar), "999,999,999,999.999");
    display("Cena A", ofArticle(col::pcena_ar), "9,999,999,999.99");
    display("Cena B", ofArticle(col::pcena1_ar), "9,999,999,999.99");
    display("  od količine", ofArticle(col::meja1), "999,999,999.999");
    net("  Cena brez DDV", netTier(col::pcena1_ar));
    display("Cena C", ofArticle(col::pcena2_ar), "9,999,999,999.99");
    display("  od količine", ofArticle(col::meja2), "999,999,999.999");
    net("  Cena brez DDV", netTier(col::pcena2_ar));
    display("Cena z DDV", ofArticle(col::mpcena_ar), "9,999,999,999.99");

    zapisiButton().setText(QStringLiteral("Z&apiši"));
    code().setFocus();
}

void Dobavnos::edit(const std::function<void(store::Row&)>& change) {
    line().edit(change);
}

bool Dobavnos::transferNote() const {
    ui::DocumentWindow& d = document();
    return !d.header().atEnd() && d.header()[col::prenos];
}

Decimal Dobavnos::rate() const {
    store::Cursor& tax = document().tax();
    return tax.atEnd() ? Decimal() : tax[col::stopnja_da];
}

void Dobavnos::withoutNetTiers() {
    for (QWidget* w : netTiers_)
        w->hide();
}

bool Dobavnos::hasArticle() const {
    return !article().atEnd();
}

bool Dobavnos::articleChosen() {
    store::Cursor& p = document().partner();
    const Decimal discount = p.atEnd() ? Decimal() : p[col::rabat];
    const store::Row a = article().row();
    edit([&](store::Row& r) {
        if (pricedOnChoice())
            books::sales::takeArticle(r, a, rate(), discount, transferNote());
        else
            books::sales::takeArticleAtItsPrice(r, a, rate(), discount);
    });
    refresh();
    return true;
}

// The stock as this note holds it, then the quantity's tier; the VAT waits for the price.
bool Dobavnos::quantityLeft() {
    if (!hasArticle()) return true;
    const Decimal q = line()[col::kolicina];
    if (checksStock() && books::sales::beyondStock(article().row(), q)) {
        document().prompter().error(QStringLiteral("Ni zaloge, izvedi sumiranje"));
        return false;
    }
    edit([this](store::Row& r) { priceByQuantity(r); });
    refresh();
    return true;
}

void Dobavnos::priceByQuantity(store::Row& line) {
    books::sales::setPriceByQuantity(line, article().row(), rate(), transferNote());
}

void Dobavnos::offerPriceBack() {
    if (!hasArticle()) return;
    const Decimal price = line()[col::cena];
    if (!books::sales::offersPriceBack(price, article().row(), transferNote(), wholesale_)) return;
    if (document().prompter().message(QStringLiteral("Sprememba"),
                                      QStringLiteral("Želiš spremeniti ceno v šifrantu?"), Buttons::YesNo,
                                      Answer::No, Icon::Question) == Answer::Yes)
        article().edit([&](store::Row& a) { books::sales::takePriceBack(a, price, rate()); });
}

bool Dobavnos::vatAgain() {
    edit([this](store::Row& r) { books::sales::setVatPerUnit(r, rate()); });
    refresh();
    return true;
}

void Dobavnos::complete(store::Row& line) {
    const store::Row a = hasArticle() ? article().row() : store::Row::blank(article().layout(), {});
    books::sales::completeDeliveryLine(line, a, rate());
}

void Dobavnos::moveStock(store::Row& article, const Decimal& quantity) {
    books::stock::deliverStock(article, quantity);
}

bool Dobavnos::zapisi() {
    Prompter& prompter = document().prompter();
    if (!hasArticleCode(QStringLiteral("Šifra artikla je obvezna"))) return false;
    const Decimal q = line()[col::kolicina];
    if (q.isZero() && requiresQuantity()) {
        prompter.error(QStringLiteral("Količina je obvezna"));
        quantity_->setFocus();
        return false;
    }
    edit([this](store::Row& r) { complete(r); });
    if (hasArticle()) article().edit([&](store::Row& a) { moveStock(a, q); });
    return true;
}

} // namespace zop::windows::sales
