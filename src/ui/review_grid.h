#pragma once
// A code list's review grid: the whole table of a window's cursor, in the window's order, with the
// rows the window holds laid over the stored ones, read only as far as it is in view. The
// highlighted row is the cursor's current row both ways. Read-only unless a column says otherwise;
// an edited cell is checked against its column and held through the cursor.
#include "ui/paged_grid.h"

namespace zop::store {
class Cursor;
}

namespace zop::ui {

class ReviewGrid : public PagedGrid {
public:
    // It follows the base window's states as every grid does, unless the window keeps it out of
    // them and switches it itself.
    explicit ReviewGrid(store::Cursor& cursor, QWidget* parent = nullptr);

    template <class T> GridColumn& column(const QString& header, Col<T> key, const QString& mask = {}) {
        return add({QString::fromUtf8(key.name.data(), qsizetype(key.name.size())), header, mask});
    }
    // A column narrower than its table's: a long text shown in part, so that the grid fits the screen.
    template <class T> GridColumn& column(const QString& header, Col<T> key, int characters) {
        return add(
            {QString::fromUtf8(key.name.data(), qsizetype(key.name.size())), header, {}, {}, characters});
    }
    GridColumn& computed(const QString& header, std::function<store::Value(const store::Row&)> value,
                         const QString& mask = {});

    // The cursor moved or its rows changed: the grid reads the rows in view again and highlights
    // the cursor's row.
    void refresh();
    // The cursor takes this order; its current row stays current.
    void orderBy(const QString& order);
    void resized() override { refresh(); }

    // The user made another row the cursor's current row (after a typed cell too: the row may
    // have moved in the order), so that the window shows it.
    std::function<void()> onCurrent;
    // A cell was written; the window may apply its rules to the row (the cursor stands on it).
    std::function<void(const QString& column)> onEdited;

private:
    void choose();
    store::Row held(const store::Row& row, int column, const store::Value& v);

    store::Cursor& cursor_;
};

} // namespace zop::ui
