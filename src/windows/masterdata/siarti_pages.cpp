// The pages of the article window, as they stand on the screen.
#include "books/masterdata/articles.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/station.h"
#include "core/errhand.h"
#include "store/cursor.h"
#include "store/installation.h"
#include "ui/boxes.h"
#include "ui/list_box.h"
#include "ui/lookup.h"
#include "windows/masterdata/picture_frame.h"
#include "windows/masterdata/siarti.h"

#include <QColor>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zop::windows::masterdata {

namespace col = zop::col;
using ui::Binding;

namespace {

// The mask fixes more than the format: the number helpers below size a box by its length plus one,
// so these 14 characters give a box 15 characters wide. A longer mask widens each box that uses
// it.
const QString money = QStringLiteral("999,999,999.99");
const QString quantity = QStringLiteral("999,999,999.999");

// A caption and its field at a place of the grid; the field may be a row of several.
void place(QGridLayout& grid, int row, int column, const QString& caption, QWidget* field) {
    // A caption placed in column 0 puts its field in column 1, and one placed in column 3 puts it
    // in column 4. Callers therefore count in caption columns and must leave the next column free.
    auto* label = new QLabel(caption);
    label->setBuddy(field);
    grid.addWidget(label, row, column);
    grid.addWidget(field, row, column + 1, Qt::AlignLeft);
}

// Joins several widgets so that they fill one grid cell. The margins are zero so that the row
// lines up with the single fields above and below it, and the closing stretch keeps the widgets to
// the left.
QWidget* beside(std::initializer_list<QWidget*> widgets) {
    auto* w = new QWidget;
    auto* line = new QHBoxLayout(w);
    line->setContentsMargins(0, 0, 0, 0);
    for (QWidget* each : widgets)
        line->addWidget(each);
    line->addStretch();
    return w;
}

// Shown only: readable, never entered, in both states.
void shownOnly(ui::Field& f) {
    f.alwaysReadOnly();
    ui::keepOutOfStates(f.widget());
}

} // namespace

// Both code boxes are bound to nekaja_ and not to the article's own column, so typing a code never
// overwrites the code of the current article. refresh() puts the current article's code back into
// nekaja_, and takeCode() decides what a typed code leads to. The 13 characters agree with the cut
// takeCode() makes before it appends a new article.
ui::Lookup& Siarti::codeLookup(QWidget* parent) {
    return ui::isci_ar(*this, Binding::text(nekaja_, 13), parent)
        .dodaj()
        .valid([this](const books::Hit& hit) { return takeCode(hit); });
}

// Makes a new list at each call, one for the entry page and one for "Internet", both over the same
// column of the current article. Only the entry page's list is kept, in group_, because checked()
// sends the cursor there.
ui::ListBox& Siarti::groupList() {
    auto& list = field<ui::ListBox>(Binding::column(rows(), col::sif_gr));
    list.rowsOf(station(), tables::grup, QStringLiteral("sif_gr"), QStringLiteral("sif_gr"),
                {QStringLiteral("sif_gr"), QStringLiteral("naz_gr")});
    // groupChosen() also runs when the list is left without a change, so passing through it takes
    // over the group's discount again.
    list.onLeave([this] { return groupChosen(); });
    return list;
}

