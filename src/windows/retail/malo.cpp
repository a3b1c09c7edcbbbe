#include "windows/retail/malo.h"

#include "books/lookup.h"
#include "books/retail/display_text.h"
#include "books/retail/till_line.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/settings.h"
#include "books/station.h"
#include "core/errhand.h"
#include "store/cursor.h"
#include "store/installation.h"
#include "store/workspace.h"
#include "ui/boxes.h"
#include "ui/grid.h"
#include "ui/list_box.h"
#include "ui/lookup.h"
#include "windows/retail/malo_minus.h"
#include "windows/retail/malovnos.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace zop::windows::retail {

namespace col = zop::col;
using ui::Binding;

namespace {

template <class T> T as(const std::shared_ptr<store::Value>& v) {
    const T* x = std::get_if<T>(v.get());
    return x ? *x : T();
}

bool isEnter(QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

QLabel* caption(const char* text, QWidget* parent) {
    return new QLabel(QString::fromUtf8(text), parent);
}

// A field the clerk reaches by mouse only: the keys go from the code to the quantity and back.
void byMouse(QWidget& w) {
    w.setFocusPolicy(Qt::ClickFocus);
}

// Shown, never typed into, and as easy to read as a field that is.
void shownOnly(QLineEdit& box, ui::Field& field) {
    field.alwaysReadOnly();
    box.setEnabled(true);
    box.setReadOnly(true);
    box.setFocusPolicy(Qt::NoFocus);
    field.load();
}

} // namespace

store::Value podaValue(const books::SettingsRecord& poda, const char* column) {
    const int i = poda.indexOf(QString::fromLatin1(column));
    return i >= 0 && poda.available() ? poda.value(i) : store::Value();
}

bool podaFlag(const books::SettingsRecord& poda, const char* column) {
    const store::Value v = podaValue(poda, column);
    const bool* b = std::get_if<bool>(&v);
    return b && *b;
}

QString podaText(const books::SettingsRecord& poda, const char* column) {
    const store::Value v = podaValue(poda, column);
    const QString* s = std::get_if<QString>(&v);
    return s ? s->trimmed() : QString();
}

Malo::Malo(books::Station& station)
    : station_(station)
    , workspace_(std::make_unique<store::Workspace>(station.connection(), station.today()))
    , poda_(std::make_unique<books::SettingsRecord>(station.installation().poda())) {
    setObjectName(QString::fromLatin1(devices::tillWindow));
    setWindowTitle(QStringLiteral("Vnos računa"));
    const store::Value port = podaValue(*poda_, "pos_displa");
    port_ = station.ports().add(objectName(),
                                devices::hasDisplay(port) ? int(std::get<Decimal>(port).toInt64()) : 0);

    store::Workspace& ws = *workspace_;
    // The buffer: journal rows that no receipt stores, so it opens empty and holds only this one.
    lines_ = &ws.open(tables::malodnev).where(col::sif_dok, store::Condition::Eq, Decimal(-1));
    rates_ = &ws.open(tables::davk).orderBy(QStringLiteral("sif_da"));
    users_ = &ws.open(tables::upor).orderBy(QStringLiteral("sif_up"));

    auto value = [](store::Value v) { return std::make_shared<store::Value>(std::move(v)); };
    sifra_ = value(QString(13, QLatin1Char(' ')));
    seller_ = value(QString());
    centre_ = value(QString());
    name_ = value(QString());
    price_ = value(Decimal());
    stock_ = value(Decimal());
    quantityValue_ = value(Decimal());
    total_ = value(Decimal());
    today_ = value(station.today());

    auto* top = new QWidget(this);
    buildHeader(top);

    grid_ = new ui::Grid(*lines_, this);
    grid_->setObjectName(QStringLiteral("vrstice"));
    grid_->column(QStringLiteral("Šifra"), col::sif_ar).editable = true;
    grid_->column(QStringLiteral("Naziv"), col::naz_ar).editable = true;
    grid_->column(QStringLiteral("Količina"), col::kolicina);
    grid_->column(QStringLiteral("Cena"), col::cena);
    auto& discount = grid_->column(QStringLiteral("Rabat"), col::rabat);
    discount.editable = true;
    discount.masked(QStringLiteral("99.99"));
    grid_->setFocusPolicy(Qt::ClickFocus);
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch); // the name takes the width

