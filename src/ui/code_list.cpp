#include "ui/code_list.h"

#include "books/related_rows.h"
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
    review_->reload();
}

void CodeListWindow::printsWith(const QString& layout, PrintButtons buttons) {
    layout_ = layout;
    auto* page = new QWidget;
    keepOutOfStates(page); // printing is for the browse state as much as for the edit state
    mover_ = new Mpmover;
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(mover_);
    auto* row = new QHBoxLayout;
    row->addStretch();
    if (buttons == PrintButtons::PregledAndIzpis) {
        preview_ = new QPushButton(QStringLiteral("Pregled"));
        connect(preview_, &QPushButton::clicked, this, [this] { printChosen(false); });
        row->addWidget(preview_);
    }
    print_ = new QPushButton(QStringLiteral("Izpis"));
    const bool toPrinter = buttons == PrintButtons::PregledAndIzpis;
    connect(print_, &QPushButton::clicked, this, [this, toPrinter] { printChosen(toPrinter); });
    row->addWidget(print_);
    pageLayout->addLayout(row);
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

// Each time the page is shown: both lists emptied, the codes of every row in code order.
void CodeListWindow::fillMover() {
    QStringList codes;
    rows_->forEach(
        [&](const store::Row& r) { codes << codeText(r.value(r.layout()->indexOf(codeColumn_))); });
    mover_->fill(codes);
}

std::unique_ptr<report::Definition> CodeListWindow::printLayout() {
    return report::loadLayout(
        layout_, layoutFinder(station().layoutFolders(), prompter(), QStringLiteral(" Poročilo")));
}

void CodeListWindow::printChosen(bool toPrinter) {
    const QStringList chosen = mover_->chosen();
    if (chosen.isEmpty()) return;
    auto layout = printLayout();
    if (!layout) return;
    const std::set<QString> codes(chosen.begin(), chosen.end());
    std::vector<store::Row> picked;
    rows_->forEach([&](const store::Row& r) {
        if (codes.count(codeText(r.value(r.layout()->indexOf(codeColumn_))))) picked.push_back(r);
    });
    report::RowVector source(std::move(picked), rows_->layout());
    report::Input in;
    in.rows = &source;
    in.related = books::relatedRows(station());
    in.today = station().today();
    report::Report report(std::move(layout), std::move(in));
    if (toPrinter)
        printWithDialog(report, this);
    else
        preview(report, prompter(), this);
}

bool CodeListWindow::supplies(Op op) const {
    return op != Op::Tisk && op != Op::Pregled && ZopForm::supplies(op);
}

void CodeListWindow::refresh() {
    ZopForm::refresh();
    review_->reload();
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
    // Every held change goes, also of a row the user moved away from; a refusal keeps them all.
    if (store::SaveResult r = write(); !r) {
        prompter().error(refusedMessage(r));
        if (key_) key_->widget()->setFocus();
        return false;
    }
    toBrowse();
    return true;
}

store::SaveResult CodeListWindow::write() {
    return workspace().save();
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
