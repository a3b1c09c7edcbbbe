#pragma once
// The lines of a document, or any short list of rows, as a grid over a cursor: columns bound to
// the row's columns or computed from the row, cells that can be edited or coloured, and the
// cursor following the highlighted row.
#include "core/format.h"
#include "store/row.h"

#include <QColor>
#include <QTableView>
#include <functional>

namespace zop::store {
class Cursor;
}

namespace zop::ui {

class GridModel;

class Grid : public QTableView {
public:
    struct Column {
        QString header;
        QString column;                                          // a column of the row, or empty
        std::function<store::Value(const store::Row&)> computed; // or a value worked out from it
        NumberMask mask;                                         // numbers: decimals and groups
        bool maskSet = false;
        bool editable = false;                             // in the edit state
        std::function<bool(const store::Row&)> editableIf; // and, when set, only on the rows it allows
        std::function<void()> edited;  // a cell of the column written; the cursor stands on its row
        std::function<void()> clicked; // a click on a cell; the cursor stands on its row
        std::function<QColor(const store::Row&)> background;
        std::function<void()> headerClicked;
        int characters = 0; // width; 0: from the column

        // Numbers shown in `numberMask` in place of the column's own decimals.
        Column& masked(const QString& numberMask) {
            mask = NumberMask::parse(numberMask);
            maskSet = true;
            return *this;
        }
    };

    Grid(store::Cursor& cursor, QWidget* parent = nullptr);

    // `characters` wide; 0: as wide as the column's values.
    template <class T> Column& column(const QString& header, Col<T> key, int characters = 0) {
        Column c{header, QString::fromUtf8(key.name.data(), qsizetype(key.name.size()))};
        c.characters = characters;
        return add(std::move(c));
    }
    Column& computed(const QString& header, std::function<store::Value(const store::Row&)> value,
                     const QString& mask);
    Column& add(Column c);
    // A column added before, by its header or its row column; null when there is none.
    Column* columnOf(const QString& headerOrColumn);

    // Reads the cursor's rows anew, keeping the highlighted row where it can.
    void reload();
    // Moves the cursor to the highlighted row; false when none is highlighted.
    bool syncCursor();
    store::Cursor& cursor() const { return cursor_; }

    std::function<void()> onActivated; // a double click or Enter on a row

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    store::Cursor& cursor_;
    GridModel* model_;
};

} // namespace zop::ui
