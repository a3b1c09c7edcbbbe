/*
 * Puts article labels into a stored queue and prints, exports or clears that queue. The upper part
 * shows one article, found by its code, and adds its labels or those of a whole group in the
 * chosen number of copies. The grid below edits the queue in place through queue_, while adding
 * and clearing go through a LabelQueue made for the occasion. The window's own cursor therefore
 * has to be read again, and so each button made by add ends with a refresh.
 */
#include "windows/stock/nalepke.h"

#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/station.h"
#include "books/stock/label_export.h"
#include "books/stock/label_queue.h"
#include "core/errhand.h"
#include "core/error.h"
#include "core/prompt.h"
#include "devices/citoh.h"
#include "store/cursor.h"
#include "store/installation.h"
#include "store/table.h"
#include "store/workspace.h"
#include "ui/boxes.h"
#include "ui/grid.h"
#include "ui/label_print.h"
#include "ui/list_box.h"
#include "ui/lookup.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zop::windows::stock {

namespace col = zop::col;
using ui::Binding;

namespace {

// Picks what a label needs from an article's row. The order is that of Label's members, two of
// which stay empty here.
books::stock::Label labelOf(const store::Row& a) {
    return {a[col::sif_ar], a[col::naz_ar], a[col::em_ar], a[col::sif_da], {}, {}, a[col::mpcena_ar]};
}

} // namespace

