/*
 * The window of one document: header fields and totals on top, the lines in a grid, buttons below,
 * with a DocumentKind supplying tables, totals, locks and save plan. The cursors form a chain:
 * lines and partner follow the header, the article follows the line, the tax follows the article.
 * The field builders bind boxes to these cursors, and refresh() recomputes the totals and redraws.
 * An edit begins in new_() or uredi(), both of which set the year that the save is checked
 * against, and ends in save() or undo().
 */
#include "ui/document.h"

#include "books/document_kind.h"
#include "books/numbers.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "core/errhand.h"
#include "core/error.h"
#include "core/prompt.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "ui/boxes.h"
#include "ui/grid.h"
#include "ui/list_box.h"
#include "ui/lookup.h"
#include "ui/print_run.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zop::ui {
namespace {

namespace col = zop::col;

// A flag that only a hand-over sets: a click or a key does not change it, and the focus arriving
// says so.
class FixedFlag : public QObject {
public:
    // The box is the filter's parent, so the filter goes when the box does. The prompter is held
    // by reference and must outlive both.
    FixedFlag(QWidget* box, Prompter& prompter)
        : QObject(box)
        , prompter_(prompter) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
        case QEvent::FocusIn: {
            auto* box = static_cast<QWidget*>(watched);
            // After the focus has settled: a message box taking it now would confuse the move.
            QTimer::singleShot(0, box, [this, box] {
                // The focus may have moved on before the timer fires; then there is nothing to
                // say. The same test stops a repeat: when the message closes, the focus can return
                // to the box and queue this call again, but by then focusNext() has moved it away.
                if (!box->hasFocus()) return;
                prompter_.message({}, QStringLiteral("Vrednosti ni dovoljeno spremeniti"));
                focusNext(box);
            });
            return false;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // True swallows the event, so a click neither ticks the box nor gives it the focus.
            return true;
        case QEvent::KeyPress:
            // Space is the key that ticks a check box. Other keys pass, so Tab still leads out of
            // it.
            return static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space;
        default:
            return false;
        }
    }

private:
    Prompter& prompter_;
};

} // namespace

DocumentWindow::DocumentWindow(books::Station& station, const QString& name, const books::DocumentKind& kind)
    : ZopForm(station, name)
    , kind_(kind) {
    // A cursor has to be open before another can follow it, hence the order: header, lines,
    // article, partner, tax.
    header_ = &workspace().open(kind.header).orderBy(QStringLiteral("sif_dok"));
    lines_ = &workspace()
                  .open(kind.lines)
                  .orderBy(QStringLiteral("sif_dok"))
                  .follow(*header_, QStringLiteral("sif_dok"), books::nameOf(kind.linesKey));
    article_ = &workspace().open(tables::arti).orderBy(QStringLiteral("sif_ar"));
    // Lines without an article (an invoice's notes) leave it standing on none.
    if (lines_->layout()->indexOf(QStringLiteral("sif_ar")) >= 0) article_->follow(*lines_, col::sif_ar);
    partner_ = &workspace().open(tables::part).orderBy(QStringLiteral("sif_pp"));
    // A header without a partner (an inventory count) leaves it standing on none.
    if (header_->layout()->indexOf(QStringLiteral("sif_pp")) >= 0)
        partner_->follow(*header_, col::sif_pp);
    else
        partner_->toEnd();
    tax_ = &workspace().open(tables::davk).orderBy(QStringLiteral("sif_da")).follow(*article_, col::sif_da);
    setActiveTable(*header_);
    // A document begun before its year was transferred would land in the new year under a number
    // that year gives again. Undo is the only way on from it, a new document's too.
    workspace().refuseSaveWhen([this] {
        QString why = books::refusedAfterYearTransfer(workspace().connection(), year_);
        if (!why.isEmpty()) setEnabled(Op::Undo, true);
        return why;
    });

    fields_ = new QGridLayout;
    fields_->setColumnStretch(1, 1);
    totals_ = new QGridLayout;
    grid_ = new Grid(*lines_);
    buttons_ = new QHBoxLayout;
    auto* top = new QHBoxLayout;
    top->addLayout(fields_, 1);
    top->addLayout(totals_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons_);
    // This stretch must remain the last item of the row: lineButton() inserts in front of it,
    // which keeps the buttons to the left.
    buttons_->addStretch();
}

