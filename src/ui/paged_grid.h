#pragma once
// A grid over a window of rows: it stands for a whole list, reads only the rows in view, and has
// a scroll bar that stands for the list without counting it. Every key, click and turn of the
// wheel moves the window of rows; the grid reads nothing itself. The pickers' search grid and the
// code lists' review grid are built on it.
#include "store/row.h"
#include "ui/row_window.h"

#include <QTableView>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QScrollBar;

namespace zop {
class Error;
}

namespace zop::ui {

struct GridColumn {
    QString column; // a column of the table, or empty for a computed one
    QString header;
    QString mask; // numbers: "999,999,999.99"; empty: the column's decimals
    std::function<store::Value(const store::Row&)> computed;
    int characters = 0; // width; 0: from the column, the mask or the header
    bool editable = false;
    std::function<bool(const store::Row&)> editableIn; // and then only in the rows it allows
    QString tip;                                       // shown over the column's head and cells
};

class PagedModel;
class PagedView;

class PagedGrid : public QWidget {
public:
    PagedGrid(std::unique_ptr<RowSource> source, QWidget* parent = nullptr);
    ~PagedGrid() override;

    GridColumn& add(GridColumn c);
    GridColumn& columnAt(int i) { return columns_[size_t(i)]; }
    const GridColumn& columnAt(int i) const { return columns_[size_t(i)]; }
    int columnCount() const { return int(columns_.size()); }

    RowSource& source() { return *source_; }
    RowWindow& rows() { return rows_; }
    const RowWindow& rows() const { return rows_; }
    QTableView& view() const;
    QScrollBar& scrollBar() const { return *scroll_; }

    // The window of rows changed: the grid and the scroll bar show it.
    void shown();
    // The grid took another height: as many rows as fit are in the window.
    virtual void resized() { shown(); }

    // The user moved to another row (a key, a click, the wheel, the scroll bar).
    std::function<void()> onMoved;
    // Enter or a double click on a row.
    std::function<void()> onChosen;
    // A key the grid does not take itself; true when it was taken.
    std::function<bool(QKeyEvent*)> onKey;
    // Writes a typed cell, already read and fitted to its column, and gives back the row as it now
    // stands; an Error refuses it and the cell keeps its value.
    std::function<store::Row(const store::Row&, int column, const store::Value&)> write;
    // Where a refused cell's reason goes.
    std::function<void(const Error&)> refused;

private:
    friend class PagedView;
    friend class PagedModel;
    void scrollAction(int action);
    void moved(std::optional<std::int64_t> before);
    std::optional<std::int64_t> currentRecno() const;

    std::unique_ptr<RowSource> source_;
    RowWindow rows_;
    std::deque<GridColumn> columns_;
    PagedModel* model_;
    PagedView* view_;
    QScrollBar* scroll_;
};

} // namespace zop::ui