Nalepke::Nalepke(books::Station& station)
    : ZopForm(station, QStringLiteral("nalepke"))
    , copies_(std::make_shared<store::Value>(Decimal(1)))
    , group_(std::make_shared<store::Value>(QString()))
    , typed_(std::make_shared<store::Value>(QString())) {
    setWindowTitle(QStringLiteral("Nalepke"));
    article_ = &workspace().open(tables::arti).orderBy(QStringLiteral("sif_ar"));
    // No article at the start: the fields are blank and dodaj does nothing until a code has been
    // found.
    article_->toEnd();
    queue_ = &workspace().openAtOnce(
        station.installation().open(station.connection(), station.dataFolder(), tables::nalepke));

    // Not a document: no state switches these off.
    auto* body = new QWidget(this);
    ui::keepOutOfStates(body);
    auto* inner = new QVBoxLayout(body);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addLayout(articlePanel());
    inner->addWidget(queueGrid(), 1);
    inner->addLayout(queueButtons());
    notice_ = new QLabel;
    notice_->setObjectName(QStringLiteral("sporocilo"));
    inner->addWidget(notice_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(body);
    queue_->first();
    // Only now, since it reloads grid_, which queueGrid has just made.
    refresh();
    code_->setFocus();
}

// The article and its labels: what the article list holds of it, the copies, the group.
QGridLayout* Nalepke::articlePanel() {
    auto* fields = new QGridLayout;
    int row = 0;
    // A field takes two columns of the grid, caption and box, so `column` 1 means grid columns 2
    // and 3. `row` is taken by reference: each ++row below moves the fields that follow.
    auto place = [&](const QString& caption, QWidget& w, int column = 0) {
        auto* label = new QLabel(caption);
        label->setBuddy(&w);
        fields->addWidget(label, row, column * 2);
        fields->addWidget(&w, row, column * 2 + 1, Qt::AlignLeft);
    };
    // What the article list holds, for the eye only.
    auto shown = [&](QLineEdit& box, int characters) -> QLineEdit& {
        box.setFixedWidth(ui::widthFor(&box, characters));
        box.setFocusPolicy(Qt::NoFocus);
        return box;
    };
    auto text = [&](TextCol c, int characters) -> QLineEdit& {
        auto& box = field<ui::TextBox>(Binding::column(*article_, c));
        box.alwaysReadOnly();
        return shown(box, characters);
    };
    auto number = [&](NumberCol c, const char* mask) -> QLineEdit& {
        auto& box = field<ui::NumberBox>(Binding::column(*article_, c));
        box.mask(QString::fromUtf8(mask));
        box.alwaysReadOnly();
        // One character wider than the mask: "999,999,999.99" has 14, so its box is made for 15.
        return shown(box, int(qstrlen(mask)) + 1);
    };

    code_ = &ui::isci_ar(*this, Binding::text(typed_, 13));
    // The hit belongs to the lookup's own table. article_ is moved to the same code, and the
    // refresh then fills the fields bound to it.
    code_->valid([this](const books::Hit& hit) {
        article_->find(store::Value(hit.table[col::sif_ar]));
        refresh();
        return true;
    });
    place(QStringLiteral("Šifra artikla"), *code_);
    ++row;
    place(QStringLiteral("Naziv"), text(col::naz_ar, 31));
    ++row;
    place(QStringLiteral("EM"), text(col::em_ar, 4));
    place(QStringLiteral("Davek"), text(col::sif_da, 5), 1);
    ++row;
    // The price without VAT, then each tier as its quantity and price, named as the line windows
    // name them.
    auto* prices = new QHBoxLayout;
    // Adds its box to the row at once, so the order of the calls below is the order on the screen.
    auto price = [&](NumberCol c, const char* mask, const char* tip) {
        QLineEdit& box = number(c, mask);
        box.setToolTip(QString::fromUtf8(tip));
        prices->addWidget(&box);
    };
    price(col::pcena_ar, "999,999,999.99", "Cena brez davka");
    prices->addWidget(new QLabel(QStringLiteral("B")));
    price(col::meja1, "999,999.999", "Količina B");
    price(col::pcena1_ar, "999,999,999.99", "Cena B");
    prices->addWidget(new QLabel(QStringLiteral("C")));
    price(col::meja2, "999,999.999", "Količina C");
    price(col::pcena2_ar, "999,999,999.99", "Cena C");
    auto* pricesLabel = new QLabel(QStringLiteral("Cene"));
    fields->addWidget(pricesLabel, row, 0);
    // Spans the three columns after the caption, as wide as two ordinary fields.
    fields->addLayout(prices, row, 1, 1, 3, Qt::AlignLeft);
    ++row;
    place(QStringLiteral("Atest"), text(col::st_atesta_ar, 21));
    {
        auto& date = field<ui::DateBox>(Binding::column(*article_, col::datum_atesta));
        date.alwaysReadOnly();
        place(QStringLiteral("Datum atesta"), shown(date, 11), 1);
    }
    ++row;
    place(QStringLiteral("Teža"), number(col::teza_ar, "999,999,999.99999"));
    place(QStringLiteral("Polica:"), text(col::polica, 31), 1);
    ++row;
    // Five digits and no decimals, as the mask shows. The value lives in copies_, where copies()
    // reads it at the time of adding.
    auto& copies = field<ui::NumberBox>(Binding::number(copies_, 5, 0));
    copies.setObjectName(QStringLiteral("stevilo"));
    copies.mask(QStringLiteral("99999"));
    copies.setFixedWidth(ui::widthFor(&copies, 6));
    place(QStringLiteral("Število kopij"), copies);
    auto* one = new QHBoxLayout;
    fields->addLayout(one, row, 2, 1, 2, Qt::AlignLeft);
    add(one, QStringLiteral("Dodaj"), QStringLiteral("Dodaj vrstico"), [this] { dodaj(); });
    ++row;
    auto& group = field<ui::ListBox>(Binding::text(group_, 4));
    group.setObjectName(QStringLiteral("sif_gr"));
    group.rowsOf(station(), tables::grup, QStringLiteral("sif_gr"), QStringLiteral("sif_gr"),
                 {QStringLiteral("naz_gr"), QStringLiteral("sif_gr")});
    place(QStringLiteral("Glavna grupa"), group);
    auto* whole = new QHBoxLayout;
    fields->addLayout(whole, row, 2, 1, 2, Qt::AlignLeft);
    add(whole, QStringLiteral("Dodaj glavno grupo"), QStringLiteral("Dodaj vrstico"),
        [this] { dodajGrupo(); });
    return fields;
}

// The queue as stored, every cell written at once when overtyped.
ui::Grid* Nalepke::queueGrid() {
    grid_ = new ui::Grid(*queue_);
    for (auto& c : {ui::Grid::Column{QStringLiteral("Šifra"), QStringLiteral("sif_ar")},
                    ui::Grid::Column{QStringLiteral("Naziv"), QStringLiteral("naz_ar")},
                    ui::Grid::Column{QStringLiteral("EM"), QStringLiteral("em_ar")},
                    ui::Grid::Column{QStringLiteral("Količina"), QStringLiteral("kolicina")},
                    ui::Grid::Column{QStringLiteral("Cena"), QStringLiteral("mpcena_ar")}}) {
        // The elements of a braced list are constant, so each is copied before it is made
        // editable.
        ui::Grid::Column editable = c;
        editable.editable = true;
        grid_->add(std::move(editable));
    }
    return grid_;
}

QHBoxLayout* Nalepke::queueButtons() {
    auto* buttons = new QHBoxLayout;
    add(buttons, QStringLiteral("Briši"), QStringLiteral("Briši vrstico"), [this] { brisi(); });
    add(buttons, QStringLiteral("Briši Vse"), {}, [this] { brisiVse(); });
    buttons->addStretch();
    add(buttons, QStringLiteral("Pregled"), {}, [this] { ui::previewLabelQueue(station(), this); });
    add(buttons, QStringLiteral("Tiskaj"), {}, [this] { ui::printLabelQueue(station(), this); });
    add(buttons, QStringLiteral("Winlabel"), {}, [this] { winlabel(); });
    add(buttons, QStringLiteral("Citoh"), {}, [this] { citoh(); });
    return buttons;
}

// All the window's buttons are made here and so share one course: store the field being typed in,
// act, report an Error, refresh. The caption is also the object name, by which button() finds
// them.
QPushButton& Nalepke::add(QBoxLayout* to, const QString& caption, const QString& tip,
                          std::function<void()> action) {
    auto* b = new QPushButton(caption);
    b->setObjectName(caption);
    b->setToolTip(tip);
    b->setAutoDefault(true);
    connect(b, &QPushButton::clicked, this, [this, action = std::move(action)] {
        // A number of copies just typed has to be stored before the action reads it; if the field
        // does not accept its content, the action is not run.
        if (!commitFocused()) return;
        try {
            action();
        } catch (const Error& e) {
            ERRHAND(prompter(), e);
        }
        // After an error too, so that the grid shows what the queue really holds.
        refresh();
    });
    to->addWidget(b);
    return *b;
}

// The caption has to be exactly one that add was given, such as "Briši Vse", because the result is
// dereferenced at once.
QPushButton& Nalepke::button(const QString& caption) const {
    return *findChild<QPushButton*>(caption);
}

QString Nalepke::notice() const {
    return notice_->text();
}

void Nalepke::refresh() {
    ZopForm::refresh();
    // The cursor first, then the grid that shows its rows.
    queue_->refresh();
    grid_->reload();
}

// Said without waiting for an answer: it stands a few seconds under the buttons.
void Nalepke::say(const QString& text) {
    notice_->setText(text);
    // Clears only its own text. With one message at 0 seconds and another at 3, the first timer
    // finds the second message at 5 and leaves it, and that one goes at 8. With notice_ as the
    // context, the timer does nothing once the label is gone.
    QTimer::singleShot(5000, notice_, [this, text] {
        if (notice_->text() == text) notice_->clear();
    });
}

int Nalepke::copies() const {
    // The value may hold something other than a number, which counts as no copies.
    const auto* d = std::get_if<Decimal>(copies_.get());
    return d ? books::stock::labelCount(*d) : 0;
}

void Nalepke::dodaj() {
    if (article_->atEnd()) return;
    books::stock::LabelQueue(station()).add(labelOf(article_->row()), copies());
}

// Every article of the chosen group, in name order; with no group chosen, every article.
void Nalepke::dodajGrupo() {
    const QString group = std::get<QString>(*group_).trimmed();
    store::Select s;
    s.order = QStringLiteral("naz_ar");
    if (!group.isEmpty()) s.where(col::sif_gr, store::Condition::Eq, group);
    // Opened separately, so the article shown above stays where it is.
    auto articles =
        station().installation().open(station().connection(), station().dataFolder(), tables::arti);
    std::vector<books::stock::Label> labels;
    for (const store::Row& a : articles->select(s))
        labels.push_back(labelOf(a));
    // The labels are gathered first and handed over in one call, each with the same number of
    // copies.
    books::stock::LabelQueue(station()).add(labels, copies());
}

void Nalepke::brisi() {
    // remove works on the cursor's row, so the cursor must first be brought to the row chosen in
    // the grid.
    if (!grid_->syncCursor() || queue_->atEnd()) return;
    if (!prompter().yes(QStringLiteral("Brisanje"), QStringLiteral("Res želiš zbrisati ?"))) return;
    queue_->remove();
}

// True only when the user agreed and the queue was cleared; a refusal leaves it whole.
bool Nalepke::emptyQueue() {
    if (!prompter().yes(QStringLiteral("Brisanje"), QStringLiteral("Res želiš zbrisati ?"))) return false;
    books::stock::LabelQueue(station()).clear();
    return true;
}

void Nalepke::brisiVse() {
    emptyQueue();
}

// `barcode` is written whatever the answer that follows.
void Nalepke::winlabel() {
    // Before the question, as clearing the queue would leave nothing to export.
    books::stock::exportLabels(station());
    emptyQueue();
}

void Nalepke::citoh() {
    std::vector<devices::CitohLabel> labels;
    // Reads the stored queue, not the grid's cursor, and leaves it as it is: nothing is removed
    // after printing.
    for (const store::Row& r : books::stock::LabelQueue(station()).rows())
        labels.push_back({r[col::sif_ar], r[col::naz_ar], r[col::mpcena_ar]});
    const devices::CitohResult result = devices::printOnCitoh(station().installation().devices(), labels);
    // Success passes without a word; any other result is shown under the buttons.
    if (result != devices::CitohResult::Printed) say(devices::citohMessage(result));
}

} // namespace zop::windows::stock
