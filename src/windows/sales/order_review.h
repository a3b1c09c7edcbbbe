#pragma once
// A review that pages through orders one at a time (work orders, service orders): the current
// order's fields, none of them editable, its lines in a grid below, and "Tiskaj" printing the
// current order alone. It enters, changes and deletes nothing.
#include "books/report_rows.h"
#include "store/row.h"
#include "ui/form.h"

#include <functional>

class QGridLayout;

namespace zop {
struct TableDef;
}

namespace zop::ui {
class Grid;
}

namespace zop::windows::sales {

class OrderReview : public ui::ZopForm {
public:
    // `order` empty: the orders in the order they were stored.
    OrderReview(books::Station& station, const QString& name, const QString& caption, const TableDef& orders,
                const TableDef& lines, const QString& order);

    store::Cursor& orders() const { return *orders_; }
    store::Cursor& lines() const { return *lines_; }
    ui::Grid& lineGrid() const { return *grid_; }
    Decimal number() const;
    // What "Tiskaj" prints: `select` (a table or view of lines) for the current order alone.
    books::PrintRows printRows() const;
    const QString& layout() const { return layout_; }

    bool supplies(ui::Op op) const override;
    void refresh() override;

protected:
    void shown(const char* caption, NumberCol column, const char* mask);
    void shown(const char* caption, TextCol column, bool memo = false);
    void shown(const char* caption, DateCol column);
    void shown(const char* caption, BoolCol column);
    void lineColumns(const std::vector<std::pair<const char*, QString>>& columns);
    void printWith(const QString& layout, const QString& select);
    void opened();
    void tisk() override;

private:
    void place(const char* caption, QWidget& field);

    store::Cursor* orders_;
    store::Cursor* lines_;
    ui::Grid* grid_;
    QGridLayout* fields_;
    QString layout_, select_;
};

} // namespace zop::windows::sales