// Lays the page out in two halves: captions in columns 0 and 3, fields in 1 and 4. The fields are
// bound to columns of rows(), so nothing here copies values to or from the article. Pointers are
// kept just for the controls that checked(), stocked() and showEvent() touch later.
void Siarti::entryPage() {
    QGridLayout& g = entryGrid();
    // Column 2 holds no widget: it is the 24 pixel gap between the halves. Column 4 takes the
    // spare width, so the left half keeps its place when the window grows.
    g.setColumnStretch(2, 0);
    g.setColumnStretch(4, 1);
    g.setColumnMinimumWidth(2, 24);
    auto text = [this](TextCol c, int width) -> ui::TextBox& {
        auto& box = field<ui::TextBox>(Binding::column(rows(), c));
        // One character more than the column holds, so a name of 30 is measured as 31. The name
        // box on "Internet" uses the same 31.
        box.setFixedWidth(ui::widthFor(&box, width + 1));
        return box;
    };
    auto number = [this](NumberCol c, const QString& mask) -> ui::NumberBox& {
        auto& box = field<ui::NumberBox>(Binding::column(rows(), c));
        box.mask(mask);
        box.setFixedWidth(ui::widthFor(&box, int(mask.size()) + 1));
        return box;
    };
    auto check = [this](const char* caption, BoolCol c) -> ui::CheckBox& {
        return field<ui::CheckBox>(QString::fromUtf8(caption), Binding::column(rows(), c));
    };

    // No parent is needed here: a Qt layout gives the widgets it takes to the widget it is
    // installed on.
    code_ = &codeLookup(nullptr);
    place(g, 0, 0, QStringLiteral("Šifra artikla"), code_);
    place(g, 1, 0, QStringLiteral("Naziv artikla"), &text(col::naz_ar, 30).upperCase());
    place(g, 2, 0, QStringLiteral("Enota mere"), &text(col::em_ar, 3));
    tax_ = &field<ui::ListBox>(Binding::column(rows(), col::sif_da));
    tax_->rowsOf(station(), tables::davk, QStringLiteral("sif_da"), QStringLiteral("sif_da"),
                 {QStringLiteral("sif_da"), QStringLiteral("naz_da"), QStringLiteral("stopnja_da")});
    place(g, 3, 0, QStringLiteral("Šifra tarifne številke"), tax_);
    group_ = &groupList();
    place(g, 4, 0, QStringLiteral("Šifra glavne grupe"), group_);
    auto& ncena = number(col::ncena_ar, money);
    shownOnly(ncena);
    place(g, 5, 0, QStringLiteral("Privzeta Nabavna cena"), &ncena);
    // Just these two boxes are locked and unlocked by stocked(). The boxes for the same two
    // columns on "Internet" are shown only, so they need no switching, and pcena1_ar and pcena2_ar
    // below stay outside the rule.
    prices_ = {&number(col::pcena_ar, money), &number(col::mpcena_ar, money)};
    place(g, 6, 0, QStringLiteral("Privzeta Prodajna cena"), prices_[0]);
    place(g, 7, 0, QStringLiteral("Privzeta Maloprodajna cena"), prices_[1]);
    auto& stocked = check("Vodim v skladišču", col::skl_ar);
    stocked_ = &stocked;
    // toggled comes only when the tick changes, so moving between two stocked articles sends
    // nothing; refresh() therefore calls stocked() itself as well. The explicit this-> is needed
    // because the local reference hides the method of the same name.
    connect(&stocked, &QCheckBox::toggled, this, [this](bool on) { this->stocked(on); });
    g.addWidget(&stocked, 8, 1);
    g.addWidget(&check("Aktiven", col::veljaven_ar), 9, 1);
    place(g, 10, 0, QStringLiteral("Minimalna količina"), &number(col::min_ar, "999,999,999,999.999"));

    place(g, 0, 3, QStringLiteral("EAN"), &text(col::ean_ar, 15));
    place(g, 1, 3, QStringLiteral("PODATKI B"),
          beside({&number(col::meja1, "999,999.999"), &number(col::pcena1_ar, money)}));
    place(g, 2, 3, QStringLiteral("PODATKI C"),
          beside({&number(col::meja2, "999,999.999"), &number(col::pcena2_ar, money)}));
    g.addWidget(&check("Sestavljen", col::sestavljen), 3, 4);
    place(g, 4, 3, QStringLiteral("Nahajališče"), &text(col::polica, 30));
    auto& average = number(col::povcena_ar, money);
    shownOnly(average);
    place(g, 5, 3, QStringLiteral("Povprečna cena"), &average);
    auto& stock = number(col::sta_ar, quantity);
    shownOnly(stock);
    place(g, 6, 3, QStringLiteral("Zaloga"), &stock);
    auto& notes = field<ui::MemoBox>(Binding::column(rows(), col::opombe_ar));
    // Four lines of text and 10 pixels for the frame. The box spans rows 7 to 9 of the grid, which
    // is why the next check box goes to row 10.
    notes.setFixedHeight(notes.fontMetrics().height() * 4 + 10);
    g.addWidget(new QLabel(QStringLiteral("Opombe")), 7, 3, Qt::AlignTop);
    g.addWidget(&notes, 7, 4, 3, 1);
    g.addWidget(&check("Črtna koda s težo", col::vnos_teze), 10, 4);
}

