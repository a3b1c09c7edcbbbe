#pragma once
// Where a window of rows reads: a page of rows by key in an order, never the whole list. One
// source reads a table through a fixed filter (the pickers), the other a workspace's cursor, with
// the rows it holds laid over the stored ones (the code lists' review grids).
#include "store/table.h"

#include <vector>

namespace zop::store {
class Cursor;
}

namespace zop::ui {

class RowSource {
public:
    virtual ~RowSource() = default;

    virtual store::LayoutPtr layout() const = 0;
    // Column names joined by '+'; empty is record number order.
    virtual QString order() const = 0;
    virtual void setOrder(const QString& order) = 0;
    // Up to `limit` rows after `after` in the order (before it, the nearest first, when
    // `backward`; from the first or the last row without `after`).
    virtual std::vector<store::Row> page(const store::Row* after, bool backward, int limit) = 0;
    // The rows the scroll bar stands for, read in one step: the highest record number.
    virtual std::int64_t estimate() = 0;
};

class TableRows : public RowSource {
public:
    TableRows(store::Table& table, std::vector<store::Condition> filter = {});

    store::LayoutPtr layout() const override { return table_.layout(); }
    QString order() const override { return order_; }
    void setOrder(const QString& order) override { order_ = order; }
    std::vector<store::Row> page(const store::Row* after, bool backward, int limit) override;
    std::int64_t estimate() override;

private:
    store::Table& table_;
    std::vector<store::Condition> filter_;
    QString order_;
};

// Reading does not move the cursor; a new order keeps its current row current.
class CursorRows : public RowSource {
public:
    explicit CursorRows(store::Cursor& cursor)
        : cursor_(cursor) {}

    store::LayoutPtr layout() const override;
    QString order() const override;
    void setOrder(const QString& order) override;
    std::vector<store::Row> page(const store::Row* after, bool backward, int limit) override;
    std::int64_t estimate() override;

private:
    store::Cursor& cursor_;
};

} // namespace zop::ui