DocumentWindow::~DocumentWindow() = default;

// With no document shown this is a default Decimal, which refresh() still puts into the title.
Decimal DocumentWindow::number() const {
    return header_->atEnd() ? Decimal() : header_->row()[col::sif_dok];
}

QWidget& DocumentWindow::row(const QString& caption, QWidget& field) {
    // An empty grid layout already reports one row, so the first field lands in row 1, the next in
    // row 2, and so on. Each builder that appends this way stays in step with the others.
    const int at = fields_->rowCount();
    auto* label = new QLabel(caption);
    label->setBuddy(&field);
    fields_->addWidget(label, at, 0);
    fields_->addWidget(&field, at, 1, Qt::AlignLeft);
    // The first field added through here is remembered, and new_() gives it the focus. Check boxes
    // are placed without row() and so are never chosen.
    if (!firstField_) firstField_ = &field;
    return field;
}

// The code belongs to the header, while the name and address come from the partner cursor that
// follows it. A new code therefore changes what these boxes show without any copying. For a payer
// the same three boxes read the partner's other set of columns.
Lookup& DocumentWindow::partnerField(const QString& caption, Address shown) {
    const bool payer = shown == Address::Payer;
    Lookup& code = isci_pp(*this, Binding::column(*header_, col::sif_pp));
    code.box().setFixedWidth(widthFor(&code.box(), 11));
    row(caption, code);
    if (shown == Address::Editable || shown == Address::EditableByClick) {
        editableAddress(shown == Address::EditableByClick);
        return code;
    }
    // The partner's name and address, as the partner list holds them: never typed here.
    auto display = [this](const char* caption, auto column) {
        auto& box = field<TextBox>(Binding::column(*partner_, column));
        box.alwaysReadOnly();
        box.setFixedWidth(widthFor(&box, 31));
        box.setFocusPolicy(Qt::NoFocus);
        row(QString::fromUtf8(caption), box);
    };
    display("Naziv", payer ? col::naz_pl_pp : col::naz_pp);
    display("Naslov", payer ? col::nas_pl_pp : col::nas_pp);
    // Post code and town are two columns shown in one box, so the binding is made of functions
    // instead of a column. Its setter does nothing, as the box is read-only.
    auto& town = field<TextBox>(Binding::of(
        store::Column{QStringLiteral("kraj"), Kind::Char, 26, 0}, [this] { return !partner_->atEnd(); },
        [this, payer] {
            if (partner_->atEnd()) return store::Value(QString()); // no partner, or a code not found
            const store::Row& p = partner_->row();
            // A zero post code is left out together with its space: 1000 and "Ljubljana" give
            // "1000 Ljubljana", 0 and "Ljubljana" give just "Ljubljana".
            const Decimal post = p[payer ? col::posta_pl_pp : col::posta_pp];
            return store::Value((post.isZero() ? QString() : QString::fromStdString(post.toString(0)) + ' ') +
                                p[payer ? col::kraj_pl_pp : col::kraj_pp].trimmed());
        },
        [](store::Value) {}));
    town.alwaysReadOnly();
    town.setFocusPolicy(Qt::NoFocus);
    town.setFixedWidth(widthFor(&town, 31));
    row(QStringLiteral("Pošta in kraj"), town);
    return code;
}

// Binds a column of the header, not of the lines, so the article chosen here is not the one
// article_ follows.
Lookup& DocumentWindow::articleField(const QString& caption, TextCol column) {
    Lookup& code = isci_ar(*this, Binding::column(*header_, column));
    code.box().setFixedWidth(widthFor(&code.box(), 14));
    row(caption, code);
    return code;
}

