/*
 * Edits the component rows of one article at a time. The components cursor follows the article
 * cursor, so the position of articles_ decides which rows the grid, the dialog and the current
 * article's print see, and code that moves it calls for refresh(). Sestvnos writes straight into
 * the current component row, and a savepoint around it decides whether that stays. Changes are
 * held in the workspace until save() writes them through books::billPlan() or undo() drops them.
 */
#include "windows/masterdata/siartisest.h"

#include "books/masterdata/bills.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "core/errhand.h"
#include "core/error.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "ui/boxes.h"
#include "ui/grid.h"
#include "ui/list_box.h"
#include "ui/lookup.h"
#include "ui/print_run.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zop::windows::masterdata {

namespace col = zop::col;
using ui::Binding;

// The initialisers follow the order of the members in the class: components_ dereferences
// articles_, so articles_ must stay declared before it.
Siartisest::Siartisest(books::Station& station)
    : ZopForm(station, QStringLiteral("siartisest"))
    , articles_(&workspace().open(tables::arti).orderBy(QStringLiteral("naz_ar")))
    , components_(&workspace()
                       .open(tables::sest)
                       .orderBy(QStringLiteral("sif_ss"))
                       .follow(*articles_, col::sif_ar, col::sif_ss))
    , nekaja_(std::make_shared<store::Value>(QString(13, QLatin1Char(' ')))) {
    setActiveTable(*articles_);
    // The box is bound to nekaja_ and not to the article's column, so typing a code looks for an
    // article and never renames one.
    code_ = &ui::isci_ar(*this, Binding::text(nekaja_, 13));
    // The hit's record number is turned into a position of articles_. goTo() runs only after a
    // find, and its failure ends past the end just as an unknown code does.
    code_->dodaj().valid([this](const books::Hit& hit) {
        // A code not in the list makes no article current and creates nothing.
        if (hit.how == books::Hit::NotFound || !articles_->goTo(hit.table.recno())) articles_->pastEnd();
        return true;
    });
    grid_ = new ui::Grid(*components_);
    grid_->column("Šifra", col::sif_ar).editable = true;
    grid_->column("Naziv", col::naz_ar).editable = true;
    grid_->column("Količina", col::kolicina).editable = true;
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers); // typed into in the edit state only
    // changeComponent() does not test the edit state itself, so the test has to stand here.
    grid_->onActivated = [this] {
        if (editing()) changeComponent();
    };
    dodaj_ = new QPushButton(QStringLiteral("Dodaj"));
    dodaj_->setToolTip(QStringLiteral("Dodaj vrstico"));
    brisi_ = new QPushButton(QStringLiteral("Briši"));
    brisi_->setToolTip(QStringLiteral("Briši vrstico"));
    pregled_ = new QPushButton(QStringLiteral("Pregled"));
    tisk_ = new QPushButton(QStringLiteral("Tisk"));
    connect(dodaj_, &QPushButton::clicked, this, [this] { addComponent(); });
    connect(brisi_, &QPushButton::clicked, this, [this] { deleteComponent(); });
    connect(pregled_, &QPushButton::clicked, this, [this] { print(false); });
    connect(tisk_, &QPushButton::clicked, this, [this] { print(true); });

    auto* page = new QWidget;
    auto* codeRow = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Šifra artikla"));
    caption->setBuddy(&code_->box());
    codeRow->addWidget(caption);
    codeRow->addWidget(code_);
    codeRow->addStretch();
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {dodaj_, brisi_})
        buttons->addWidget(b);
    buttons->addStretch();
    for (QPushButton* b : {pregled_, tisk_})
        buttons->addWidget(b);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(codeRow);
    pageLayout->addWidget(grid_, 1);
    pageLayout->addLayout(buttons);
    auto* pages = new QTabWidget;
    pages->addTab(page, QStringLiteral("Sestava"));
    // tabBarClicked also comes for the tab already open; with this single page currentChanged
    // would not answer a click.
    connect(pages, &QTabWidget::tabBarClicked, this, [this] { refresh(); });
    (new QVBoxLayout(this))->addWidget(pages);

    // The position comes first, because refresh() takes the code, the title and the grid's rows
    // from it.
    articles_->first();
    refresh();
    opening();
}