// A stocked article's selling prices come from the documents: the cursor cannot enter them.
void Siarti::stocked(bool on) {
    // Both settings are needed: read-only stops typing, and without focus neither Tab nor a click
    // brings the cursor in. StrongFocus gives both ways in back once the article is no longer
    // stocked.
    for (ui::NumberBox* box : prices_) {
        box->setReadOnly(on);
        box->setFocusPolicy(on ? Qt::NoFocus : Qt::StrongFocus);
    }
}

// Shows the same current article as the entry page through a second set of fields. Name and group
// can be changed on either page, while the two selling prices are only shown here; what is entered
// here is the web discount, the web price and the marks for the web.
void Siarti::internetPage() {
    internet_ = new QWidget;
    auto* g = new QGridLayout;
    webCode_ = &codeLookup(internet_);
    place(*g, 0, 0, QStringLiteral("Šifra artikla"), webCode_);
    auto& name = field<ui::TextBox>(Binding::column(rows(), col::naz_ar));
    name.upperCase().setFixedWidth(ui::widthFor(&name, 31));
    place(*g, 1, 0, QStringLiteral("Naziv artikla"), &name);
    place(*g, 2, 0, QStringLiteral("Šifra glavne grupe"), &groupList());
    auto number = [this](NumberCol c, const QString& mask) -> ui::NumberBox& {
        auto& box = field<ui::NumberBox>(Binding::column(rows(), c));
        box.mask(mask);
        box.setFixedWidth(ui::widthFor(&box, int(mask.size()) + 1));
        return box;
    };
    auto& pcena = number(col::pcena_ar, money);
    auto& mpcena = number(col::mpcena_ar, money);
    shownOnly(pcena);
    shownOnly(mpcena);
    place(*g, 3, 0, QStringLiteral("Privzeta Prodajna cena"), &pcena);
    place(*g, 4, 0, QStringLiteral("Privzeta Maloprodajna cena"), &mpcena);
    g->addWidget(
        &field<ui::CheckBox>(QStringLiteral("Cenik za Web"), Binding::column(rows(), col::prenos_ce)), 5, 1);
    g->addWidget(&field<ui::CheckBox>(QStringLiteral("Akcija"), Binding::column(rows(), col::akcija_ar)), 6,
                 1);
    auto& discount = number(col::popust_ar, QStringLiteral("99.99"));
    // The web price is worked out again from the discount just entered, and refresh() then brings
    // the result into the box below. At the end of the rows there is no article to edit, so only
    // the refresh runs.
    discount.onLeave([this] {
        if (!rows().atEnd()) rows().edit([](store::Row& r) { books::followWebPrice(r); });
        refresh();
        return true;
    });
    place(*g, 7, 0, QStringLiteral("Privzeti popust za internet"), &discount);
    place(*g, 8, 0, QStringLiteral("Privzeta internetna cena"), &number(col::webcena_ar, money));
    auto& stock = number(col::sta_ar, quantity);
    shownOnly(stock);
    place(*g, 9, 0, QStringLiteral("Zaloga"), &stock);

    auto* side = new QGridLayout;
    small_ = new PictureFrame(50, QStringLiteral("Velikost 50x50"));
    large_ = new PictureFrame(200, QStringLiteral("Velikost 200x200"));
    // A click on a frame does the same as the button beside it. false leads to slika_ar and the
    // small frame, true to slika_arv and the large one.
    small_->onClick = [this] { choosePicture(false); };
    large_->onClick = [this] { choosePicture(true); };
    // The inner lambda copies large, since the parameter is gone by the time the button is
    // clicked. The two buttons share a caption, so the object name is what tells them apart.
    auto browse = [this](bool large) {
        auto* b = new QPushButton(QStringLiteral("Prebrskaj"));
        b->setObjectName(large ? QStringLiteral("prebrskaj_v") : QStringLiteral("prebrskaj"));
        connect(b, &QPushButton::clicked, this, [this, large] { choosePicture(large); });
        return b;
    };
    side->addWidget(small_, 0, 0, Qt::AlignTop);
    side->addWidget(browse(false), 0, 1, Qt::AlignTop | Qt::AlignLeft);
    side->addWidget(large_, 1, 0);
    side->addWidget(browse(true), 1, 1, Qt::AlignTop | Qt::AlignLeft);
    colour_ = new QPushButton(QStringLiteral("Izberi barvo"));
    connect(colour_, &QPushButton::clicked, this, [this] { chooseColour(); });
    // Only the size is set here; refresh() paints the patch from the article's three colour
    // columns, or white when there is no article.
    patch_ = new QLabel;
    patch_->setFixedSize(40, 24);
    side->addWidget(beside({colour_, patch_}), 2, 0, 1, 2);
    side->addWidget(
        &field<ui::CheckBox>(QStringLiteral("Pokaži barvo artikla"), Binding::column(rows(), col::barva_ar)),
        3, 0, 1, 2);
    side->setRowStretch(4, 1);

    auto* columns = new QHBoxLayout(internet_);
    auto* left = new QVBoxLayout;
    left->addLayout(g);
    left->addStretch();
    columns->addLayout(left);
    columns->addSpacing(24);
    columns->addLayout(side);
    columns->addStretch();
    // Position 1 keeps the entry page at 0, where new_() and checked() send the user.
    pages().insertTab(1, internet_, QStringLiteral("Internet"));
}

