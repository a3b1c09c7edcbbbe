#include "ui/code_list.h"

#include "books/related_rows.h"
#include "core/errhand.h"
#include "core/prompt.h"
#include "report/layout.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "ui/boxes.h"
#include "ui/grid.h"
#include "ui/mover.h"
#include "ui/preview_print.h"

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
                               const QString& order)
    : ZopForm(station, name)
    , rows_(&workspace().open(table).orderBy(order))
    , codeColumn_(order) {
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
    reviewPage_ = new QWidget;
    (new QVBoxLayout(reviewPage_))->addWidget(review_);
    pages_->addTab(reviewPage_, QStringLiteral("Pregled"));
    // A click on the page frame refreshes the window.
    connect(pages_->tabBar(), &QTabBar::tabBarClicked, this, [this] { refresh(); });
    // The review reads its rows only while it is shown, so a long list opens and moves at once.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int) {
        if (pages_->currentWidget() == reviewPage_) review_->reload();
        if (printPage_ && pages_->currentWidget() == printPage_) fillMover();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
}

CodeListWindow::~CodeListWindow() = default;

QWidget& CodeListWindow::entry(const QString& caption, QWidget& field, const QString& after) {
    const int row = entries_->rowCount();
    auto* label = new QLabel(caption);
    label->setBuddy(&field);
    entries_->addWidget(label, row, 0);
    if (after.isEmpty()) {
        entries_->addWidget(&field, row, 1, Qt::AlignLeft);
        return field;
    }
    // What stands after the field ("%") stands right beside it.
    auto* line = new QHBoxLayout;
    line->addWidget(&field);
    line->addWidget(new QLabel(after));
    line->addStretch();
    entries_->addLayout(line, row, 1);
    return field;
}

TextBox& CodeListWindow::text(const QString& caption, TextCol column, const QString& status) {
    auto& box = field<TextBox>(Binding::column(*rows_, column));
    box.setStatusTip(status);
    box.setFixedWidth(widthFor(&box, box.binding().shape().width + 1));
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

void CodeListWindow::requireKey(Field& field, const QString& message, bool onlyForNewRows) {
    key_ = &field;
    keyMessage_ = message;
    keyOnlyForNewRows_ = onlyForNewRows;
}

void CodeListWindow::reviewWith(std::vector<ReviewColumn> columns) {
    for (ReviewColumn& c : columns)
        review_->add({c.header, c.column});
    if (pages_->currentWidget() == reviewPage_) review_->reload();
}

void CodeListWindow::printsWith(const QString& layout) {
    // Printing is for the browse state as much as for the edit state.
    keepOutOfStates(&printsBy(codeColumn_, {{QStringLiteral("Izpis"), layout}}));
}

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
    for (QPushButton* b : printPage_->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        if (b->text() == caption) return b;
    return nullptr;
}

void CodeListWindow::opened() {
    rows_->first();
    refresh();
    enatoolbar();
    if (key_) key_->widget()->setEnabled(false);
}

// Each time the page is shown: both lists emptied, the codes (or names) of every row in the order.
void CodeListWindow::fillMover() {
    QStringList codes;
    const int at = rows_->layout()->indexOf(chosenBy_);
    rows_->forEach([&](const store::Row& r) { codes << codeText(r.value(at)); });
    mover_->fill(codes);
}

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

report::Report CodeListWindow::reportOf(const QString& name, std::vector<store::Row> picked,
                                        report::Medium medium) {
    auto layout = report::loadLayout(
        name, layoutFinder(station().layoutFolders(), prompter(), QStringLiteral(" Poročilo")));
    // The report holds its own rows: it prints what was chosen, whatever is written meanwhile.
    auto source = std::make_shared<report::RowVector>(std::move(picked), rows_->layout());
    report::Input in;
    in.rows = source.get();
    in.owned = source;
    in.related = books::relatedRows(station());
    in.today = station().today();
    return report::Report(std::move(layout), std::move(in), medium);
}

void CodeListWindow::print(const QString& name, std::vector<store::Row> picked, bool printer) try {
    report::Report r = reportOf(name, std::move(picked), report::Medium::Paper);
    if (printer)
        printWithDialog(r, this);
    else
        preview(r, prompter(), this);
} catch (const Error& e) {
    ERRHAND(prompter(), e); // a layout that is nowhere or wrong, a printer that fails
}

bool CodeListWindow::supplies(Op op) const {
    return op != Op::Tisk && op != Op::Pregled && ZopForm::supplies(op);
}

void CodeListWindow::refresh() {
    ZopForm::refresh();
    if (pages_->currentWidget() == reviewPage_) review_->reload();
}

void CodeListWindow::new_() {
    rows_->append([this](store::Row& r) { fillNew(r); });
    adding_ = true;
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
    adding_ = false;
    if (rows_->atEnd()) rows_->first();
    enatoolbar();
    if (key_) key_->widget()->setEnabled(false);
    refresh();
}

} // namespace zop::ui