// When it opens the editor lets the user find an article and print, though it is in the browse state.
void Siartisest::showEvent(QShowEvent* e) {
    ZopForm::showEvent(e);
    // Runs once, at the first showing outside an edit; a showing during an edit leaves opened_
    // false, so a later one still does it. dodaj_ and brisi_ are left out because they change
    // rows.
    if (opened_ || editing()) return;
    opened_ = true;
    for (QWidget* w :
         std::initializer_list<QWidget*>{code_, &code_->box(), &code_->button(), grid_, pregled_, tisk_})
        w->setEnabled(true);
}

// Brings the page into line with the position of articles_. Past the end there is no row to read,
// so the code becomes 13 blanks and the title empty. nekaja_ is set before the base class
// refreshes, so that anything reading it from there on finds the present code.
void Siartisest::refresh() {
    *nekaja_ = articles_->atEnd() ? QString(13, QLatin1Char(' ')) : articles_->row()[col::sif_ar];
    setWindowTitle(articles_->atEnd() ? QString() : articles_->row()[col::naz_ar].trimmed());
    ZopForm::refresh();
    grid_->reload();
}

// The form's own print and preview are declined whatever the base class would answer; the page has
// its own two buttons for them.
bool Siartisest::supplies(ui::Op op) const {
    return op != ui::Op::Tisk && op != ui::Op::Pregled && ZopForm::supplies(op);
}

// Cells open for typing on a key press only. Double-click is not among the triggers, so activating
// a row is left to the dialog. save() and undo() both take the triggers away again.
void Siartisest::uredi() {
    distoolbar();
    grid_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
}

// The article's flag and its components in one transaction. A refused write (the article changed
// meanwhile at another station) is said, and the edit state stays with everything held.
bool Siartisest::save() {
    if (store::SaveResult r = workspace().save(books::billPlan()); !r) {
        prompter().error(refusal(r));
        return false;
    }
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    enatoolbar();
    refresh();
    return true;
}

// A component is the product's line: named by both articles.
QString Siartisest::refusal(const store::SaveResult& r) const {
    // A conflict on a component row is told with both codes: sif_ss A100 and sif_ar B7 give
    // "Artikel A100, sestavina B7". Other refusals, and a conflict without a product code, get the
    // base class's text. Both codes go into one arg() call, so a "%2" inside the first is not
    // replaced.
    const QString product = ui::refusedValue(r, "sif_ss");
    if (r.status == store::SaveResult::Conflict && !product.isEmpty() &&
        r.table.compare(components_->table(), Qt::CaseInsensitive) == 0)
        return ui::refusalOf(
            QStringLiteral("Artikel %1, sestavina %2").arg(product, ui::refusedValue(r, "sif_ar")), r);
    return ZopForm::refusal(r);
}

bool Siartisest::undo() {
    workspace().undo();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    enatoolbar();
    refresh();
    return true;
}

// The caller must have placed components_ on the row and opened a savepoint: the fields commit
// into the row itself, so a cancelled dialog can leave changed values behind for the savepoint to
// take back.
bool Siartisest::runDialog() {
    Sestvnos dialog(station(), *components_, this);
    return dialog.exec() == QDialog::Accepted;
}

// "Dodaj": a new component of the current article; the article becomes composite with it.
void Siartisest::addComponent() {
    if (!editing() || articles_->atEnd()) return;
    {
        // The inner block ends the savepoint before refresh() runs. Without release() the appended
        // row goes again, so a cancelled dialog leaves no empty component.
        auto line = workspace().savepoint();
        components_->append();
        if (runDialog()) {
            // Set inside the savepoint and only after acceptance, so the flag and the new row
            // stand or fall together.
            articles_->set(col::sestavljen, true);
            line.release();
        }
    }
    refresh();
}

void Siartisest::changeComponent() {
    // The dialog edits the row components_ stands on, so the grid's row must become the current
    // one first.
    if (!grid_->syncCursor()) return;
    {
        auto line = workspace().savepoint();
        if (runDialog()) line.release();
    }
    refresh();
}

void Siartisest::deleteComponent() {
    if (!editing() || !grid_->isEnabled() || !grid_->syncCursor()) return;
    if (prompter().yes(QStringLiteral("Brisanje"), QStringLiteral("Res želiš zbrisati ?")))
        components_->remove();
    refresh();
}

