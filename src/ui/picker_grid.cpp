/*
 * Joins a search box, a paged grid and a "+" button into one widget in which typing moves the
 * current row. Text typed in the box is upper-cased and sought in the current order; printable
 * keys typed in the grid are passed on to the box, and Up, Down and Enter in the box lead back to
 * the grid. Changes to the row window are followed by shown(), without which the view would lag
 * behind the rows.
 */
#include "ui/picker_grid.h"

#include "ui/icons.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

// Q_INIT_RESOURCE cannot be used inside a namespace, so this helper stands outside `zop::ui`.
static void initPickerIcons() {
    Q_INIT_RESOURCE(picker_icons);
}

namespace zop::ui {

// After a mouse click the selection is queued, because the press that follows the focus change
// places the cursor and would clear it. The three excluded reasons keep the text unselected;
// typed() relies on this to append to it.
void SearchBox::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (e->reason() == Qt::MouseFocusReason)
        QMetaObject::invokeMethod(this, &QLineEdit::selectAll, Qt::QueuedConnection);
    else if (e->reason() != Qt::OtherFocusReason && e->reason() != Qt::ActiveWindowFocusReason &&
             e->reason() != Qt::PopupFocusReason)
        selectAll();
}

// These keys are consumed even when `onLeave` is unset, so Enter never reaches the dialog as a
// request to accept.
void SearchBox::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (onLeave) onLeave();
        return;
    default:
        QLineEdit::keyPressEvent(e);
    }
}

SearchGrid::SearchGrid(store::Table& table, std::vector<store::Condition> filter,
                       std::vector<PickerColumn> columns, const QString& code, QWidget* parent)
    : QWidget(parent)
    , columns_(std::move(columns))
    , code_(code) {
    initPickerIcons();
    grid_ = new PagedGrid(std::make_unique<TableRows>(table, std::move(filter)), this);
    for (const PickerColumn& c : columns_)
        grid_->add({c.column, c.header, c.mask, c.computed});
    grid_->onChosen = [this] { emit chosen(); };
    grid_->onKey = [this](QKeyEvent* e) { return typed(e); };
    QTableView* view = &grid_->view();
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setStatusTip(QStringLiteral("Iskanje po nazivu"));
    view->setToolTip(QStringLiteral("Klikni naslov za urejenost"));
    QHeaderView* header = view->horizontalHeader();
    header->setSectionsClickable(true);
    connect(header, &QHeaderView::sectionClicked, this, [this](int section) {
        // Columns were added to the grid in the order of `columns_`, so the section number is also
        // the index there.
        if (columns_[size_t(section)].orders()) sortBy(section);
    });

    search_ = new SearchBox(this);
    search_->setObjectName(QStringLiteral("search"));
    search_->setStatusTip(QStringLiteral("Iskanje po nazivu"));
    search_->onLeave = [view] { view->setFocus(Qt::TabFocusReason); };
    connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // setText() puts the cursor at the end, so its position is saved and restored for typing
        // in the middle of the text. It does not emit textEdited, so this handler is not entered
        // again.
        if (text != text.toUpper()) {
            int at = search_->cursorPosition();
            search_->setText(text.toUpper());
            search_->setCursorPosition(at);
        }
    });
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        rows().seek(text.trimmed());
        shown();
    });

    plus_ = new QToolButton(this);
    plus_->setObjectName(QStringLiteral("plus"));
    plus_->setIcon(icon(QStringLiteral("picker_plus")));
    plus_->setIconSize(QSize(16, 16));
    plus_->setToolTip(QStringLiteral("Dodaj v šifrant"));
    // A click on "+" leaves the focus where it was; only Tab moves it here.
    plus_->setFocusPolicy(Qt::TabFocus);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(search_, 1);
    searchRow->addWidget(plus_);
    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(0, 0, 0, 0);
    all->addLayout(searchRow);
    all->addWidget(grid_, 1);
    setTabOrder(search_, view);
    setTabOrder(view, plus_);
}

// Typing in the grid goes on with the search.
bool SearchGrid::typed(QKeyEvent* e) {
    // Arrows, Enter, Backspace and Ctrl or Alt combinations carry no printable text or are refused
    // here, and false leaves them to the grid.
    if (e->text().isEmpty() || !e->text().at(0).isPrint() ||
        (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // The cursor goes behind the unselected text, so with "AB" in the box a "c" typed in the grid
    // makes "ABC" and does not replace it.
    search_->setFocus(Qt::OtherFocusReason);
    search_->deselect();
    search_->end(false);
    QKeyEvent again(e->type(), e->key(), e->modifiers(), e->text());
    QCoreApplication::sendEvent(search_, &again);
    return true;
}

QTableView& SearchGrid::grid() const {
    return grid_->view();
}

void SearchGrid::sortBy(int column) {
    const PickerColumn& c = columns_[size_t(column)];
    rows().setOrder(c.column);
    search_->setStatusTip(c.searchText);
    search_->setFocus(Qt::ShortcutFocusReason);
    // Setting the focus selects the text only if the box did not have it already, hence the
    // explicit call.
    search_->selectAll(); // the next text typed is a search in the new order
    shown();
}

QString SearchGrid::currentCode() const {
    const store::Row* r = rows().currentRow();
    if (!r) return {};
    // The code column must hold text; std::get throws for any other type of value.
    return std::get<QString>(r->value(r->layout()->indexOf(code_)));
}

void SearchGrid::refresh() {
    rows().reload();
    shown();
}

} // namespace zop::ui
