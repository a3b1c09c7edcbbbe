/*
 * Lets articles be edited directly in a grid, for one group or for all, with the fields of the
 * current group above it. Two cursors of the window's own workspace carry the state: groups_ feeds
 * the fields, articles_ feeds the grid. Choosing a group moves the first and filters the second,
 * and refresh() then reloads both parts of the screen. Typing a price or a discount in the grid
 * reprices that one article, while leaving the group's discount field offers to push the discount
 * into the whole group.
 */
#include "windows/masterdata/siartigg.h"

#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/station.h"
#include "store/cursor.h"
#include "store/sqlite.h"
#include "store/workspace.h"
#include "ui/boxes.h"
#include "ui/grid.h"
#include "windows/masterdata/picture_frame.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zop::windows::masterdata {

namespace col = zop::col;
using ui::Binding;

namespace {

// Both conditions must hold, and any stock other than zero counts, a negative one too. A stocked
// article with -2 gives true; with 0 it gives false, and its prices can be typed in the grid.
bool stockedWithStock(const store::Row& a) {
    return a[col::skl_ar] && !a[col::sta_ar].isZero();
}

template <class F> F* unTabbed(F& f) {
    f.setFocusPolicy(Qt::ClickFocus); // the group's fields are reached with the mouse only
    return &f;
}

} // namespace

// The cursors and rates_ are built from workspace_, and members are initialised in the order the
// class declares them. workspace_ must therefore stay declared ahead of them.
Siartigg::Siartigg(books::Station& station)
    : station_(station)
    , workspace_(std::make_unique<store::Workspace>(station.connection(), station.today()))
    , articles_(&workspace_->openAtOnce(tables::arti).orderBy(QStringLiteral("sif_ar")))
    , groups_(&workspace_->openAtOnce(tables::grup).orderBy(QStringLiteral("sif_gr")))
    , rates_(*workspace_) {
    setObjectName(QStringLiteral("siartigg"));
    setWindowTitle(QStringLiteral("Popravljanje artiklov"));

    list_ = new QComboBox;
    // The visible text joins code and name, while the trimmed code alone travels as the item's
    // data. chooseGroup() reads only the data, so the text can change freely.
    groups_->forEach([this](const store::Row& g) {
        list_->addItem(g[col::sif_gr].trimmed() + QStringLiteral("  ") + g[col::naz_gr].trimmed(),
                       g[col::sif_gr].trimmed());
    });
    // activated comes only from the user's choice, not from filling the list or setting its index
    // in code. The window therefore opens with no group filter.
    connect(list_, qOverload<int>(&QComboBox::activated), this, [this](int i) { chooseGroup(i); });
    all_ = new QPushButton(QStringLiteral("Vsi artikli"));
    connect(all_, &QPushButton::clicked, this, [this] { showAll(); });

    auto* name = new ui::TextBox(Binding::column(*groups_, col::naz_gr));
    name->setFixedWidth(ui::widthFor(name, 41));
    auto* web = new ui::CheckBox(QStringLiteral("WEB"), Binding::column(*groups_, col::web_gr));
    auto* rank = new ui::TextBox(Binding::column(*groups_, col::rang_gr));
    rank->setFixedWidth(ui::widthFor(rank, 5));
    discount_ = new ui::NumberBox(Binding::column(*groups_, col::popust_gr));
    discount_->mask(QStringLiteral("99.99"));
    for (ui::Field* f : std::initializer_list<ui::Field*>{name, web, rank, discount_})
        f->tellThrough(station_.prompter());
    discount_->setFixedWidth(ui::widthFor(discount_, 6));
    discount_->onLeave([this] {
        pushDiscount();
        return true;
    });
    auto* stock = new ui::CheckBox(QStringLiteral("Zaloga"), Binding::column(*groups_, col::wzaloga_ar));
    fields_ = {name, web, rank, discount_, stock};

    grid_ = new ui::Grid(*articles_);
    // Gives a header its click handler: the rows are sorted by that column and the grid is read
    // again. The handler copies the pointer to the name, so the name must outlive this
    // constructor, as a string literal does.
    auto order = [this](const char* by) {
        return [this, by] {
            articles_->orderBy(QString::fromLatin1(by));
            grid_->reload();
        };
    };
    // Runs after a price in "MPC" or the discount is typed, on the article the cursor stands on,
    // with the tax rate found for that same article. "Web cena" has no such step, so a web price
    // typed there stays as entered.
    auto repriced = [this] { articles_->edit([this](store::Row& a) { books::reprice(a, rates_.of(a)); }); };
    grid_->column("Šifra", col::sif_ar).headerClicked = order("sif_ar");
    auto& naz = grid_->column("Naziv", col::naz_ar);
    naz.editable = true;
    naz.headerClicked = order("naz_ar");
    auto& grupa = grid_->column("Grupa", col::sif_gr);
    grupa.editable = true; // as typed, whether the group exists or not
    grupa.headerClicked = order("sif_gr");
    auto& mpc = grid_->column("MPC", col::mpcena_ar);
    mpc.editable = true;
    auto priceTyped = [](const store::Row& a) { return !stockedWithStock(a); };
    mpc.editableIf = priceTyped;
    mpc.edited = repriced;
    auto& popust = grid_->column("", col::popust_ar);
    popust.editable = true;
    popust.edited = repriced;
    auto& webcena = grid_->column("Web cena", col::webcena_ar);
    webcena.editable = true;
    webcena.editableIf = priceTyped;
    grid_->column("Popust", col::prenos_ce).editable = true;
    grid_->column("WC", col::akcija_ar).editable = true;
    auto& slika = grid_->column("Slika_ar", col::slika_ar);
    slika.clicked = [this] { choosePicture(false); };
    // The "+" beside a picture writes a path made from the article's code without opening a
    // dialog: code 100 gives "SLIKE\100.gif" for the small picture and "SLIKE\100.JPG" for the
    // large one. The path is relative, the form the article window completes with the data folder.
    auto fixed = [this](TextCol column, const char* extension) {
        return [this, column, extension] {
            const QString name = QStringLiteral("SLIKE\\") + articles_->row()[col::sif_ar].trimmed() +
                                 QLatin1String(extension);
            articles_->set(column, name);
            grid_->reload();
        };
    };
    grid_->computed("+", [](const store::Row&) { return store::Value(QStringLiteral("+")); }, {}).clicked =
        fixed(col::slika_ar, ".gif");
    auto& slikaV = grid_->column("Slika_arv", col::slika_arv);
    slikaV.clicked = [this] { choosePicture(true); };
    grid_->computed("+", [](const store::Row&) { return store::Value(QStringLiteral("+")); }, {}).clicked =
        fixed(col::slika_arv, ".JPG");
    auto& zaloga = grid_->column("Zaloga", col::sta_ar);
    zaloga.editable = true;
    // Prices and paths narrower than their columns, so that the whole row fits the window.
    const int digit = grid_->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // The numbers are column positions in the order of creation, counted from 0 and including the
    // "+" columns: 8 is "Slika_ar", 9 its "+", 10 "Slika_arv". A column added earlier shifts those
    // after it, and these pairs must follow.
    for (auto [column, characters] : {std::pair{3, 11}, {4, 6}, {5, 11}, {8, 18}, {10, 18}, {12, 11}})
        grid_->setColumnWidth(column, digit * characters + 12);
    // A single click does not start editing, which leaves it to the picture and "+" columns.
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Grupe")));
    top->addWidget(list_, 1);
    top->addWidget(all_);
    auto* fields = new QHBoxLayout;
    fields->addWidget(unTabbed(*name));
    fields->addWidget(unTabbed(*web));
    fields->addWidget(new QLabel(QStringLiteral("Rang")));
    fields->addWidget(unTabbed(*rank));
    fields->addWidget(new QLabel(QStringLiteral("Popust")));
    fields->addWidget(unTabbed(*discount_));
    fields->addWidget(unTabbed(*stock));
    fields->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(fields);
    layout->addWidget(grid_, 1);
    resize(1100, 600);
    // Comes last because it goes through fields_ and grid_, which must be complete by then.
    refresh();
}

