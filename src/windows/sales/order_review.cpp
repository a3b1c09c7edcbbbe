/*
 * Pages through orders without changing them, for windows that differ just in tables, fields and
 * print layout. A derived constructor adds fields with shown(), grid columns with lineColumns()
 * and the print choice with printWith(), then calls opened(). From there the orders cursor leads:
 * the lines cursor follows it by sif_dok, and refresh() brings the fields and the grid up to date.
 * Printing selects its own rows by the current order's number and does not use the grid's cursor.
 */
#include "windows/sales/order_review.h"

#include "books/report_filter.h"
#include "books/schema/columns.h"
#include "books/station.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "ui/boxes.h"
#include "ui/grid.h"
#include "ui/print_run.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zop::windows::sales {

namespace col = zop::col;
using ui::Binding;

OrderReview::OrderReview(books::Station& station, const QString& name, const QString& caption,
                         const TableDef& orders, const TableDef& lines, const QString& order)
    : ZopForm(station, name) {
    orders_ = &workspace().open(orders);
    if (!order.isEmpty()) orders_->orderBy(order);
    // The lines are tied to the current order by sif_dok on both sides, so moving the orders
    // cursor changes which lines the grid has to show.
    lines_ = &workspace()
                  .open(lines)
                  .orderBy(QStringLiteral("sif_dok"))
                  .follow(*orders_, QStringLiteral("sif_dok"), QStringLiteral("sif_dok"));
    setActiveTable(*orders_);
    setWindowTitle(caption);
    fields_ = new QGridLayout;
    fields_->setColumnStretch(1, 1);
    grid_ = new ui::Grid(*lines_);
    ui::keepOutOfStates(grid_); // its columns take no typing; the clerk may scroll
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields_);
    layout->addWidget(grid_, 1);
}

// With no current order this gives a default Decimal, which is no real order number; printRows()
// therefore tests atEnd() as well.
Decimal OrderReview::number() const {
    return orders_->atEnd() ? Decimal() : orders_->row()[col::sif_dok];
}

// The row count is read once, before the label goes in, so that label and field share a row. An
// empty QGridLayout already counts one row, so the first field lands in row 1.
void OrderReview::place(const char* caption, QWidget& field) {
    const int at = fields_->rowCount();
    auto* label = new QLabel(QString::fromUtf8(caption));
    label->setBuddy(&field);
    fields_->addWidget(label, at, 0);
    fields_->addWidget(&field, at, 1, Qt::AlignLeft);
    field.setFocusPolicy(Qt::NoFocus);
    ui::keepOutOfStates(&field); // read-only, and easy to read, in every state
}

// The box is as wide as its mask plus one character, so a longer mask also makes a wider field.
void OrderReview::shown(const char* caption, NumberCol column, const char* mask) {
    auto& box = field<ui::NumberBox>(Binding::column(*orders_, column));
    box.mask(QString::fromUtf8(mask));
    box.alwaysReadOnly();
    box.setFixedWidth(ui::widthFor(&box, int(qstrlen(mask)) + 1));
    place(caption, box);
}

void OrderReview::shown(const char* caption, TextCol column, bool memo) {
    if (memo) {
        auto& box = field<ui::MemoBox>(Binding::column(*orders_, column));
        box.alwaysReadOnly();
        box.setFixedHeight(box.fontMetrics().height() * 2 + 8);
        box.setMinimumWidth(ui::widthFor(&box, 40));
        place(caption, box);
        return;
    }
    auto& box = field<ui::TextBox>(Binding::column(*orders_, column));
    box.alwaysReadOnly();
    // Wide columns are cut at 30 characters: a column of 10 gets room for 11, one of 60 gets room
    // for 31.
    box.setFixedWidth(ui::widthFor(&box, std::min(box.binding().shape().width, 30) + 1));
    place(caption, box);
}

void OrderReview::shown(const char* caption, DateCol column) {
    auto& box = field<ui::DateBox>(Binding::column(*orders_, column));
    box.alwaysReadOnly();
    box.setFixedWidth(ui::widthFor(&box, 11));
    place(caption, box);
}

void OrderReview::shown(const char* caption, BoolCol column) {
    auto& box = field<ui::CheckBox>(QString(), Binding::column(*orders_, column));
    box.alwaysReadOnly();
    place(caption, box);
}

void OrderReview::lineColumns(const std::vector<std::pair<const char*, QString>>& columns) {
    for (const auto& [header, column] : columns)
        grid_->add({QString::fromUtf8(header), column});
}

void OrderReview::printWith(const QString& layout, const QString& select) {
    layout_ = layout;
    select_ = select;
}

// The cursor must stand on the first order before refresh(), or the fields and grid would be drawn
// for another position.
void OrderReview::opened() {
    orders_->first();
    refresh();
    opening();
}

// Moving between orders is offered at all times, printing once printWith() has named a layout.
// Every other operation is refused, which is what keeps this window from editing.
bool OrderReview::supplies(ui::Op op) const {
    switch (op) {
    case ui::Op::First:
    case ui::Op::Previous:
    case ui::Op::Next:
    case ui::Op::Last:
    case ui::Op::GoTo:
        return true;
    case ui::Op::Tisk:
        return !layout_.isEmpty();
    default:
        return false;
    }
}

// The base refresh alone does not reload the grid, which would go on showing the lines of the
// order just left.
void OrderReview::refresh() {
    ZopForm::refresh();
    grid_->reload();
}

// The current order's rows, read afresh from the store.
books::PrintRows OrderReview::printRows() const {
    books::Filter only;
    const store::Column key{QStringLiteral("sif_dok"), Kind::Numeric, 10, 0};
    // Both bounds carry the same number, so order 125 is selected as from 125 to 125.
    only.add({QStringLiteral("Številka dokumenta"), key, books::Bound::From, number()});
    only.add({QStringLiteral("Številka dokumenta"), key, books::Bound::To, number()});
    // Without an order the bounds hold just the default number, so the filter is told to pass no
    // row at all.
    if (orders_->atEnd()) only.passNone();
    return books::selectRows(station().connection(), select_, only);
}

void OrderReview::tisk() {
    report::Input in;
    // The layout gets the order number as a variable too, apart from the rows.
    in.variables = {{QStringLiteral("psif_dok"), number()}};
    ui::PrintRun(station(), layout_, printRows(), std::move(in)).printWithDialog(this);
}

} // namespace zop::windows::sales
