/*
 * Takes the payment for the receipt at the till, then stores and prints the sale. The tender holds
 * the money: handlers change it first and refresh() then brings the boxes into line, so no box
 * keeps a sum of its own. Discount, currency, card, buyer and copies live in values shared with
 * their boxes. print() ends the work in a fixed order: check the change, gather the payment,
 * record the sale, clear the till, print.
 */
#include "windows/retail/malovnos.h"

#include "books/retail/display_text.h"
#include "books/retail/sale.h"
#include "books/retail/text_journal.h"
#include "books/retail/till_line.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/settings.h"
#include "books/station.h"
#include "core/errhand.h"
#include "report/output.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "ui/boxes.h"
#include "ui/list_box.h"
#include "ui/lookup.h"
#include "ui/print_run.h"
#include "windows/retail/malo.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusTipEvent>
#include <QVBoxLayout>

namespace zop::windows::retail {

namespace col = zop::col;
using books::retail::Tender;
using ui::Binding;

namespace {

// A value holding another type, or none, reads as a default T instead of throwing, so text read as
// a Decimal gives Decimal().
template <class T> T as(const std::shared_ptr<store::Value>& v) {
    const T* x = std::get_if<T>(v.get());
    return x ? *x : T();
}

// The value is shared so that the box bound to it and the window's own code see the same content.
std::shared_ptr<store::Value> value(store::Value v) {
    return std::make_shared<store::Value>(std::move(v));
}

// Binds a box straight to one way of paying, with no copy between: when the tender shifts money
// among the ways, a load() is enough to show it. The setter takes a Decimal only; std::get throws
// on anything else.
Binding amountOf(Tender& t, Tender::Way w) {
    return Binding::of(
        store::Column{QStringLiteral("placilo"), Kind::Numeric, 15, 2}, [] { return true; },
        [&t, w] { return store::Value(t.paid(w)); },
        [&t, w](store::Value v) { t.setPaid(w, std::get<Decimal>(v)); });
}

// Shown, never typed into, and as easy to read as a field that is.
void shownOnly(ui::NumberBox& box) {
    box.alwaysReadOnly();
    box.setEnabled(true);
    box.setReadOnly(true);
    box.setFocusPolicy(Qt::NoFocus);
}

// Indexed by Tender::Way, so the order must follow that enumeration.
const char* const paymentNames[] = {"gotovina", "cek", "kartica", "bon"};

} // namespace

// The order matters: the tender is opened before the boxes that read it are loaded, and
// buildAmounts() runs before buildBuyer(), which needs its boxes for the tab order.
Malovnos::Malovnos(Malo& till)
    : QDialog(&till, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
    , till_(till)
    , discountValue_(value(Decimal()))
    , currency_(value(QStringLiteral("SIT")))
    , card_(value(Decimal()))
    , partner_(value(QString()))
    , copies_(value(Decimal(1)))
    , toPay_(value(Decimal()))
    , change_(value(Decimal())) {
    setObjectName(QStringLiteral("malovnos"));
    setWindowTitle(QStringLiteral("Plačilo"));
    setModal(true);
    const std::array<QString, 3> blank = books::retail::noBuyer();
    for (size_t i = 0; i < 3; ++i)
        buyer_[i] = value(blank[i]);
    // Payment starts in SIT, matching the first value of the currency, whose rate is looked up
    // like that of the others.
    tender_.open(books::retail::receiptSum(till.receipt()), rateOf(QStringLiteral("SIT")));

    auto* all = new QHBoxLayout(this);
    all->addWidget(buildAmounts());
    all->addWidget(buildBuyer());
    for (ui::Field* f :
         std::initializer_list<ui::Field*>{discount_, buyerBoxes_[0], buyerBoxes_[1], buyerBoxes_[2]})
        f->load();
    // No member holds this box, so it is found by its object name, which must stay the same as in
    // buildBuyer().
    if (auto* copies = findChild<ui::NumberBox*>(QStringLiteral("kopije"))) copies->load();
    refresh();
    payments_[Tender::Cash]->setFocus(Qt::OtherFocusReason);
}

Malovnos::~Malovnos() = default;

QWidget* Malovnos::buildAmounts() {
    auto* box = new QGroupBox(this);
    auto* form = new QFormLayout(box);
    // Makes a number box in the common style. Its width is the mask's length plus two: "999.99"
    // has 6 characters and gets room for 8.
    auto number = [&](Binding b, const char* name, const char* mask) {
        auto* n = new ui::NumberBox(std::move(b), box);
        n->setObjectName(QString::fromLatin1(name));
        n->mask(QString::fromLatin1(mask));
        n->tellThrough(till_.station().prompter());
        n->setMinimumWidth(ui::widthFor(n, int(qstrlen(mask)) + 2));
        return n;
    };
    toPayBox_ = number(Binding::number(toPay_, 19, 2), "skupaj", "9,999,999,999,999.99");
    shownOnly(*toPayBox_);
    QFont big = toPayBox_->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    toPayBox_->setFont(big);
    form->addRow(QStringLiteral("Skupaj"), toPayBox_);

    discount_ = number(Binding::number(discountValue_, 6, 2), "popust", "999.99");
    // Reached by mouse only, so that Tab runs through the payments without stopping here; the
    // currency, partner and copies fields do the same.
    discount_->setFocusPolicy(Qt::ClickFocus);
    discount_->onLeave([this] { return discountLeft(), true; });
    form->addRow(QStringLiteral("Popust [%]"), discount_);

    currencies_ = new ui::ListBox(Binding::text(currency_, 3), box);
    currencies_->setObjectName(QStringLiteral("valuta"));
    currencies_->rowsOf(till_.station(), tables::deen, QStringLiteral("sif_de"), QStringLiteral("sif_de"),
                        {QStringLiteral("sif_de"), QStringLiteral("tecaj_de")});
    currencies_->setFocusPolicy(Qt::ClickFocus);
    // The amount follows the choice at once; merely passing through the list changes nothing.
    connect(currencies_, &QComboBox::activated, this, [this] {
        currencies_->commit();
        currencyChosen();
    });
    form->addRow(QStringLiteral("Valuta"), currencies_);

    const char* captions[] = {"Gotovina", "Čeki", "Kartice", "Boni"};
    for (int w : {Tender::Cash, Tender::Cheques, Tender::Cards, Tender::Vouchers}) {
        payments_[size_t(w)] =
            number(amountOf(tender_, Tender::Way(w)), paymentNames[w], "999,999,999,999.99");
        // The way is captured by value, since the loop variable is gone when the handler runs.
        payments_[size_t(w)]->onLeave([this, w] { return paymentLeft(Tender::Way(w)); });
        form->addRow(QString::fromUtf8(captions[w]), payments_[size_t(w)]);
        if (w == Tender::Cards) {
            cards_ = new ui::ListBox(Binding::number(card_, 2, 0), box);
            cards_->setObjectName(QStringLiteral("kartica_vr"));
            cards_->rowsOf(till_.station(), tables::malokart, QStringLiteral("kartica_vr"),
                           QStringLiteral("kartica_vr"),
                           {QStringLiteral("kartica_ime"), QStringLiteral("kartica_vr")});
            // The first card is chosen and committed, so a card payment has a kind even if nobody
            // opens the list. With no cards on file card_ stays zero.
            if (cards_->count() > 0) {
                cards_->setCurrentIndex(0);
                cards_->commit();
            }
            // Out of the Tab path until paymentLeft() finds an amount paid by card.
            cards_->setFocusPolicy(Qt::NoFocus);
            form->addRow(QString(), cards_);
        }
    }
    changeBox_ = number(Binding::number(change_, 19, 2), "vracilo", "9,999,999,999,999.99");
    shownOnly(*changeBox_);
    form->addRow(QStringLiteral("Vračilo"), changeBox_);
    return box;
}

QWidget* Malovnos::buildBuyer() {
    auto* box = new QGroupBox(this);
    auto* form = new QFormLayout(box);
    finalCustomer_ = new QRadioButton(QStringLiteral("Končni kupec"), box);
    vatPayer_ = new QRadioButton(QStringLiteral("Davčni zavezanec"), box);
    finalCustomer_->setObjectName(QStringLiteral("koncni_kupec"));
    vatPayer_->setObjectName(QStringLiteral("davcni_zavezanec"));
    // Both buttons share a parent, so checking one clears the other; print() therefore needs to
    // ask only vatPayer_.
    finalCustomer_->setChecked(true);
    for (QRadioButton* r : {finalCustomer_, vatPayer_}) {
        r->setFocusPolicy(Qt::NoFocus);
        form->addRow(r);
    }
    auto* partner = new ui::Lookup(till_.station(), books::CodeList::Partners, till_.workspace(),
                                   Binding::text(partner_, 10), box);
    partner->box().setFocusPolicy(Qt::ClickFocus);
    partner->onRefresh([] {});
    // A partner that is found fills the three buyer lines, which can still be changed by hand.
    // Otherwise the lines stay as they were, and the field may be left all the same.
    partner->valid([this](const books::Hit& hit) {
        if (hit.how != books::Hit::Found) return true;
        const std::array<QString, 3> lines = books::retail::buyerOf(hit.table.row());
        for (size_t i = 0; i < 3; ++i) {
            *buyer_[i] = lines[i];
            buyerBoxes_[i]->load();
        }
        return true;
    });
    form->addRow(QStringLiteral("Kupec"), partner);
    for (size_t i = 0; i < 3; ++i) {
        buyerBoxes_[i] = new ui::TextBox(Binding::text(buyer_[i], 50), box);
        buyerBoxes_[i]->setObjectName(QStringLiteral("vrsta%1").arg(i + 1));
        buyerBoxes_[i]->setMinimumWidth(ui::widthFor(buyerBoxes_[i], 40));
        form->addRow(QStringLiteral("Vrstica %1").arg(i + 1), buyerBoxes_[i]);
    }
    auto* copies = new ui::NumberBox(Binding::number(copies_, 3, 0), box);
    copies->setObjectName(QStringLiteral("kopije"));
    copies->mask(QStringLiteral("999"));
    copies->tellThrough(till_.station().prompter());
    copies->setFocusPolicy(Qt::ClickFocus);
    copies->onLeave([this, copies] {
        // At least one copy is printed: 0 typed here turns into 1, and load() shows it.
        if (as<Decimal>(copies_) < Decimal(1)) *copies_ = Decimal(1), copies->load();
        return true;
    });
    form->addRow(QStringLiteral("Št. kopij"), copies);
    tisk_ = new QPushButton(QStringLiteral("Tisk"), box);
    tisk_->setObjectName(QStringLiteral("tisk"));
    // In a dialog Enter presses an auto-default button even from another field, which would print
    // while amounts are being typed. eventFilter() gives Enter back to the button when it has the
    // focus itself.
    tisk_->setAutoDefault(false);
    tisk_->installEventFilter(this);
    connect(tisk_, &QPushButton::clicked, this, [this] { print(); });
    form->addRow(tisk_);

    // The card list stands between the card amount and the vouchers, and the buyer lines lead to
    // "Tisk". A field added to the payment path belongs in this list.
    QWidget* order[] = {payments_[0],   payments_[1],   payments_[2],   cards_, payments_[3],
                        buyerBoxes_[0], buyerBoxes_[1], buyerBoxes_[2], tisk_};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    return box;
}

// Lets a right click and Enter on "Tisk" print, besides the ordinary click. Returning true keeps
// the event from the button, so one press cannot print twice.
bool Malovnos::eventFilter(QObject* watched, QEvent* e) {
    if (watched == tisk_ && e->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        print();
        return true;
    }
    if (watched == tisk_ && e->type() == QEvent::KeyPress) {
        int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            print();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

// The order by sif_de is set before find(), which searches for the currency code. A currency not
// on file counts at rate 1.
Decimal Malovnos::rateOf(const QString& currency) const {
    store::Cursor& rates = till_.workspace().cursorOver(tables::deen).orderBy(QStringLiteral("sif_de"));
    return rates.find(currency) ? rates[col::tecaj_de] : Decimal(1);
}

// Gives all lines of the receipt the same percentage, replacing a discount a line already had. The
// lines themselves carry it, so the stored sale and the printed receipt get it too.
void Malovnos::discountLeft() {
    const Decimal d = as<Decimal>(discountValue_);
    store::Cursor& lines = till_.lines();
    for (bool on = lines.first(); on; on = lines.next())
        lines.set(col::rabat, d);
    // The sum is taken only after the loop, as it must include the new discount; the tender then
    // starts from that sum at the rate of the chosen currency.
    tender_.open(books::retail::receiptSum(till_.receipt()), rateOf(as<QString>(currency_)));
    refresh();
    till_.display(books::retail::toPayMessage(tender_.owed())); // the display says SIT
}

// The payments start again in the new currency, all of it in cash: what was typed in the old one
// would count as other money.
void Malovnos::currencyChosen() {
    tender_.chooseCurrency(rateOf(as<QString>(currency_)));
    refresh();
    // All is in cash again, so there is no card amount that would need a kind of card.
    cards_->setFocusPolicy(Qt::NoFocus);
}

bool Malovnos::paymentLeft(Tender::Way w) {
    // The tender settles the field first, because refresh() and the check of the card amount read
    // the result. The value returned here is what the customer display shows.
    const Decimal before = tender_.left(w);
    refresh();
    cards_->setFocusPolicy(tender_.paid(Tender::Cards).isZero() ? Qt::NoFocus : Qt::StrongFocus);
    till_.display(books::retail::changeMessage(before));
    // The field may be left even when too little is paid; only print() insists on the full amount.
    return true;
}

// The sum and the change are copied from the tender into their values before the boxes load them.
// The payment boxes read the tender themselves and need just the load.
void Malovnos::refresh() {
    *toPay_ = tender_.toPay();
    *change_ = tender_.change();
    toPayBox_->load();
    changeBox_->load();
    for (ui::NumberBox* b : payments_)
        b->load();
    // Red means money is still missing: a change of -200 is red and print() refuses it, while
    // exactly 0 is already green.
    changeBox_->setStyleSheet(tender_.change().isNegative() ? QStringLiteral("background: #f08080;")
                                                            : QStringLiteral("background: #90ee90;"));
}

// Returns true only when the sale was stored. On too little money or a failed write the dialog
// stays open with the receipt untouched, so the clerk can try again.
bool Malovnos::print() {
    books::Station& station = till_.station();
    if (tender_.change().isNegative()) {
        station.prompter().error(QStringLiteral("Premalo denarja"));
        payments_[Tender::Cash]->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Text still being typed reaches the buyer values here, before the payment copies them.
    for (ui::TextBox* b : buyerBoxes_)
        b->commit();
    books::retail::Payment p;
    p.gotovina = tender_.paid(Tender::Cash);
    p.cek = tender_.paid(Tender::Cheques);
    p.kartica = tender_.paid(Tender::Cards);
    p.bon = tender_.paid(Tender::Vouchers);
    p.currency = as<QString>(currency_);
    p.rate = tender_.rate();
    p.card = int(as<Decimal>(card_).toInt64());
    for (size_t i = 0; i < 3; ++i)
        p.buyer[i] = as<QString>(buyer_[i]);
    p.buyerKind = vatPayer_->isChecked() ? 2 : 1;
    // A copy, since undo() below clears the till's lines and printReceipt() still needs them.
    std::vector<store::Row> sold = till_.receipt();
    if (sold.empty()) return accept(), false; // nothing to sell takes no number
    try {
        // Storing comes before clearing and printing: if it throws, the lines are still in the
        // till and no receipt has gone out.
        number_ = books::retail::recordSale(station.connection(), sold, p);
    } catch (const Error&) {
        station.prompter().message(
            QStringLiteral("Pozor"),
            QStringLiteral("Napaka pri zapisu. Izvedi indeksiranje ali pokliči administratorja"), Buttons::Ok,
            Answer::Ok, Icon::Warning);
        return false;
    }
    till_.workspace().undo(); // the sale is stored: the till starts the next receipt
    printReceipt(sold);
    station.prompter().message(QStringLiteral("Stop"), QStringLiteral("Tipka za nadaljevanje"));
    accept();
    return true;
}

// After the sale is stored: a printer or a journal file that fails is said, and the sale stands.
void Malovnos::printReceipt(const std::vector<store::Row>& sold) {
    books::Station& station = till_.station();
    const bool payer = vatPayer_->isChecked();
    const QString layout = payer ? QStringLiteral("MALOZAV") : QStringLiteral("MALO");
    // Only the layout is asked of the till's cursor; the rows are the ones sold, as the cursor has
    // been cleared by now.
    const books::PrintRows rows{till_.lines().layout(), sold};
    report::Input asked;
    try {
        asked.variables = books::retail::receiptVariables(station.connection(), tender_.owed());
        // The printer from the settings serves the final customer's receipt; the VAT payer's
        // layout is sent without naming it.
        const QString printer = payer ? QString() : podaText(till_.poda(), "pos_print");
        report::Report r = ui::PrintRun::reportOf(station, layout, rows, asked);
        const QString pdf = report::printTo(r, station.printersSeen(), printer,
                                            int(as<Decimal>(copies_).toInt64()), station.dataFolder());
        if (!pdf.isEmpty()) {
            QStatusTipEvent tip(QStringLiteral("Račun je v datoteki ") + pdf);
            QCoreApplication::sendEvent(&till_, &tip);
        }
    } catch (const Error& e) {
        ERRHAND(station.prompter(), e);
    }
    // The text journal is kept only where the settings ask for it.
    if (!podaFlag(till_.poda(), "zop_trak")) return;
    // A block of its own, so a printer that failed above does not keep the receipt out of the
    // journal.
    try {
        report::Report text = ui::PrintRun::reportOf(station, layout, rows, asked, {}, report::Medium::Text);
        books::retail::writeTextJournal(station.dataFolder(), till_.poda(), text.text(), station.today());
    } catch (const Error& e) {
        ERRHAND(station.prompter(), e);
    }
}

// Escape in a dialog ends here. With zop_check set it does nothing, while print() still closes the
// window through accept(), even for an empty receipt.
void Malovnos::reject() {
    if (podaFlag(till_.poda(), "zop_check")) return; // "Tisk" is the only way out
    QDialog::reject();
}

void Malovnos::closeEvent(QCloseEvent* e) {
    // The title bar's close button needs the same check; the event is ignored, or the window would
    // close.
    if (podaFlag(till_.poda(), "zop_check")) return e->ignore();
    QDialog::closeEvent(e);
}

} // namespace zop::windows::retail