    auto* brisi = new QPushButton(QStringLiteral("Briši"), this);
    brisi->setObjectName(QStringLiteral("brisi"));
    brisi->setToolTip(QStringLiteral("Briši vrstico"));
    auto* konec = new QPushButton(QStringLiteral("Konec"), this);
    konec->setObjectName(QStringLiteral("konec"));
    for (QPushButton* b : {brisi, konec}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
    }
    connect(brisi, &QPushButton::clicked, this, &Malo::brisi);
    connect(konec, &QPushButton::clicked, this, &Malo::konec);
    // Neither button takes the focus, so that the keys stay in the code-quantity cycle; the payment
    // still needs a key, or a clerk at the scanner would have to reach for the mouse for every sale.
    konec->setToolTip(QStringLiteral("Plačilo [F10]"));
    auto* pay = new QShortcut(QKeySequence(Qt::Key_F10), this);
    pay->setContext(Qt::WidgetWithChildrenShortcut);
    connect(pay, &QShortcut::activated, konec, &QPushButton::click);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(brisi);
    buttons->addWidget(konec);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);

    // Enter in the name or the price, which the clerk reaches by mouse, goes on to the quantity.
    setTabOrder(&code_->box(), &code_->button());
    setTabOrder(&code_->button(), nameBox_);
    setTabOrder(nameBox_, priceBox_);
    setTabOrder(priceBox_, quantity_);
    refresh();
    setFocusProxy(sellers_); // the window opens on the seller, however it is given the focus
    sellers_->setFocus(Qt::OtherFocusReason);
}

Malo::~Malo() = default;

void Malo::buildHeader(QWidget* top) {
    auto* g = new QGridLayout(top);
    g->setContentsMargins(0, 0, 0, 0);

    sellers_ = new ui::ListBox(Binding::text(seller_, 4), top);
    sellers_->rowsOf(station_, tables::upor, QString(), QStringLiteral("sif_up"),
                     {QStringLiteral("naz_up"), QStringLiteral("sif_up")});
    if (sellers_->count() > 0) {
        sellers_->setCurrentIndex(0);
        sellers_->commit();
    }
    byMouse(*sellers_);
    centres_ = new ui::ListBox(Binding::text(centre_, 4), top);
    centres_->rowsOf(station_, tables::stm, QStringLiteral("sif_sm"), QStringLiteral("sif_sm"),
                     {QStringLiteral("sif_sm"), QStringLiteral("naz_sm")});
    byMouse(*centres_);
    auto* date = new ui::DateBox(Binding::date(today_), top);
    shownOnly(*date, *date);
    g->addWidget(caption("Prodajalec", top), 0, 0);
    g->addWidget(sellers_, 0, 1);
    g->addWidget(caption("Stroškovno mesto", top), 0, 2);
    g->addWidget(centres_, 0, 3);
    g->addWidget(caption("Datum", top), 0, 4);
    g->addWidget(date, 0, 5);

    code_ = new ui::Lookup(station_, books::CodeList::Articles, *workspace_, Binding::text(sifra_, 13), top);
    code_->valid([this](const books::Hit& hit) { return codeChecked(hit); });
    code_->onRefresh([this] { refresh(); });
    // The control's check, then the till's own step: the article taken into the fields.
    code_->box().onLeave([this] {
        const QString typed = code_->box().text(); // a scale label whole, before the check cuts it
        koliko_ = Decimal();                       // until a scale label says otherwise
        return code_->check() && codeLeft(typed);
    });
    code_->box().installEventFilter(this);
    nameBox_ = new ui::TextBox(Binding::text(name_, 30), top);
    nameBox_->setObjectName(QStringLiteral("naz_ar"));
    byMouse(*nameBox_);
    priceBox_ = new ui::NumberBox(Binding::number(price_, 19, 2), top);
    priceBox_->setObjectName(QStringLiteral("mpcena_ar"));
    priceBox_->mask(QStringLiteral("9,999,999,999,999.99"));
    byMouse(*priceBox_);
    stockBox_ = new ui::NumberBox(Binding::number(stock_, 19, 3), top);
    stockBox_->setObjectName(QStringLiteral("sta_ar"));
    stockBox_->mask(QStringLiteral("999,999,999,999.999"));
    shownOnly(*stockBox_, *stockBox_);
    g->addWidget(caption("Šifra", top), 1, 0);
    g->addWidget(code_, 1, 1);
    g->addWidget(caption("Naziv", top), 1, 2);
    g->addWidget(nameBox_, 1, 3);
    g->addWidget(caption("Cena", top), 1, 4);
    g->addWidget(priceBox_, 1, 5);
    g->addWidget(caption("Zaloga", top), 1, 6);
    g->addWidget(stockBox_, 1, 7);

    quantity_ = new ui::NumberBox(Binding::number(quantityValue_, 19, 3), top);
    quantity_->setObjectName(QStringLiteral("kolicina"));
    quantity_->mask(QStringLiteral("999,999,999,999,999.999"));
    quantity_->tellThrough(station_.prompter());
    quantity_->onLeave([this] { return quantityLeft(); });
    // Watched after the field's own guard is installed, so it sees the key first.
    quantity_->installEventFilter(this);
    totalBox_ = new ui::NumberBox(Binding::number(total_, 19, 2), top);
    totalBox_->setObjectName(QStringLiteral("skupaj"));
    totalBox_->mask(QStringLiteral("9,999,999,999,999.99"));
    shownOnly(*totalBox_, *totalBox_);
    QFont big = totalBox_->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    totalBox_->setFont(big);
    g->addWidget(caption("Količina", top), 2, 0);
    g->addWidget(quantity_, 2, 1);
    g->addWidget(caption("Skupaj", top), 2, 4);
    g->addWidget(totalBox_, 2, 5, 1, 3);
    g->setColumnStretch(3, 1);
}