// The partner's own row, held like the document's: a code not in the list leaves the fields empty.
// By a click only, Enter from the code goes on to the document's own fields.
void DocumentWindow::editableAddress(bool byClick) {
    const Qt::FocusPolicy reached = byClick ? Qt::ClickFocus : Qt::StrongFocus;
    auto text = [this, reached](auto column) -> TextBox& {
        auto& box = field<TextBox>(Binding::column(*partner_, column));
        box.setFixedWidth(widthFor(&box, box.binding().shape().width + 1));
        box.setFocusPolicy(reached);
        return box;
    };
    row(QStringLiteral("Naziv"), text(col::naz_pp));
    row(QStringLiteral("Naslov"), text(col::nas_pp));
    auto& post = field<NumberBox>(Binding::column(*partner_, col::posta_pp));
    post.mask(QStringLiteral("9999"));
    post.setFixedWidth(widthFor(&post, 5));
    post.setFocusPolicy(reached);
    // Two boxes share this row, so row() cannot place them: they go into a small container, and
    // the label leads to the post code.
    auto* town = new QWidget;
    auto* both = new QHBoxLayout(town);
    both->setContentsMargins(0, 0, 0, 0);
    both->addWidget(&post);
    both->addWidget(&text(col::kraj_pp));
    const int at = fields_->rowCount();
    auto* label = new QLabel(QStringLiteral("Pošta in kraj"));
    label->setBuddy(&post);
    fields_->addWidget(label, at, 0);
    fields_->addWidget(town, at, 1, Qt::AlignLeft);
}

ListBox& DocumentWindow::costCentre(const QString& caption) {
    auto& list = field<ListBox>(Binding::column(*header_, col::sif_sm));
    // In the order the cost centres were entered, code and name.
    list.rowsOf(station(), tables::stm, {}, QStringLiteral("sif_sm"),
                {QStringLiteral("sif_sm"), QStringLiteral("naz_sm")});
    row(caption, list);
    return list;
}

// Ordered by code but shown with the name first. What the header stores is the code.
ListBox& DocumentWindow::userList(const QString& caption) {
    auto& list = field<ListBox>(Binding::column(*header_, col::sif_up));
    list.rowsOf(station(), tables::upor, QStringLiteral("sif_up"), QStringLiteral("sif_up"),
                {QStringLiteral("naz_up"), QStringLiteral("sif_up")});
    row(caption, list);
    return list;
}

TextBox& DocumentWindow::text(const QString& caption, TextCol column) {
    auto& box = field<TextBox>(Binding::column(*header_, column));
    // At most 30 characters wide plus one spare: a column of 50 gets a box for 31, a column of 10
    // one for 11. Longer text scrolls inside the box.
    box.setFixedWidth(widthFor(&box, std::min(box.binding().shape().width, 30) + 1));
    row(caption, box);
    return box;
}

DateBox& DocumentWindow::date(const QString& caption, DateCol column) {
    auto& box = field<DateBox>(Binding::column(*header_, column));
    box.setFixedWidth(widthFor(&box, 11));
    row(caption, box);
    return box;
}

// The list comes back without items; the caller fills it.
ListBox& DocumentWindow::listField(const QString& caption, TextCol column) {
    auto& list = field<ListBox>(Binding::column(*header_, column));
    row(caption, list);
    return list;
}

NumberBox& DocumentWindow::numberField(const QString& caption, NumberCol column) {
    auto& box = field<NumberBox>(Binding::column(*header_, column));
    box.setFixedWidth(widthFor(&box, box.binding().shape().width + 2));
    row(caption, box);
    return box;
}

MemoBox& DocumentWindow::memo(const QString& caption, TextCol column) {
    auto& box = field<MemoBox>(Binding::column(*header_, column));
    // Room for three lines of text and 8 pixels for the frame: with a font 16 pixels high, 16 * 3
    // + 8 = 56.
    box.setFixedHeight(box.fontMetrics().height() * 3 + 8);
    box.setMinimumWidth(widthFor(&box, 40));
    row(caption, box);
    return box;
}

CheckBox& DocumentWindow::fixedFlag(const QString& caption, BoolCol column) {
    auto& box = field<CheckBox>(caption, Binding::column(*header_, column));
    // The filter makes the flag fixed. The box itself stays enabled and bound, so it still shows
    // what a hand-over has set in the header.
    box.installEventFilter(new FixedFlag(&box, prompter()));
    fields_->addWidget(&box, fields_->rowCount(), 1);
    return box;
}

CheckBox& DocumentWindow::flag(const QString& caption, BoolCol column) {
    auto& box = field<CheckBox>(caption, Binding::column(*header_, column));
    // A check box carries its own caption, so the label column stays empty.
    fields_->addWidget(&box, fields_->rowCount(), 1);
    return box;
}

