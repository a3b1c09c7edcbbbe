#include "ui/code_list.h"

#include "core/errhand.h"
#include "core/error.h"
#include "core/prompt.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "ui/boxes.h"
#include "ui/grid.h"
#include "ui/mover.h"
#include "ui/preview_print.h"
#include "ui/print_run.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <set>

namespace zop::ui {
namespace {

bool isEmpty(const store::Value& v) {
    if (auto* s = std::get_if<QString>(&v)) return s->trimmed().isEmpty();
    if (auto* d = std::get_if<Decimal>(&v)) return d->isZero();
    if (auto* d = std::get_if<QDate>(&v)) return d->isNull();
    return false;
}

QString codeText(const store::Value& v) {
    if (auto* s = std::get_if<QString>(&v)) return s->trimmed();
    if (auto* d = std::get_if<Decimal>(&v)) return QString::fromStdString(d->toString());
    return {};
}

} // namespace

CodeListWindow::CodeListWindow(books::Station& station, const QString& name, const TableDef& table,
                               const QString& order, Writes writes)
    : ZopForm(station, name)
    , rows_(&(writes == Writes::AtOnce ? workspace().openAtOnce(table) : workspace().open(table))
                 .orderBy(order))
    , codeColumn_(order)
    , shownColumn_(order) {
    setActiveTable(*rows_);
    pages_ = new QTabWidget;
    auto* entry = new QWidget;
    auto* entryLayout = new QVBoxLayout(entry);
    entries_ = new QGridLayout;
    entries_->setColumnStretch(2, 1);
    entryLayout->addLayout(entries_);
    entryLayout->addStretch();
    pages_->addTab(entry, QStringLiteral("Vnos"));
    review_ = new Grid(*rows_);
    review_->onActivated = [this] { refresh(); };
    auto* reviewPage = new QWidget;
    (new QVBoxLayout(reviewPage))->addWidget(review_);
    pages_->addTab(reviewPage, QStringLiteral("Pregled"));
    // A click on the page frame refreshes the window.
    connect(pages_->tabBar(), &QTabBar::tabBarClicked, this, [this] { refresh(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
}

CodeListWindow::~CodeListWindow() = default;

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

NumberBox& CodeListWindow::number(const QString& caption, NumberCol column, const QString& mask,
                                  const QString& status, const QString& after) {
    auto& box = field<NumberBox>(Binding::column(*rows_, column));
    box.mask(mask);
    box.setStatusTip(status);
    box.setFixedWidth(widthFor(&box, int(mask.size()) + 1));
    entry(caption, box, after);
    return box;
}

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
        review_->add({c.header, c.column});
    review_->reload();
}

void CodeListWindow::printsWith(const QString& layout, const QString& shown) {
    layout_ = layout;
    if (!shown.isEmpty()) shownColumn_ = shown;
    auto* page = new QWidget;
    keepOutOfStates(page); // printing is for the browse state as much as for the edit state
    mover_ = new Mpmover;
    print_ = new QPushButton(QStringLiteral("Izpis"));
    connect(print_, &QPushButton::clicked, this, [this] { printOrSay(); });
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(mover_);
    pageLayout->addWidget(print_, 0, Qt::AlignRight);
    const int at = pages_->addTab(page, QStringLiteral("Izpisi"));
    connect(pages_, &QTabWidget::currentChanged, this, [this, at](int index) {
        if (index == at) fillMover();
    });
}

void CodeListWindow::opened() {
    rows_->first();
    refresh();
    enatoolbar();
    if (key_) key_->widget()->setEnabled(false);
}

// Each time the page is shown: both lists emptied, the codes (or what the list shows) of every row
// in the window's order.
void CodeListWindow::fillMover() {
    QStringList codes;
    rows_->forEach(
        [&](const store::Row& r) { codes << codeText(r.value(r.layout()->indexOf(shownColumn_))); });
    mover_->fill(codes);
}

void CodeListWindow::printChosen() {
    const QStringList chosen = mover_->chosen();
    if (chosen.isEmpty()) return;
    const std::set<QString> codes(chosen.begin(), chosen.end());
    std::vector<store::Row> picked;
    rows_->forEach([&](const store::Row& r) {
        if (codes.count(codeText(r.value(r.layout()->indexOf(shownColumn_))))) picked.push_back(r);
    });
    withReport(layout_, std::move(picked), [this](const report::Report& r) { preview(r, prompter(), this); });
}

void CodeListWindow::withReport(const QString& layout, std::vector<store::Row> rows,
                                const std::function<void(const report::Report&)>& use) {
    PrintRun run(station(), layout, {rows_->layout(), std::move(rows)}, {}, QStringLiteral(" Poročilo"));
    use(run.report());
}

// The button's click: a layout that the user did not choose in the file dialog prints nothing and
// says nothing; any other failure is shown as every operation shows it.
void CodeListWindow::printOrSay() {
    try {
        printChosen();
    } catch (const Error& e) {
        if (e.code() != ErrorCode::Cancelled) ERRHAND(prompter(), e);
    }
}

bool CodeListWindow::supplies(Op op) const {
    return op != Op::Tisk && op != Op::Pregled && ZopForm::supplies(op);
}

void CodeListWindow::refresh() {
    ZopForm::refresh();
    review_->reload();
    // The code takes typing only on a row not saved yet, also when the review moved to another.
    if (key_ && keyOnlyForNewRows_ && editing())
        key_->widget()->setEnabled(!rows_->atEnd() && rows_->isAdded());
}

void CodeListWindow::new_() {
    rows_->append([this](store::Row& r) { fillNew(r); });
    distoolbar();
    refresh();
    if (key_) key_->widget()->setFocus();
}

void CodeListWindow::uredi() {
    if (rows_->atEnd()) return;
    distoolbar();
    if (key_ && keyOnlyForNewRows_) key_->widget()->setEnabled(false);
}

bool CodeListWindow::save() {
    if (key_ && isEmpty(key_->binding().get())) {
        prompter().error(keyMessage_);
        key_->widget()->setFocus();
        return false;
    }
    if (!checked()) return false;
    // Every held change goes, also of a row the user moved away from; a refusal keeps them all.
    if (store::SaveResult r = workspace().save(); !r) {
        prompter().error(refusedMessage(r));
        if (key_) key_->widget()->setFocus();
        return false;
    }
    toBrowse();
    return true;
}

bool CodeListWindow::undo() {
    workspace().undo();
    toBrowse();
    return true;
}

void CodeListWindow::toBrowse() {
    if (rows_->atEnd()) rows_->first();
    enatoolbar();
    if (key_) key_->widget()->setEnabled(false);
    refresh();
}

} // namespace zop::ui