bool Malo::eventFilter(QObject* watched, QEvent* e) {
    if (watched == quantity_) {
        if (e->type() == QEvent::KeyPress) {
            leftWithEnter_ = isEnter(e);
            typedQuantity_ = quantity_->text();
        }
    } else if (watched == &code_->box() && isEnter(e) && code_->box().text().trimmed().isEmpty()) {
        return true; // an empty code is refused: the focus stays
    }
    return QWidget::eventFilter(watched, e);
}

// The till's own check of a code the article list has, or of a weighed article's scale label.
bool Malo::codeChecked(const books::Hit& hit) {
    store::Cursor& a = hit.table;
    const QString code = hit.code.trimmed();
    if (code.isEmpty()) return false;
    // The first article that begins with the code's first seven characters decides.
    if (!a.find(code.left(7), code.size() >= 7)) return false;
    if (a[col::vnos_teze]) {
        koliko_ = books::scaleQuantity(code, a[col::mpcena_ar]);
        const QString own = a[col::sif_ar].trimmed(); // the line carries the weighed article's code
        if (code != own) {
            *sifra_ = own;
            code_->box().load();
        }
        return true;
    }
    return hit.how == books::Hit::Found && a.find(code);
}

// A code checked anew brings its article into the name, price, stock and quantity and onto the
// display; the same code again keeps what the clerk overtyped. The article is the one a line of
// this code is priced from, the first whose code begins with it. Nothing is taken when the window
// only gives the focus back.
bool Malo::codeLeft(const QString& typed) {
    if (taken_ && *taken_ == typed) return true;
    taken_ = typed;
    store::Cursor& a = code_->table();
    const QString code = as<QString>(sifra_).trimmed();
    article_.reset();
    if (!code.isEmpty() && a.find(code, true)) article_ = a.row();
    if (!article_) {
        *name_ = QString();
        *price_ = Decimal();
        *stock_ = Decimal();
        *quantityValue_ = Decimal(1);
    } else {
        const store::Row& r = *article_;
        *name_ = r[col::naz_ar];
        *price_ = r[col::mpcena_ar];
        *stock_ = r[col::sta_ar];
        *quantityValue_ = r[col::vnos_teze] ? koliko_ : Decimal(1);
        display(books::retail::articleMessage(r[col::naz_ar], r[col::mpcena_ar]));
    }
    refresh();
    return true;
}

bool Malo::returnAllowed() {
    if (!podaFlag(*poda_, "zop_minus")) return true;
    const bool granted = MaloMinus::grants(station_, this);
    // The till's window active again now, not when the window system gets round to it: its focus
    // comes back to the quantity first, and the line's own move to the code field follows.
    QApplication::setActiveWindow(window());
    quantity_->setFocus(Qt::ActiveWindowFocusReason);
    if (granted) return true;
    station_.prompter().error(QStringLiteral("Nimaš pravice knjižiti vračilo blaga"));
    *quantityValue_ = Decimal();
    quantity_->load();
    return false;
}