ListBox& DocumentWindow::choice(const QString& caption, TextCol column, const QStringList& texts) {
    auto& list = field<ListBox>(Binding::column(*header_, column));
    // Each text serves both as the value stored in the column and as the text shown.
    std::vector<ListBox::Item> items;
    for (const QString& t : texts)
        items.push_back({t, {t}});
    list.items(std::move(items));
    row(caption, list);
    return list;
}

NumberBox& DocumentWindow::shown(const QString& caption, NumberCol column) {
    auto& box = field<NumberBox>(Binding::column(*header_, column));
    box.alwaysReadOnly();
    box.setFocusPolicy(Qt::NoFocus);
    box.setFixedWidth(widthFor(&box, box.binding().shape().width + 1));
    row(caption, box);
    return box;
}

books::DocumentRows DocumentWindow::rows() const {
    return {station(), *header_, *lines_};
}

// Builds the total boxes once; later calls return the same ones, so it may be called before
// opened() does. A kind without totals gets an empty list.
const std::vector<NumberBox*>& DocumentWindow::showTotals() {
    if (!shownTotals_.empty() || kind_.totals.empty()) return totalBoxes_;
    for (const books::DocumentKind::Total& t : kind_.totals) {
        // The number is shared by the box, which shows it, and by the function stored below, which
        // recomputes it on each refresh().
        auto shown = std::make_shared<store::Value>(Decimal());
        auto& box = field<NumberBox>(Binding::number(shown, 15, 2));
        // The mask is 18 characters long, so 19 leaves one to spare. Its 12 digits, point and 2
        // decimals match the binding's 15 and 2.
        box.mask(QStringLiteral("999,999,999,999.99"));
        box.alwaysReadOnly();
        box.setFocusPolicy(Qt::NoFocus);
        box.setFixedWidth(widthFor(&box, 19));
        const int at = totals_->rowCount();
        auto* label = new QLabel(t.caption);
        label->setBuddy(&box);
        totals_->addWidget(label, at, 0);
        totals_->addWidget(&box, at, 1);
        totalBoxes_.push_back(&box);
        shownTotals_.push_back([this, shown, value = t.value] { *shown = value(rows()); });
    }
    return totalBoxes_;
}

void DocumentWindow::lineColumns(std::vector<GridColumnSpec> columns) {
    for (GridColumnSpec& c : columns) {
        Grid::Column g{c.header, c.column, c.computed};
        if (!c.mask.isEmpty()) g.masked(c.mask);
        g.editable = c.editable;
        g.headerClicked = c.headerClicked;
        grid_->add(std::move(g));
    }
}

// The action runs only during an edit; outside one a click does nothing. An Error is reported here
// because an exception must not escape into Qt's event loop.
QPushButton& DocumentWindow::lineButton(const QString& caption, const QString& tip,
                                        std::function<void()> action) {
    auto* b = new QPushButton(caption);
    b->setObjectName(QString(caption).remove(QLatin1Char('&'))); // "&Dodaj": Alt+D, found as "Dodaj"
    b->setToolTip(tip);
    b->setAutoDefault(true); // Enter on it, as Space
    connect(b, &QPushButton::clicked, this, [this, action = std::move(action)] {
        if (!editing()) return;
        try {
            action();
        } catch (const Error& e) {
            ERRHAND(prompter(), e);
        }
    });
    // In front of the trailing stretch: with two buttons there are 3 items, so the new one goes in
    // at 2 and the stretch moves to 3.
    buttons_->insertWidget(buttons_->count() - 1, b);
    return *b;
}

// Looks the button up by its object name, which is the caption without "&". The result is
// dereferenced at once, so the button must exist.
QPushButton& DocumentWindow::button(const QString& caption) const {
    return *findChild<QPushButton*>(caption);
}

// Keeps a pointer to the field, which has to live as long as the window. The order of the calls is
// the order in which the fields are checked.
void DocumentWindow::require(Field& field, const QString& message, const QString& title) {
    required_.push_back({&field, message, title});
}

