/*
 * Runs a window that browses and edits one table through a single cursor shared by the entry
 * fields, the review grid and the print page. A derived constructor lays out its fields, review
 * columns and print buttons first and calls opened() last. From then on new_() and uredi() start
 * an edit, while save() and undo() end it through toBrowse(). Saving passes keyFilled(), checked()
 * and write() in that order, and a refusal at any of them leaves the edit going. Printing turns
 * the codes chosen in the mover back into rows, which print() takes over as its own list.
 */
#include "ui/code_list.h"

#include "core/errhand.h"
#include "core/error.h"
#include "core/prompt.h"
#include "report/layout.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "ui/boxes.h"
#include "ui/mover.h"
#include "ui/preview_print.h"
#include "ui/print_run.h"
#include "ui/review_grid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <set>

namespace zop::ui {
namespace {

// Both fillMover() and chosenRows() use this text, so a chosen code finds its row again: "A1 " is
// offered as "A1" and compared as "A1". A value that is neither text nor a decimal gives an empty
// string.
QString codeText(const store::Value& v) {
    if (auto* s = std::get_if<QString>(&v)) return s->trimmed();
    if (auto* d = std::get_if<Decimal>(&v)) return QString::fromStdString(d->toString());
    return {};
}

} // namespace

// The cursor comes from the workspace and is only pointed to here. The order column serves as the
// code column and, until printsBy() names another, as the column the print page chooses by.
CodeListWindow::CodeListWindow(books::Station& station, const QString& name, const TableDef& table,
                               const QString& order, Writes writes)
    : ZopForm(station, name)
    , writes_(writes)
    , rows_(&(writes == Writes::AtOnce ? workspace().openAtOnce(table) : workspace().open(table))
                 .orderBy(order))
    , codeColumn_(order)
    , chosenBy_(order) {
    setActiveTable(*rows_);
    pages_ = new QTabWidget;
    auto* entry = new QWidget;
    auto* entryLayout = new QVBoxLayout(entry);
    entries_ = new QGridLayout;
    // Spare width goes to the column after the fields, so captions and fields stay together on the
    // left.
    entries_->setColumnStretch(2, 1);
    entryLayout->addLayout(entries_);
    entryLayout->addStretch();
    pages_->addTab(entry, QStringLiteral("Vnos"));
    review_ = new ReviewGrid(*rows_);
    // A row chosen in the review (a key, a click) is the window's current row.
    review_->onCurrent = [this] { refresh(); };
    reviewPage_ = new QWidget;
    (new QVBoxLayout(reviewPage_))->addWidget(review_);
    pages_->addTab(reviewPage_, QStringLiteral("Pregled"));
    // The review reads its rows only while it is shown, and the chooser is filled each time it is.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int) {
        if (pages_->currentWidget() == reviewPage_) review_->refresh();
        // The print page is null until printsBy() runs, and stays so in a list without printing.
        if (printPage_ && pages_->currentWidget() == printPage_) fillMover();
    });
    // A click on the page frame refreshes the window.
    connect(pages_->tabBar(), &QTabBar::tabBarClicked, this, [this] { refresh(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
}

CodeListWindow::~CodeListWindow() = default;

// Takes the next free row of the current column block and advances its counter, so the order of
// calls is the order on the page. The caption becomes the field's buddy, which lets a mnemonic in
// it move the focus to the field.
QWidget& CodeListWindow::entry(const QString& caption, QWidget& field, const QString& after) {
    const int row = entryRows_.back()++, at = firstColumn();
    auto* label = new QLabel(caption);
    label->setBuddy(&field);
    entries_->addWidget(label, row, at);
    if (after.isEmpty()) {
        entries_->addWidget(&field, row, at + 1, Qt::AlignLeft);
        return field;
    }
    // What stands after the field ("%") stands right beside it.
    auto* line = new QHBoxLayout;
    line->addWidget(&field);
    line->addWidget(new QLabel(after));
    line->addStretch();
    entries_->addLayout(line, row, at + 1);
    return field;
}

void CodeListWindow::heading(const QString& text) {
    auto* label = new QLabel(text);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    entries_->addWidget(label, entryRows_.back()++, firstColumn(), 1, 2);
}

// Each block takes three grid columns: caption, field and filler. The first starts at 0, the
// second at 3, the third at 6. The filler of the block being left becomes a fixed gap of 24
// pixels, and the stretch moves to the new block's filler. firstColumn() is derived from the size
// of entryRows_, so its value changes at the push_back between these lines.
void CodeListWindow::nextColumn() {
    entries_->setColumnStretch(firstColumn() + 2, 0);
    entries_->setColumnMinimumWidth(firstColumn() + 2, 24);
    entryRows_.push_back(0);
    entries_->setColumnStretch(firstColumn() + 2, 1);
}

TextBox& CodeListWindow::text(const QString& caption, TextCol column, const QString& status) {
    auto& box = field<TextBox>(Binding::column(*rows_, column));
    box.setStatusTip(status);
    box.setFixedWidth(widthFor(&box, box.binding().shape().width + 1));
    entry(caption, box);
    return box;
}

DateBox& CodeListWindow::date(const QString& caption, DateCol column, const QString& status) {
    auto& box = field<DateBox>(Binding::column(*rows_, column));
    box.setStatusTip(status);
    box.setFixedWidth(widthFor(&box, 12));
    entry(caption, box);
    return box;
}

// The mask also sets the width: a mask of 6 characters gives a box 7 characters wide.
NumberBox& CodeListWindow::number(const QString& caption, NumberCol column, const QString& mask,
                                  const QString& status, const QString& after) {
    auto& box = field<NumberBox>(Binding::column(*rows_, column));
    box.mask(mask);
    box.setStatusTip(status);
    box.setFixedWidth(widthFor(&box, int(mask.size()) + 1));
    entry(caption, box, after);
    return box;
}

// The box carries its own caption, so the caption column stays empty, but the row is still counted
// for the entries that follow.
CheckBox& CodeListWindow::check(const QString& caption, BoolCol column) {
    auto& box = field<CheckBox>(caption, Binding::column(*rows_, column));
    entries_->addWidget(&box, entryRows_.back()++, firstColumn() + 1, Qt::AlignLeft);
    return box;
}

void CodeListWindow::requireKey(Field& field, const QString& message, bool onlyForNewRows) {
    key_ = &field;
    keyMessage_ = message;
    keyOnlyForNewRows_ = onlyForNewRows;
}

void CodeListWindow::reviewWith(std::vector<ReviewColumn> columns) {
    for (ReviewColumn& c : columns)
        review_->add({c.column, c.header});
    review_->refresh();
}

void CodeListWindow::printsWith(const QString& layout, const QString& shown) {
    // Printing is for the browse state as much as for the edit state.
    keepOutOfStates(&printsBy(shown.isEmpty() ? codeColumn_ : shown, {{QStringLiteral("Izpis"), layout}}));
}

// Also called by printsWith(), which then takes the returned page out of the handling of the two
// states. The page and its mover are built together, so a non-null printPage_ means fillMover()
// has a mover to fill.
QWidget& CodeListWindow::printsBy(const QString& column, std::vector<PrintButton> buttons) {
    chosenBy_ = column;
    buttons_ = std::move(buttons);
    printPage_ = new QWidget;
    mover_ = new Mpmover;
    auto* pageLayout = new QVBoxLayout(printPage_);
    pageLayout->addWidget(mover_);
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (size_t i = 0; i < buttons_.size(); ++i) {
        auto* b = new QPushButton(buttons_[i].caption);
        // The index is captured rather than the button's data, which is looked up in buttons_ at
        // the click; the vector must therefore keep its order and length once the page is built.
        connect(b, &QPushButton::clicked, this, [this, i] { printChosen(buttons_[i]); });
        row->addWidget(b);
        if (!print_) print_ = b;
    }
    pageLayout->addLayout(row);
    pages_->addTab(printPage_, QStringLiteral("Izpisi"));
    return *printPage_;
}

QPushButton* CodeListWindow::printButton(const QString& caption) const {
    if (!printPage_) return nullptr;
    for (QPushButton* b : printPage_->findChildren<QPushButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

void CodeListWindow::opened() {
    rows_->first();
    refresh();
    opening();
    // The key is closed last, after refresh() and the opening() hook have run.
    if (key_) key_->widget()->setEnabled(false);
}

// Each time the page is shown: both lists emptied, the codes (or what the list shows) of every row
// in the window's order.
void CodeListWindow::fillMover() {
    QStringList codes;
    rows_->forEachValue(chosenBy_, [&](const store::Value& v) { codes << codeText(v); });
    mover_->fill(codes);
}

// Matches by text, not by position: every row whose shown value equals a chosen one is taken, so
// two rows sharing a name are both printed when that name is chosen. No page or no choice gives an
// empty list, on which printChosen() does nothing.
std::vector<store::Row> CodeListWindow::chosenRows() {
    const QStringList chosen = mover_ ? mover_->chosen() : QStringList();
    std::vector<store::Row> picked;
    if (chosen.isEmpty()) return picked;
    const std::set<QString> codes(chosen.begin(), chosen.end());
    const int at = rows_->layout()->indexOf(chosenBy_);
    rows_->forEach([&](const store::Row& r) {
        if (codes.count(codeText(r.value(at)))) picked.push_back(r);
    });
    return picked;
}

void CodeListWindow::printChosen() {
    if (!buttons_.empty()) printChosen(buttons_.front());
}

void CodeListWindow::printChosen(const PrintButton& button) {
    std::vector<store::Row> picked = chosenRows();
    if (picked.empty()) return;
    print(button.layout, std::move(picked), button.printer);
}

report::Report CodeListWindow::reportOf(const QString& layout, std::vector<store::Row> rows,
                                        report::Medium medium) {
    return PrintRun::reportOf(station(), layout, {rows_->layout(), std::move(rows)}, {}, layoutPrompt_,
                              medium);
}

// The report is handed on by reference from a local run, so `use` must finish with it before
// returning and must not keep it.
void CodeListWindow::withReport(const QString& layout, std::vector<store::Row> rows,
                                const std::function<void(const report::Report&)>& use) {
    PrintRun run(station(), layout, {rows_->layout(), std::move(rows)}, {}, layoutPrompt_);
    use(run.report());
}

// A layout that the user did not choose in the file dialog prints nothing and says nothing; any
// other failure is shown as every operation shows it.
void CodeListWindow::print(const QString& layout, std::vector<store::Row> rows, bool printer) try {
    QString file = layout;
    if (file.isEmpty()) {
        Prompt p;
        p.kind = Prompt::OpenFile;
        p.title = layoutPrompt_;
        p.filter = QStringLiteral("Poročila (*.frx)");
        p.start = report::Finder::shipped();
        const Reply chosen = prompter().ask(p);
        // Cancelling the dialog ends here, before a run is built, so no error is raised.
        if (!chosen || chosen.value.isEmpty()) return;
        file = chosen.value;
    }
    PrintRun run(station(), file, {rows_->layout(), std::move(rows)}, {}, layoutPrompt_);
    if (printer)
        run.printWithDialog(this);
    else
        run.preview(this);
} catch (const Error& e) {
    ERRHAND(prompter(), e);
}

store::SaveResult CodeListWindow::write() {
    return workspace().save();
}

bool CodeListWindow::supplies(Op op) const {
    return op != Op::Tisk && op != Op::Pregled && ZopForm::supplies(op);
}

// The review is read again only while its page is in front; the page change handler catches up
// when the user returns to it.
void CodeListWindow::refresh() {
    ZopForm::refresh();
    if (pages_->currentWidget() == reviewPage_) review_->refresh();
    // The code takes typing only on a row not saved yet, also when the review moved to another.
    if (key_ && keyOnlyForNewRows_ && editing())
        key_->widget()->setEnabled(!rows_->atEnd() && rows_->isAdded());
}

// The row is appended and the edit started before refresh(), whose rule for the key looks at both
// editing() and isAdded(). Focus comes last because a disabled widget cannot take it.
void CodeListWindow::new_() {
    rows_->append([this](store::Row& r) { fillNew(r); });
    distoolbar();
    refresh();
    if (key_) key_->widget()->setFocus();
}

void CodeListWindow::awaitCode(QLineEdit& box) {
    box.setFocus(Qt::OtherFocusReason);
    // A negative length selects backwards: for "123" the selection starts at 3 and runs -3, which
    // leaves the caret at 0 with everything selected.
    box.setSelection(box.text().size(), -box.text().size());
}

namespace {

// Until the clerk does anything else in the box, a typed character first clears it.
class Proposal : public QObject {
public:
    explicit Proposal(QLineEdit& box)
        : QObject(&box) {
        // proposeCode() finds an earlier filter by this name.
        setObjectName(QStringLiteral("proposal"));
        box.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // Enter and Tab carry no printable text and Ctrl or Alt combinations are excluded, so
            // these leave the proposal standing.
            const bool typed = !k->text().isEmpty() && k->text().at(0).isPrint() &&
                               !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
            if (typed) static_cast<QLineEdit*>(o)->clear();
            // The object is still inside its own event handler, so its deletion is deferred;
            // removing the filter at once keeps later events from reaching it meanwhile.
            deleteLater();
            o->removeEventFilter(this);
        } else if (e->type() == QEvent::FocusOut || e->type() == QEvent::MouseButtonPress) {
            deleteLater();
            o->removeEventFilter(this);
        }
        // The event goes on to the box, which inserts the typed character into the text just
        // cleared.
        return false;
    }
};

} // namespace

void CodeListWindow::proposeCode(QLineEdit& box) {
    box.setFocus(Qt::OtherFocusReason);
    box.deselect();
    box.setCursorPosition(0);
    // A filter left from an earlier proposal goes first, so the box has one at most. Deleting
    // null, when there is none, does nothing.
    delete box.findChild<QObject*>(QStringLiteral("proposal"), Qt::FindDirectChildrenOnly);
    new Proposal(box);
}

void CodeListWindow::uredi() {
    if (rows_->atEnd()) return;
    distoolbar();
    if (key_ && keyOnlyForNewRows_) key_->widget()->setEnabled(false);
}

// The required field of every row Save would write, the current one first: a row the user left
// through the review is written too, so it is checked too, and shown when it lacks the field.
bool CodeListWindow::keyFilled() {
    if (!key_) return true;
    std::int64_t lacking = 0;
    // When the current row itself lacks the field, the search is skipped and the cursor stays.
    // Otherwise the held rows are searched and the first one lacking it is remembered by its
    // record number, with 0 meaning none. If the current row is filled but held record 7 is not,
    // `lacking` becomes 7 and the window moves there before the message appears.
    if (rows_->atEnd() || !store::isEmpty(key_->binding().get())) {
        const int at = rows_->layout()->indexOf(key_->binding().name());
        rows_->forEachHeld([&](const store::Row& r) {
            if (!lacking && store::isEmpty(r.value(at))) lacking = r.recno();
        });
        if (!lacking) return true;
        rows_->goTo(lacking);
        refresh();
    }
    prompter().error(keyMessage_);
    pages_->setCurrentIndex(0);
    key_->widget()->setFocus();
    return false;
}

// Chooses the message by what is known. The code is quoted only when the refused row belongs to
// this list's own table and its key value can be read; otherwise the base class words the refusal.
// An empty column name is reported as a deleted row, a filled one as a changed value.
QString CodeListWindow::refusal(const store::SaveResult& result) const {
    if (result.status == store::SaveResult::Duplicate) return QStringLiteral("Šifra že obstaja");
    const bool own = key_ && result.table.compare(rows_->table(), Qt::CaseInsensitive) == 0;
    const QString code = own ? refusedValue(result, key_->binding().name().toUtf8().constData()) : QString();
    if (code.isEmpty()) return ZopForm::refusal(result); // an article the list changes beside its own rows
    if (result.column.isEmpty())
        return QStringLiteral("Zapis s šifro %1 je medtem zbrisala druga postaja. Nič ni shranjeno.")
            .arg(code);
    return QStringLiteral(
               "Podatek %1 zapisa s šifro %2 je medtem spremenila druga postaja. Nič ni shranjeno.")
        .arg(result.column, code);
}

bool CodeListWindow::save() {
    if (!keyFilled()) return false;
    // The member's checks run only once the required field is filled in the rows to be written, so
    // they need not repeat that test.
    if (!checked()) return false;
    // Every held change goes, also of a row the user moved away from; a refusal keeps them all.
    if (store::SaveResult r = write(); !r) {
        prompter().error(refusal(r));
        if (key_) key_->widget()->setFocus();
        return false;
    }
    toBrowse();
    return true;
}

bool CodeListWindow::undo() {
    // Undo covers the whole workspace, not just the current row.
    workspace().undo();
    toBrowse();
    return true;
}

void CodeListWindow::toBrowse() {
    // The cursor may stand on no row after an undo; going to the first gives the fields a row
    // again, if the table has one.
    if (rows_->atEnd()) rows_->first();
    enatoolbar();
    if (key_) key_->widget()->setEnabled(false);
    refresh();
}

} // namespace zop::ui