bool Malo::quantityLeft() {
    const bool enter = leftWithEnter_;
    leftWithEnter_ = false;
    if (as<Decimal>(quantityValue_).isNegative() && !returnAllowed()) return false;
    if (!enter) return true;
    const std::optional<QString> scanned = books::retail::scannedCode(typedQuantity_);
    if (!addLine()) return false;
    if (!scanned) return true;
    // The next article's code: checked at once in the code field, which moves on to the quantity.
    code_->enter(*scanned);
    return false; // the focus is where that check left it
}

bool Malo::addLine() {
    if (!article_) {
        station_.prompter().error(QStringLiteral("Napačna šifra"));
        return false;
    }
    const store::Row article = *article_;
    const Decimal typed = as<Decimal>(quantityValue_);
    const bool scanned = typed > Decimal(1000000);
    const Decimal quantity = scanned ? (article[col::vnos_teze] ? koliko_ : Decimal(1)) : typed;
    Decimal rate;
    if (rates_->find(article[col::sif_da])) rate = (*rates_)[col::stopnja_da];
    QString sellerName;
    if (users_->find(as<QString>(seller_))) sellerName = (*users_)[col::naz_up];
    const QString centre = QString::number(as<QString>(centre_).trimmed().toLongLong());
    lines_->append([&](store::Row& l) {
        l.set(col::sif_dok, Decimal(-1));
        l.set(col::sif_ar, article[col::sif_ar]); // the row it is priced from, not what was typed
        l.set(col::naz_ar, as<QString>(name_));
        l.set(col::kolicina, quantity);
        books::retail::fillTillLine(l, article, rate, as<Decimal>(price_));
        l.set(col::sif_sm, centre);
        l.set(col::sif_up, as<QString>(seller_));
        l.set(col::naz_up, sellerName);
        l.set(col::datum_dok, station_.today());
    });
    // Nothing of this line is pending: the next code, the same one too, is taken anew.
    taken_.reset();
    refresh();
    return true;
}

std::vector<store::Row> Malo::receipt() const {
    std::vector<store::Row> rows;
    lines_->forEach([&](const store::Row& r) { rows.push_back(r); });
    return rows;
}

Decimal Malo::total() const {
    return books::retail::tillTotal(receipt());
}

void Malo::refresh() {
    *total_ = total();
    for (ui::Field* f :
         std::initializer_list<ui::Field*>{nameBox_, priceBox_, stockBox_, quantity_, totalBox_})
        if (f->widget() != QApplication::focusWidget() || f == quantity_) f->load();
    stockBox_->setStyleSheet(as<Decimal>(stock_).isNegative() ? QStringLiteral("background: #f08080;")
                                                              : QStringLiteral("background: #d8d8d8;"));
    grid_->reload();
}

void Malo::brisi() {
    if (!grid_->syncCursor()) return;
    if (!station_.prompter().yes(QStringLiteral("Brisanje"), QStringLiteral("Res želiš zbrisati ?"))) return;
    lines_->remove();
    lines_->last();
    refresh();
}

void Malo::konec() {
    display(books::retail::totalMessage(total()));
    Malovnos payment(*this);
    // Shown and active before the first key after F10 can come: a hidden window's focus is not yet
    // the application's, and a clerk typing the cash at once would type it into the till.
    payment.open();
    QApplication::setActiveWindow(&payment);
    payment.payment(books::retail::Tender::Cash).setFocus(Qt::ActiveWindowFocusReason);
    payment.exec();
    refresh();
    // The till's window active again at once, without waiting on the window system: the next
    // receipt's first code is often scanned before it would give the focus back.
    QApplication::setActiveWindow(window());
    code_->box().setFocus(Qt::OtherFocusReason);
}

void Malo::display(const QString& text) {
    try {
        devices::TEXT2COM(station_.installation(), podaValue(*poda_, "pos_displa"), text, station_.ports());
    } catch (const Error& e) {
        // The sale goes on without the display; the clerk hears of it once.
        if (!displayFailed_) ERRHAND(station_.prompter(), e);
        displayFailed_ = true;
    }
}

} // namespace zop::windows::retail