// Stops at the first empty field, tells its message and puts the focus there, so the user meets
// one gap at a time.
bool DocumentWindow::requiredFilled() {
    for (const Required& r : required_)
        if (store::isEmpty(r.field->binding().get())) {
            prompter().message(r.title, r.message, Buttons::Ok, Answer::Ok, Icon::Stop);
            r.field->widget()->setFocus();
            return false;
        }
    return true;
}

// Keeps a function, not a name: it is asked at each print, so the layout can depend on the
// document shown. Until it is set, supplies() offers neither print nor preview.
void DocumentWindow::printWith(std::function<QString()> layout) {
    layout_ = std::move(layout);
}

void DocumentWindow::opened() {
    // The total boxes must exist before refresh(), which fills them. opening() comes last and
    // finds the first document already shown.
    showTotals();
    year_ = books::businessYear(workspace().connection());
    header_->first();
    refresh();
    opening();
}

// Turns Save on without starting an edit, provided there is a document to store.
void DocumentWindow::savesShownAgain() {
    if (!header_->atEnd()) setEnabled(Op::Save, true);
}

void DocumentWindow::refresh() {
    setWindowTitle(kind_.caption + QString::fromStdString(number().toString(0)));
    // The totals are recomputed before the base refresh, so that the boxes have the new numbers to
    // show.
    for (const auto& show : shownTotals_)
        show();
    ZopForm::refresh();
    grid_->reload();
}

bool DocumentWindow::supplies(Op op) const {
    if (op == Op::Tisk || op == Op::Pregled) return bool(layout_);
    return ZopForm::supplies(op);
}

bool DocumentWindow::addLine(const std::function<bool()>& lineWindow) {
    // The window is refreshed whether the line was kept or not.
    const bool shrani = addLineThrough(workspace(), *lines_, lineWindow);
    refresh();
    return shrani;
}

bool DocumentWindow::editLine(const std::function<bool()>& lineWindow) {
    // The grid is synchronised first, and only then is the cursor tested for a line to edit.
    if (!editing() || !grid_->syncCursor() || lines_->atEnd()) return false;
    bool shrani = false;
    {
        // The savepoint brackets whatever the line window changes in the workspace. An accepted
        // line is kept as part of the unsaved document; a cancelled one is rolled back, and the
        // rest of the edit stays.
        store::Workspace::Savepoint line = workspace().savepoint();
        shrani = lineWindow();
        if (shrani)
            line.release();
        else
            line.rollback();
    }
    refresh();
    return shrani;
}

void DocumentWindow::deleteLine() {
    if (!grid_->isEnabled() || !grid_->syncCursor() || lines_->atEnd()) return;
    if (!prompter().yes(QStringLiteral("Brisanje"), QStringLiteral("Res želiš zbrisati ?"))) return;
    // Has to come before the removal: it needs the line's values, and article_ stands on this
    // line's article only while the line is current.
    takeBackLine(lines_->row());
    lines_->remove();
    lines_->first();
    refresh();
}

// A kind without this step has nothing to take back, and the line is simply removed.
void DocumentWindow::takeBackLine(const store::Row& line) {
    if (kind_.takeBack) kind_.takeBack(*article_, line);
}

void DocumentWindow::new_() {
    const books::DocumentNumber n = books::takeDocumentNumber(workspace().connection(), kind_.counter);
    // The year comes from the same call as the number, so the save check compares the year in
    // which this number was given.
    year_ = n.year;
    header_->append([&](store::Row& r) {
        // The number is set before newHeader(), which can already read it while filling in the
        // rest.
        r.set(col::sif_dok, Decimal(n.number));
        newHeader(r);
    });
    distoolbar();
    // A new document cannot be undone: its number is taken, and Save is the only way on.
    setEnabled(Op::Undo, false);
    refresh();
    if (firstField_) firstField_->setFocus(Qt::OtherFocusReason);
}

void DocumentWindow::uredi() {
    if (header_->atEnd()) return;
    // The edit starts from the document and its current line as stored now, not as last shown:
    // another station may have saved, delivered from or deleted them since, and Save tells what
    // changed meanwhile from here.
    const std::int64_t shown = header_->recno();
    year_ = books::businessYear(workspace().connection());
    header_->refresh();
    // After the refresh the cursor may be at the end or on another row. Either means that the
    // document shown is gone, so a neighbour is never opened for editing in its place.
    if (header_->atEnd() || header_->recno() != shown) {
        prompter().error(QStringLiteral("Dokument je medtem zbrisala druga postaja"));
        refresh();
        return;
    }
    lines_->refresh();
    // Tested on the row just read again, so a lock set by another station counts. save() can guard
    // against one set later, during the edit.
    if (const books::Lock* lock = kind_.lockOn(header_->row())) {
        prompter().error(lock->message);
        return;
    }
    distoolbar();
    refresh();
}