// "Pregled": every bill on screen; "Tisk": the current article's, to the printer. A layout that the
// user did not choose in the file dialog prints nothing and says nothing.
void Siartisest::print(bool currentOnly) try {
    std::vector<store::Row> rows;
    // components_ is limited to the current article by its follow(). The preview opens a cursor
    // without that link, and so gets the rows of all articles.
    store::Cursor& from =
        currentOnly ? *components_ : workspace().open(tables::sest).orderBy(QStringLiteral("sif_ss"));
    from.forEach([&](const store::Row& r) { rows.push_back(r); });
    ui::PrintRun run(station(), QStringLiteral("sest"), {components_->layout(), std::move(rows)}, {},
                     QStringLiteral(" Poročilo"));
    if (currentOnly)
        run.printWithDialog(this);
    else
        run.preview(this);
} catch (const Error& e) {
    if (e.code() != ErrorCode::Cancelled) ERRHAND(prompter(), e);
}

// ---- the component dialog

Sestvnos::Sestvnos(books::Station& station, store::Cursor& component, QWidget* parent)
    : QDialog(parent)
    , station_(station)
    , component_(component) {
    setWindowTitle(QStringLiteral("Vnos artiklov"));
    // The three fields are bound to the row's columns, not to copies: each commit() changes the
    // held row at once.
    article_ = new ui::ListBox(Binding::column(component, col::sif_ar));
    copies_ = books::articleCopies(station.connection()); // read afresh each time it opens
    std::vector<ui::ListBox::Item> items;
    for (const books::ArticleCopy& a : copies_)
        items.push_back({a.code, {a.code, a.name, a.ean, a.group, a.unit}});
    article_->items(std::move(items));
    article_->setObjectName(QStringLiteral("sif_ar"));
    name_ = new ui::TextBox(Binding::column(component, col::naz_ar));
    name_->setFixedWidth(ui::widthFor(name_, 31));
    quantity_ = new ui::NumberBox(Binding::column(component, col::kolicina));
    quantity_->mask(QStringLiteral("999,999,999,999,999.999"));
    name_->tellThrough(station_.prompter());
    quantity_->tellThrough(station_.prompter());
    // The mask is 23 characters long (15 digits, 4 commas, the point, 3 decimals); the width
    // leaves room for one more.
    quantity_->setFixedWidth(ui::widthFor(quantity_, 24));
    // Choosing an article copies its name into the row.
    auto copyName = [this] {
        // The choice must be committed before value() is compared. set() changes only the row, so
        // name_ is loaded again to show it.
        if (!article_->commit()) return;
        for (const books::ArticleCopy& a : copies_)
            if (a.code == article_->value().trimmed()) {
                component_.set(col::naz_ar, a.name);
                name_->load();
                return;
            }
    };
    // activated comes only from the user's choice, so the load() calls below do not overwrite a
    // name already in the row.
    connect(article_, qOverload<int>(&QComboBox::activated), this, copyName);
    zapisi_ = new QPushButton(QStringLiteral("&Zapiši"));
    connect(zapisi_, &QPushButton::clicked, this, [this] { write(); });

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Šifra"), article_);
    form->addRow(QStringLiteral("Naziv"), name_);
    form->addRow(QStringLiteral("Količina"), quantity_);
    form->addRow(zapisi_);
    for (ui::Field* f : std::initializer_list<ui::Field*>{article_, name_, quantity_})
        f->load();
}

// Commits the fields in order and stops at the first that refuses, with the dialog still open. The
// checks then read the row, not the boxes: a code of blanks trims to empty and is refused, as is a
// quantity of 0.000. Only accept() here makes runDialog() return true.
void Sestvnos::write() {
    for (ui::Field* f : std::initializer_list<ui::Field*>{article_, name_, quantity_})
        if (!f->commit()) return;
    Prompter& p = station_.prompter();
    if (component_.row()[col::sif_ar].trimmed().isEmpty()) {
        p.message(QStringLiteral("Napaka"), QStringLiteral("Vnesi artikel"));
        article_->setFocus();
        return;
    }
    if (component_.row()[col::kolicina].isZero()) {
        p.message(QStringLiteral("Napaka"), QStringLiteral("Vnesi količino"));
        quantity_->setFocus();
        return;
    }
    accept();
}

} // namespace zop::windows::masterdata
