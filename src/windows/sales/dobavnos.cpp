/*
 * Builds the entry form of one line and keeps its row in step with the article as fields are left.
 * Choosing an article fills the row, leaving the quantity checks the stock and reprices, leaving
 * the price or discount reworks the VAT per unit, and zapisi completes the row before it moves the
 * stock. Steps that differ between kinds of line go through the virtual hooks, so the order of the
 * steps is fixed here while their content can be overridden.
 */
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

#include <QPushButton>

namespace zop::windows::sales {

namespace col = zop::col;
using ui::Binding;
using ui::NumberBox;

// The mode is read once, as the window is built; a setting changed while the window is open has no
// effect on it.
Dobavnos::Dobavnos(ui::DocumentWindow& note)
    : LineWindow(note, QStringLiteral("Vnos artiklov"))
    , wholesale_(!books::retailMode(note.station().installation().poda())) {
    store::Cursor& l = line();
    auto ofArticle = [this](NumberCol c) { return Binding::column(article(), c); };
    // A tier's price without VAT, named after the tier.
    auto net = [&](NumberCol tier) {
        // The same string names the field and goes into netTiers_, which withoutNetTiers later
        // uses to leave the field out, so the two must stay identical. It is built from pointer
        // and length and needs no terminating zero.
        const QString name =
            QStringLiteral("brez_ddv_") + QLatin1String(tier.name.data(), qsizetype(tier.name.size()));
        display(1, "  Cena brez DDV",
                Binding::shown(name, 2,
                               [this, tier]() -> store::Value {
                                   // Without an article the field shows 0 and the article's row is
                                   // not read.
                                   if (!hasArticle()) return Decimal();
                                   return books::withoutVat(article()[tier], rate());
                               }),
                "9,999,999,999.99");
        netTiers_.push_back(name);
    };

    articleFields(0, [this] { return articleChosen(); });
    quantity_ = &number(0, "Količina", Binding::column(l, col::kolicina), "999,999,999,999,999.999");
    quantity_->onLeave([this] { return quantityLeft(); });
    // The offer comes first: it may change the article's prices, and the refresh at the end of
    // vatAgain then shows the article and the line together.
    number(0, "Cena", Binding::column(l, col::cena), "9,999,999,999,999.99").onLeave([this] {
        offerPriceBack();
        return vatAgain();
    });
    number(0, "Rabat", Binding::column(l, col::rabat), "99.99").onLeave([this] { return vatAgain(); });
    number(0, "Davek", Binding::column(l, col::davek), "9,999,999,999.9999");

    display(1, "Zaloga", ofArticle(col::sta_ar), "999,999,999,999.999");
    display(1, "Cena A", ofArticle(col::pcena_ar), "9,999,999,999.99");
    display(1, "Cena B", ofArticle(col::pcena1_ar), "9,999,999,999.99");
    display(1, "  od količine", ofArticle(col::meja1), "999,999,999.999");
    net(col::pcena1_ar);
    display(1, "Cena C", ofArticle(col::pcena2_ar), "9,999,999,999.99");
    display(1, "  od količine", ofArticle(col::meja2), "999,999,999.999");
    net(col::pcena2_ar);
    display(1, "Cena z DDV", ofArticle(col::mpcena_ar), "9,999,999,999.99");

    zapisiButton().setText(QStringLiteral("Z&apiši"));
    code().setFocus();
}

void Dobavnos::edit(const std::function<void(store::Row&)>& change) {
    line().edit(change);
}

bool Dobavnos::transferNote() const {
    ui::DocumentWindow& d = document();
    // Without a header the flag is not read and the line is priced as on an ordinary note.
    return !d.header().atEnd() && d.header()[col::prenos];
}

Decimal Dobavnos::rate() const {
    store::Cursor& tax = document().tax();
    // No tax record counts as a rate of 0, so the price calculations can run before an article is
    // chosen.
    return tax.atEnd() ? Decimal() : tax[col::stopnja_da];
}

void Dobavnos::withoutNetTiers() {
    // Works only after the constructor has filled the names, so a derived window can call it from
    // its own constructor body.
    for (const QString& name : netTiers_)
        leaveOut(name);
}

bool Dobavnos::hasArticle() const {
    return !article().atEnd();
}

bool Dobavnos::articleChosen() {
    store::Cursor& p = document().partner();
    // A note without a partner gives a discount of 0; otherwise the partner's discount is passed
    // on to the new line.
    const Decimal discount = p.atEnd() ? Decimal() : p[col::rabat];
    const store::Row a = article().row();
    edit([&](store::Row& r) {
        // Only the first branch passes the transfer flag, so a window that overrides
        // pricedOnChoice with false gets the article at its own price whatever the header says.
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
    // The check comes before the edit, so a refused quantity leaves the line's price as it was.
    // checksStock is asked first, and a window that turns it off never reaches the comparison.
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
    // The line keeps the entered price whatever the answer; only Yes writes it to the article, and
    // the box is opened with No as its answer to start from.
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
    // A code that finds no article can still be written: a blank row with the article's layout
    // takes its place, so the completion has columns to read.
    const store::Row a = hasArticle() ? article().row() : store::Row::blank(article().layout(), {});
    books::sales::completeDeliveryLine(line, a, rate());
}

void Dobavnos::moveStock(store::Row& article, const Decimal& quantity) {
    books::stock::deliverStock(article, quantity);
}

bool Dobavnos::zapisi() {
    Prompter& prompter = document().prompter();
    if (!hasArticleCode(QStringLiteral("Šifra artikla je obvezna"))) return false;
    // Read before complete runs, so the stock moves by the quantity entered even if an override of
    // complete writes to that column.
    const Decimal q = line()[col::kolicina];
    // Only exactly 0 is refused; a negative quantity goes on to moveStock with its sign.
    if (q.isZero() && requiresQuantity()) {
        prompter.error(QStringLiteral("Količina je obvezna"));
        quantity_->setFocus();
        return false;
    }
    // Both edits stand after the checks, so a refusal changes neither the line nor the article. A
    // line without an article moves no stock.
    edit([this](store::Row& r) { complete(r); });
    if (hasArticle()) article().edit([&](store::Row& a) { moveStock(a, q); });
    return true;
}

} // namespace zop::windows::sales