// A refused write names what a clerk knows: the document by its number, a line by its article, an
// article by its code; a row of another table as the store names it.
QString DocumentWindow::refusal(const store::SaveResult& r) const {
    auto is = [&r](const store::Cursor& c) { return r.table.compare(c.table(), Qt::CaseInsensitive) == 0; };
    // Only a conflict is reworded; other failures keep the store's own message.
    if (r.status != store::SaveResult::Conflict) return r.message();
    if (is(*header_)) {
        const QString own = refusedValue(r, "sif_dok"); // a deleted header is no longer the current one
        return refusalOf(kind_.caption + (own.isEmpty() ? QString::fromStdString(number().toString(0)) : own),
                         r);
    }
    const QString document = kind_.caption + QString::fromStdString(number().toString(0));
    if (is(*lines_)) {
        // The article names the line if the refusal gives one, as in ", vrstica artikla A12".
        // Otherwise the document number in the refused row is used, and with neither the store's
        // message stands.
        const QString article = refusedValue(r, "sif_ar");
        const QString own = refusedValue(r, "sif_dok");
        if (article.isEmpty() && own.isEmpty()) return r.message();
        return refusalOf(document + QStringLiteral(", vrstica ") +
                             (article.isEmpty() ? own : QStringLiteral("artikla ") + article),
                         r);
    }
    return ZopForm::refusal(r);
}

// Each step builds on the one before: required fields are checked, beforeSave() makes its last
// changes, and the totals are stored after it so that they include them. A refusal leaves the
// window in the edit, with nothing reset.
bool DocumentWindow::save() {
    if (header_->atEnd()) return false; // no document shown: nothing to store
    if (!requiredFilled()) return false;
    beforeSave();
    if (kind_.storeTotals) kind_.storeTotals(rows());
    // A copy, because the lock guard is added for this save and must not pile up in the kind's own
    // plan.
    store::SavePlan plan = kind_.plan;
    if (guardsLocks()) plan.guards.push_back(kind_.lockGuard());
    if (store::SaveResult r = workspace().save(plan); !r) {
        prompter().error(refusal(r));
        return false;
    }
    enatoolbar();
    refresh();
    return true;
}

bool DocumentWindow::undo() {
    workspace().undo();
    // Undoing can leave the header on no document; the first one is shown then, if there is one.
    if (header_->atEnd()) header_->first();
    enatoolbar();
    refresh();
    return true;
}

void DocumentWindow::tisk() {
    printRun(true);
}

void DocumentWindow::pregled() {
    printRun(false);
}

// Copies the current document's lines in the cursor's order, together with the layout that
// describes their columns.
books::PrintRows DocumentWindow::printRows() {
    books::PrintRows rows{lines_->layout(), {}};
    lines_->forEach([&](const store::Row& r) { rows.rows.push_back(r); });
    return rows;
}

// Builds the report for a given layout and medium without opening a dialog. The layout reads the
// document's number as psif_dok, as in printRun().
report::Report DocumentWindow::reportOf(const QString& layout, report::Medium medium) {
    report::Input in;
    in.variables = {{QStringLiteral("psif_dok"), number()}};
    return PrintRun::reportOf(station(), layout, printRows(), std::move(in), {}, medium);
}

// Empty when no layout was set, where printRun() would have nothing to call.
QString DocumentWindow::layout() const {
    return layout_ ? layout_() : QString();
}

void DocumentWindow::printRun(bool print) {
    if (header_->atEnd()) return;
    report::Input in;
    in.variables = {{QStringLiteral("psif_dok"), number()}};
    // layout_ must be set here. supplies() sees to that by offering the two operations only when
    // it is.
    PrintRun run(station(), layout_(), printRows(), std::move(in));
    if (print)
        run.printWithDialog(this);
    else
        run.preview(this);
}

} // namespace zop::ui
