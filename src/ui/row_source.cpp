/*
 * Answers requests for pages of rows in two ways: by building a select on a table from a fixed
 * filter and the current order, or by passing the request on to a cursor.
 */
#include "ui/row_source.h"

#include "store/cursor.h"

namespace zop::ui {

TableRows::TableRows(store::Table& table, std::vector<store::Condition> filter)
    : table_(table)
    , filter_(std::move(filter)) {}

std::vector<store::Row> TableRows::page(const store::Row* after, bool backward, int limit) {
    store::Select s;
    s.conditions = filter_;
    s.order = order_;
    s.after = after;
    s.backward = backward;
    s.limit = limit;
    return table_.select(s);
}

std::int64_t TableRows::estimate() {
    // Neither filter_ nor order_ goes into this select, so the answer bounds the whole table:
    // records 1, 2 and 9 give 9, not 3.
    store::Select last;
    last.backward = true;
    last.limit = 1;
    std::vector<store::Row> r = table_.select(last);
    return r.empty() ? 0 : r.front().recno();
}

store::LayoutPtr CursorRows::layout() const {
    return cursor_.layout();
}

QString CursorRows::order() const {
    return cursor_.order();
}

void CursorRows::setOrder(const QString& order) {
    // The record number is noted before the order changes and sought again after it; a cursor at
    // its end has nothing to return to.
    std::optional<std::int64_t> kept;
    if (!cursor_.atEnd()) kept = cursor_.row().recno();
    cursor_.orderBy(order);
    if (kept) cursor_.goTo(*kept);
}

std::vector<store::Row> CursorRows::page(const store::Row* after, bool backward, int limit) {
    return cursor_.rows(after, backward, limit);
}

std::int64_t CursorRows::estimate() {
    return cursor_.recordCount();
}

} // namespace zop::ui