// The bounds live in two places: the article codes in the station's shared bounds, which the
// constructor blanks before this runs, and the groups in values owned by this window.
// priceListRows() brings the two together when a print is asked for.
void Siarti::pricePage() {
    prices_page_ = new QWidget;
    // The pointer to member picks the lower or the upper bound, so one lambda serves both boxes.
    // Reading and writing go straight to the station, with no copy kept in the window. std::get
    // throws if the value handed back is not text.
    auto bound = [this](QString books::SharedBounds::*which) {
        return Binding::of(
            {QStringLiteral("sif_ar"), Kind::Char, 13, 0}, [] { return true; },
            [this, which] { return store::Value(station().bounds().*which); },
            [this, which](store::Value v) { station().bounds().*which = std::get<QString>(v); });
    };
    // A bound found through its code box becomes the window's current article.
    auto current = [this](const books::Hit& hit) {
        // A code that is not found leaves the current article where it is, and the answer is true
        // all the same.
        if (hit.how != books::Hit::NotFound) rows().goTo(hit.table.row().recno());
        return true;
    };
    from_ = &ui::isci_ar(*this, bound(&books::SharedBounds::sif_ar1), prices_page_).valid(current);
    to_ = &ui::isci_ar(*this, bound(&books::SharedBounds::sif_ar2), prices_page_).valid(current);
    auto groups = [this](std::shared_ptr<store::Value> value) {
        // The window and the binding share ownership of the value, so what is entered in the list
        // is what priceListRows() reads.
        auto& list = field<ui::ListBox>(Binding::text(std::move(value), 4));
        list.rowsOf(station(), tables::grup, QStringLiteral("sif_gr"), QStringLiteral("sif_gr"),
                    {QStringLiteral("sif_gr"), QStringLiteral("naz_gr")});
        list.typed();
        // Done after the rows are filled in, so that the bound starts with no group chosen and no
        // text.
        list.setCurrentIndex(-1);
        list.setEditText({});
        return &list;
    };
    group1_ = groups(group1Value_);
    group2_ = groups(group2Value_);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Artikel")), 0, 0);
    g->addWidget(from_, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Do")), 0, 2);
    g->addWidget(to_, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Glavna grupa")), 1, 0);
    g->addWidget(group1_, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Do")), 1, 2);
    g->addWidget(group2_, 1, 3);
    g->setColumnStretch(4, 1);
    auto* buttons = new QHBoxLayout;
    for (auto [caption, layout] : {std::pair{"Izpis Maloprodajnega cenika", "CENIK_E"},
                                   std::pair{"Izpis Veleprodajnega cenika", "CENIK_EV"}}) {
        auto* b = new QPushButton(QString::fromUtf8(caption));
        // The rows are gathered at the click, so they follow the bounds as they stand then. Both
        // buttons print the same articles and differ only in the layout. Its name is copied into a
        // new variable because C++17 does not let a lambda capture a structured binding directly.
        connect(b, &QPushButton::clicked, this,
                [this, name = QString::fromLatin1(layout)] { print(name, priceListRows()); });
        buttons->addWidget(b);
    }
    buttons->addStretch();
    auto* page = new QVBoxLayout(prices_page_);
    page->addLayout(g);
    page->addSpacing(12);
    page->addLayout(buttons);
    page->addStretch();
    pages().addTab(prices_page_, QStringLiteral("Cenik"));
}

void Siarti::choosePicture(bool large) {
    if (rows().atEnd()) return;
    const QString path = choosePictureFile(prompter(), station().dataFolder());
    if (path.isEmpty()) return; // cancelled: the picture stays as it was
    try {
        // Held like any change, in the browse state too, until the next Save.
        rows().set(large ? col::slika_arv : col::slika_ar, path);
    } catch (const Error& e) {
        ERRHAND(prompter(), e);
    }
    // Redraws from the row and not from the path just chosen, so the frame shows what the article
    // really holds.
    refresh();
}

void Siarti::chooseColour() {
    if (rows().atEnd()) return;
    Prompt p;
    p.kind = Prompt::Colour;
    p.title = QStringLiteral("Izberi barvo");
    // The colour travels as text in both directions: 255, 128, 0 starts the dialog at "#ff8000",
    // and the reply is read back through QColor.
    p.start = QColor(int(rows()[col::barva_ar_r].toInt64()), int(rows()[col::barva_ar_g].toInt64()),
                     int(rows()[col::barva_ar_b].toInt64()))
                  .name();
    const Reply r = prompter().ask(p);
    const QColor chosen(r.value);
    if (!r || !chosen.isValid()) return; // cancelled: the colour stays
    rows().edit([&](store::Row& row) { books::setColour(row, chosen.red(), chosen.green(), chosen.blue()); });
    refresh();
}

// A picture's path is kept relative to the data folder; one that is missing or unreadable, or on a
// drive this station lacks, leaves its frame empty.
void Siarti::showPictures() {
    // Turns a stored path into one this station can open. "SLIKE\100.gif" becomes "SLIKE/100.gif"
    // and is then looked for under the data folder. A path with a colon, such as "X:/a.gif",
    // counts as complete even on a platform where Qt does not call it absolute, and goes to
    // resolve() without the folder in front.
    auto real = [this](const QString& stored) -> QString {
        QString s = stored.trimmed();
        if (s.isEmpty()) return {};
        s.replace(QLatin1Char('\\'), QLatin1Char('/'));
        try {
            return station().installation().resolve(QDir::isAbsolutePath(s) || s.contains(QLatin1Char(':'))
                                                        ? s
                                                        : QDir(station().dataFolder()).filePath(s));
        } catch (const Error&) {
            return {};
        }
    };
    // Both frames are set in every case, so the pictures of the previous article never stay behind
    // when there is no current one.
    const bool on = !rows().atEnd();
    small_->showFile(on ? real(rows()[col::slika_ar]) : QString());
    large_->showFile(on ? real(rows()[col::slika_arv]) : QString());
}

} // namespace zop::windows::masterdata
