#pragma once
// The search grid of a picker: the grid of a window of rows, a search box that positions it as the
// user types, a button "+" for the full code list, and a scroll bar that stands for the whole list
// without counting it.
#include "ui/paged_grid.h"

#include <QLineEdit>
#include <QWidget>
#include <functional>

class QScrollBar;
class QToolButton;

namespace zop::ui {

struct PickerColumn {
    QString column; // a column of the table, or empty for a computed one
    QString header;
    QString searchText; // the search box's status text in this column's order; empty: no order
    int key = 0;        // Qt::Key_F5 ... that orders by it, or 0
    QString mask;       // numbers: "999,999,999.99"
    std::function<store::Value(const store::Row&)> computed;
    bool orders() const { return !searchText.isEmpty(); }
};

class SearchBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    std::function<void()> onLeave; // Up, Down or Enter: into the grid

protected:
    void focusInEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

class SearchGrid : public QWidget {
    Q_OBJECT
public:
    SearchGrid(store::Table& table, std::vector<store::Condition> filter, std::vector<PickerColumn> columns,
               const QString& code, QWidget* parent = nullptr);

    QTableView& grid() const;
    SearchBox& search() const { return *search_; }
    QToolButton& plus() const { return *plus_; }
    QScrollBar& scrollBar() const { return grid_->scrollBar(); }
    RowWindow& rows() { return grid_->rows(); }
    const RowWindow& rows() const { return grid_->rows(); }
    const std::vector<PickerColumn>& columns() const { return columns_; }

    // A heading's click: the list takes that column's order, the search box names it and takes
    // the focus, and the current row stays current.
    void sortBy(int column);
    // The code of the current row; empty when the grid stands on no row.
    QString currentCode() const;
    // Reads the rows in view anew, keeping the current row.
    void refresh();
    // The window changed: the grid and the scroll bar show it.
    void shown() { grid_->shown(); }

signals:
    void chosen(); // Enter in the grid or a double click on a row

private:
    bool typed(QKeyEvent* e);

    PagedGrid* grid_;
    std::vector<PickerColumn> columns_;
    QString code_;
    SearchBox* search_;
    QToolButton* plus_;
};

} // namespace zop::ui
