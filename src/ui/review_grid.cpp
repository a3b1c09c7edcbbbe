/*
 * Ties a paged grid to a cursor in both directions: moving the highlight sends the cursor to that
 * row's record number, and refresh shows the cursor's current row in the grid again. A typed cell
 * is written through the cursor at once, while the window's callbacks and the new read wait in the
 * event queue.
 */
#include "ui/review_grid.h"

#include "store/cursor.h"
#include "ui/form.h"

namespace zop::ui {

ReviewGrid::ReviewGrid(store::Cursor& cursor, QWidget* parent)
    : PagedGrid(std::make_unique<CursorRows>(cursor), parent)
    , cursor_(cursor) {
    setObjectName(QStringLiteral("review"));
    onMoved = [this] { choose(); };
    onChosen = [this] { choose(); };
    write = [this](const store::Row& r, int column, const store::Value& v) { return held(r, column, v); };
    refresh();
}

GridColumn& ReviewGrid::computed(const QString& header, std::function<store::Value(const store::Row&)> value,
                                 const QString& mask) {
    return add({{}, header, mask, std::move(value)});
}

void ReviewGrid::refresh() {
    rows().reload();
    if (!cursor_.atEnd())
        rows().showRow(cursor_.row());
    else if (rows().currentRow())
        rows().setCurrent(-1);
    shown();
}

void ReviewGrid::orderBy(const QString& order) {
    rows().setOrder(order);
    refresh();
}

void ReviewGrid::choose() {
    const store::Row* r = rows().currentRow();
    if (!r) return;
    // The test on the record number spares the cursor a move to the row it already stands on;
    // onCurrent is called either way.
    if (cursor_.atEnd() || cursor_.row().recno() != r->recno()) cursor_.goTo(r->recno());
    if (onCurrent) onCurrent();
}

store::Row ReviewGrid::held(const store::Row& row, int column, const store::Value& v) {
    if (cursor_.atEnd() || cursor_.row().recno() != row.recno()) cursor_.goTo(row.recno());
    cursor_.edit([&](store::Row& r) { r.setValue(column, v); });
    // The name is copied now because `row` is only a reference and the queued call runs after this
    // method has returned.
    QString name = row.layout()->column(column).name;
    // After the editor has closed: the window's rules, then the row where the order now puts it.
    QMetaObject::invokeMethod(
        this,
        [this, name] {
            if (onEdited) onEdited(name);
            refresh();
            if (onCurrent) onCurrent();
        },
        Qt::QueuedConnection);
    return cursor_.row();
}

} // namespace zop::ui
