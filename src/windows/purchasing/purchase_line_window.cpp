/*
 * Builds the entry window shared by the purchasing lines and turns what the clerk types into a
 * complete row. Leaving a field runs its handler, which changes the row through edit() and then
 * shows it again, mostly by way of recompute(). zapisi() checks the row, completes it and hands
 * one copy to writeBack() and queueLabels(). Subclasses override the virtual methods for input
 * VAT, the selling lock, what an article brings and what goes back to it; the handlers reach those
 * overrides because they run after construction.
 */
#include "windows/purchasing/purchase_line_window.h"

#include "books/masterdata/prices.h"
#include "books/purchasing/purchase_line.h"
#include "books/schema/columns.h"
#include "books/settings.h"
#include "books/station.h"
#include "books/stock/document_saves.h"
#include "books/stock/label_queue.h"
#include "books/stock/live_stock.h"
#include "core/prompt.h"
#include "store/cursor.h"
#include "store/installation.h"
#include "ui/boxes.h"
#include "ui/document.h"
#include "ui/lookup.h"

#include <QCheckBox>
#include <QPushButton>

namespace zop::windows::purchasing {

namespace col = zop::col;
using ui::Binding;
using ui::NumberBox;

// The cast selects the LineHost constructor. Without it the call would match this same constructor
// again.
PurchaseLineWindow::PurchaseLineWindow(ui::DocumentWindow& document, const QString& name)
    : PurchaseLineWindow(static_cast<ui::LineHost&>(document), name) {}

// The retail mode is read once here and holds for as long as the window is open.
PurchaseLineWindow::PurchaseLineWindow(ui::LineHost& lines, const QString& name)
    : LineWindow(lines, QStringLiteral("Vnos artiklov"))
    , retail_(books::retailMode(lines.form().station().installation().poda())) {
    setObjectName(name);
    store::Cursor& l = line();
    auto typed = [&](int column, const char* caption, NumberCol c, const char* mask,
                     const char* after = "") -> NumberBox& {
        return number(column, caption, Binding::column(l, c), mask, after);
    };
    // The family's figures, each named, all as wide: amounts to the cent, a quantity to the thousandth.
    auto figure = [&](int column, const char* caption, const char* name, std::function<Decimal()> value,
                      const char* after = "", int decimals = 2) -> NumberBox& {
        // The name is also how a subclass finds the figure: Konsvnos leaves out "vrednost_ddv" and
        // recaptions "vrednost", so a renaming has to be made in both places.
        auto& box = display(column, caption,
                            Binding::shown(name, decimals, [value = std::move(value)] { return value(); }),
                            decimals == 3 ? "999,999,999,999.999" : "9,999,999,999,999.99", after);
        box.setFixedWidth(ui::widthFor(&box, 21));
        return box;
    };
    // Focus by click only: Tab passes over the field, which keeps seldom used ones out of the
    // clerk's way.
    auto byMouse = [](QWidget& w) { w.setFocusPolicy(Qt::ClickFocus); };

    heading(0, QStringLiteral("ELEMENTI NABAVE"));
    articleFields(0, [this] { return articleChosen(); });
    auto& quantity = typed(0, "Količina", col::kolicina, "999,999,999,999,999.999").nonZero();
    quantity.onLeave([this] { return recompute(), true; });
    // Kept so that zapisi() can send the clerk back to the quantity.
    quantity_ = &quantity;
    typed(0, "Cena", col::cena, "9,999,999,999,999,999.99").nonZero().onLeave([this] { return priceLeft(); });
    typed(0, "Rabat", col::rabat, "99.99").onLeave([this] {
        // The input VAT comes after the selling side and in the same edit, so the row is never
        // shown between the two. This is the only field that passes At::Discount.
        edit([this](store::Row& r) {
            books::purchasing::sellingSide(r);
            inputVat(r, At::Discount);
        });
        recompute();
        return true;
    });
    // The purchase value typed sets the price; stored nowhere.
    auto value = std::make_shared<store::Value>(Decimal());
    // The box and its handler share this value through the shared_ptr, which keeps it alive after
    // the constructor ends. It starts as a Decimal because the handler reads it with
    // std::get<Decimal>, which throws on any other type.
    auto& purchaseValue = number(
        0, "Nabavna vrednost", Binding::value(value, {QStringLiteral("nab_vrednost"), Kind::Numeric, 22, 2}),
        "9,999,999,999,999,999.99");
    purchaseValue.onLeave([this, value] {
        edit([&](store::Row& r) { books::purchasing::priceFromValue(r, std::get<Decimal>(*value)); });
        // The price has just changed in the row, so the selling side has to follow it.
        recompute();
        return true;
    });
    byMouse(purchaseValue);
    // Only where the lines carry them (not the opening balance's).
    if (l.layout()->indexOf(QStringLiteral("odvisni")) >= 0) {
        auto& dependent = typed(0, "Odvisni stroški", col::odvisni, "9,999,999,999,999,999.99");
        dependent.onLeave([this] { return recompute(), true; });
        byMouse(dependent);
    }
    figure(0, "Vrednost brez DDV", "vrednost", [this] { return books::purchasing::netValue(line().row()); });
    byMouse(typed(0, "Že plačani DDV", col::davek_n, "9,999,999,999,999,999.99"));
    // Goes through the virtual method, so Prevvnos can show 0 for a supplier who is not registered
    // for VAT.
    figure(0, "Vrednost DDV", "vrednost_ddv", [this] { return inputVatValue(); });

    heading(1, QStringLiteral("ELEMENTI PRODAJE"));
    auto& margin = typed(1, "Marža", col::marza, "99,999.99", "%");
    margin.onLeave([this] {
        // The margin typed stands: only the retail side follows from it.
        edit([](store::Row& r) { books::purchasing::retailFromMargin(r); });
        // Not recompute(): that would run sellingSide() and work the selling figures out again
        // over the typed margin.
        refresh();
        return true;
    });
    figure(1, "Znesek marže", "znesek_marze",
           [this] { return books::purchasing::marginAmount(line().row()); });
    auto& retail = typed(1, "Cena A", col::mpcena, "9,999,999,999,999,999.99").nonZero();
    retail.onLeave([this] { return retailPriceLeft(); });
    auto& net = typed(1, "Cena brez davka", col::pcena, "9,999,999,999,999,999.99");
    net.onLeave([this] {
        edit([](store::Row& r) { books::purchasing::retailFromNet(r); });
        // As with the margin, only shown again, so the net price typed is not worked out anew.
        refresh();
        return true;
    });
    // The three fields that refresh() enables or disables together.
    sellingFields_ = {&margin, &retail, &net};
    // A rate: as wide as "999.99", its "%" right after it.
    auto& rate = figure(
        1, "DDV", "ddv", [this] { return line()[col::stopnja_da]; }, "%");
    rate.setFixedWidth(ui::widthFor(&rate, 7));
    figure(1, "DDV na enoto", "ddv_enota", [this] { return line()[col::davek_p]; });
    figure(1, "DDV skupaj", "ddv_skupaj", [this] { return books::purchasing::retailVatOf(line().row()); });
    // A quantity: shown to the thousandth, as it is held.
    figure(
        1, "Zaloga", "zaloga", [this] { return article().atEnd() ? Decimal() : article()[col::sta_ar]; }, "",
        3);
    // The tiers are the article's own: a typed value goes into its row.
    auto tier = [&](const char* caption, NumberCol c, const char* mask) {
        // Bound to the article's cursor and not to the line's. Unlike the purchase and retail
        // prices, a tier goes there without a question.
        byMouse(number(1, caption, Binding::column(article(), c), mask));
    };
    tier("Količina B", col::meja1, "999,999.999");
    tier("Cena B", col::pcena1_ar, "999,999,999.99");
    tier("Količina C", col::meja2, "999,999.999");
    tier("Cena C", col::pcena2_ar, "999,999,999.99");
    // Not stored, unticked at opening; fields all the same, so that Enter goes on past them.
    auto unticked = [] { return Binding::logical(std::make_shared<store::Value>(false)); };
    // Each call of unticked() makes a value of its own, so the two boxes are ticked independently.
    whole_ = &field<ui::CheckBox>(QStringLiteral("Nalepke za celotno količino"), unticked());
    one_ = &field<ui::CheckBox>(QStringLiteral("Ena nalepka"), unticked());
    entry(1, {}, *whole_);
    entry(1, {}, *one_);
    zapisiButton().setText(QStringLiteral("&Zapiši")); // Alt+Z, wherever the focus is
    code().setFocus();
}

void PurchaseLineWindow::edit(const std::function<void(store::Row&)>& change) {
    line().edit(change);
}

bool PurchaseLineWindow::vatPayer() const {
    // Lines without a header (the opening balance) have no supplier.
    auto* d = dynamic_cast<ui::DocumentWindow*>(&form());
    // The cast gives null when the form is not a document window, and no supplier then means no
    // VAT payer.
    if (!d) return false;
    store::Cursor& p = d->partner();
    return !p.atEnd() && p[col::davcni_zav];
}

// Tests for zero, not for more than zero: a stock of -2 counts as stock too. An article that is
// not found, or is not stocked, gives false before its stock is read.
bool PurchaseLineWindow::stockedWithStock() const {
    return !article().atEnd() && article()[col::skl_ar] && !article()[col::sta_ar].isZero();
}

// In retail mode goods already in stock keep their selling prices. Konsvnos drops the mode from
// the test, and Nivevnos never locks.
bool PurchaseLineWindow::sellingLocked() const {
    return retail_ && stockedWithStock();
}

Decimal PurchaseLineWindow::inputVatValue() const {
    return books::purchasing::inputVatOf(line().row());
}

// The lock is worked out at each refresh because choosing another article can change it.
void PurchaseLineWindow::refresh() {
    const bool locked = sellingLocked();
    for (QWidget* w : sellingFields_)
        w->setEnabled(!locked);
    LineWindow::refresh();
}

// Takes the selling side from the row as it now stands. Handlers whose typed value has to stand as
// it is call refresh() alone.
void PurchaseLineWindow::recompute() {
    edit([](store::Row& r) { books::purchasing::sellingSide(r); });
    refresh();
}

void PurchaseLineWindow::fromArticle(store::Row& r, const store::Row& a, const Decimal& rate) {
    books::purchasing::takeArticle(r, a, rate);
}

// A known article fills the line from its row and its tax rate.
bool PurchaseLineWindow::articleChosen() {
    // A copy, so the article's values stay fixed while the line is edited. Without a tax row the
    // rate is 0.
    const store::Row a = article().row();
    const Decimal rate = host().tax().atEnd() ? Decimal() : host().tax()[col::stopnja_da];
    edit([&](store::Row& r) { fromArticle(r, a, rate); });
    // Only after fromArticle(), since the selling side is worked out from the prices it brought.
    recompute();
    return true;
}

// The change reaches the article only on a Yes; with any other answer the line alone keeps the new
// price. The callable is run before this returns, so callers may capture their locals by
// reference.
void PurchaseLineWindow::askPriceBack(const std::function<void(store::Row&)>& write) {
    if (article().atEnd()) return;
    if (form().prompter().message(QStringLiteral("Sprememba"),
                                  QStringLiteral("Želiš spremeniti ceno v šifrantu?"), Buttons::YesNo,
                                  Answer::Yes, Icon::Question) == Answer::Yes)
        article().edit(write);
}

bool PurchaseLineWindow::priceLeft() {
    const Decimal price = line()[col::cena];
    // Asks only when the price differs: with 12.50 on both the line and the article there is no
    // question.
    if (!article().atEnd() && price != article()[col::ncena_ar])
        askPriceBack([&](store::Row& a) { a.set(col::ncena_ar, price); });
    recompute();
    return true;
}

bool PurchaseLineWindow::retailPriceLeft() {
    // Before the row is copied: the discount and net price offered to the article below have to
    // belong to the new retail price.
    recompute();
    const store::Row l = line().row();
    if (!article().atEnd() && l[col::mpcena] != article()[col::mpcena_ar])
        askPriceBack([&](store::Row& a) {
            a.set(col::mpcena_ar, l[col::mpcena]);
            a.set(col::rabat, l[col::rabat]);
            a.set(col::pcena_ar, l[col::pcena]);
        });
    return true;
}

// Books the finished line on its article. Nivevnos replaces this step with the second line of its
// pair.
void PurchaseLineWindow::writeBack(const store::Row& done) {
    if (article().atEnd()) return;
    article().edit([&](store::Row& a) { books::stock::receiveLine(a, done); });
}

// Whole units of the quantity (none below 1) and one more, as ticked; at the line's retail price.
void PurchaseLineWindow::queueLabels(const store::Row& done) {
    // A quantity of 5 with both boxes ticked gives 5 + 1 = 6 labels; with only the second ticked,
    // 1; with neither, none, and the queue is not opened.
    const int labels = (whole_->isChecked() ? books::stock::labelCount(done[col::kolicina]) : 0) +
                       (one_->isChecked() ? 1 : 0);
    if (labels == 0) return;
    const QString unit = article().atEnd() ? QString() : article()[col::em_ar];
    // The two empty values are the places where Prev::labels() gives the receipt number and the
    // net price.
    books::stock::LabelQueue(form().station())
        .add({done[col::sif_ar], done[col::naz_ar], unit, done[col::sif_da], {}, {}, done[col::mpcena]},
             labels);
}

bool PurchaseLineWindow::zapisi() {
    Prompter& prompter = form().prompter();
    // The checks read the row as the clerk left it. A failed one returns false before this method
    // has changed the line or the article.
    const store::Row l = line().row();
    if (!hasArticleCode(QStringLiteral("Vnesi artikel"))) return false;
    if (l[col::kolicina].isZero()) {
        prompter.error(QStringLiteral("Vnesi količino"));
        quantity_->setFocus();
        return false;
    }
    if (books::purchasing::grossPurchasePrice(l).isZero()) {
        prompter.error(QStringLiteral("Cena ne more biti 0"));
        return false;
    }
    // The input VAT goes first, because completeLine() finishes the row from what it holds by
    // then.
    edit([this](store::Row& r) {
        inputVat(r, At::Zapisi);
        books::purchasing::completeLine(r);
    });
    // Copied after the edit, so it has the completed figures. It has to be a copy: the writeBack()
    // of Nivevnos appends another line, and the labels must still be those of this one.
    const store::Row done = line().row();
    writeBack(done);
    queueLabels(done);
    return true;
}

} // namespace zop::windows::purchasing