Siartigg::~Siartigg() = default;

void Siartigg::refresh() {
    for (ui::Field* f : fields_)
        f->load();
    grid_->reload();
}

// Once a group is chosen the grid shows that group; "Vsi artikli" shows every article again.
void Siartigg::chooseGroup(int index) {
    // find() moves the group cursor, which is what the fields above are bound to. The old
    // condition is cleared first, so a second choice replaces the first group and does not narrow
    // it further.
    const QString code = list_->itemData(index).toString();
    groups_->find(code);
    articles_->clearWhere().where(col::sif_gr, store::Condition::Eq, code);
    refresh();
}

void Siartigg::showAll() {
    // Only the filter is dropped. groups_ stays where it was, so the fields above, and a discount
    // pushed from them, still concern that group and not all the articles shown.
    articles_->clearWhere();
    refresh();
}

// Asked each time the field is left, changed or not. The push goes in one transaction: a station
// that reads the group meanwhile sees all of it or none.
void Siartigg::pushDiscount() {
    if (groups_->atEnd()) return;
    if (station_.prompter().yes(QStringLiteral("Pozor"),
                                QStringLiteral("Spremenim popust za internet za vse artikle?"), Answer::No,
                                Icon::Stop)) {
        // The push has its own cursor, so the filter, order and position of the one behind the
        // grid are left alone.
        store::Cursor& push = workspace_->openAtOnce(tables::arti);
        store::WriteScope scope(station_.connection());
        books::pushGroupDiscount(push, (*groups_)[col::sif_gr], (*groups_)[col::popust_gr], rates_);
        scope.commit();
    }
    // Runs after a refusal too; after a push it brings the new discounts and prices into the grid.
    refresh();
}

// A cancelled dialog changes nothing.
void Siartigg::choosePicture(bool large) {
    const QString path = choosePictureFile(station_.prompter(), station_.dataFolder());
    if (path.isEmpty()) return;
    // The click that opened the dialog chose the article: the path goes to the row articles_
    // stands on.
    articles_->set(large ? col::slika_arv : col::slika_ar, path);
    grid_->reload();
}

} // namespace zop::windows::masterdata
