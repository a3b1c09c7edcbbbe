#pragma once
// The rows a report runs over, given by its caller: a vector, or a cursor that reads them by position.
#include "store/row.h"

#include <cstdint>
#include <vector>

namespace zop::report {

class Source {
public:
    virtual ~Source() = default;
    virtual std::int64_t size() const = 0;
    // The row at a position; the reference holds until the next call.
    virtual const store::Row& at(std::int64_t i) const = 0;
    // The rows' columns, also when there are no rows (null when not known).
    virtual store::LayoutPtr layout() const = 0;
    // The row at a position with only `columns` (sorted places in layout()) read, the others empty.
    // Cutting pages reads every row but few of its columns; a source that decodes its rows from a
    // file saves the rest. The reference holds until the next call.
    virtual const store::Row& readColumns(std::int64_t i, const std::vector<int>& columns) const {
        (void)columns;
        return at(i);
    }
};

class RowVector : public Source {
public:
    explicit RowVector(std::vector<store::Row> rows, store::LayoutPtr layout = {})
        : rows_(std::move(rows))
        , layout_(layout          ? std::move(layout)
                  : rows_.empty() ? nullptr
                                  : rows_.front().layout()) {}
    std::int64_t size() const override { return std::int64_t(rows_.size()); }
    const store::Row& at(std::int64_t i) const override { return rows_[size_t(i)]; }
    store::LayoutPtr layout() const override { return layout_; }

private:
    std::vector<store::Row> rows_;
    store::LayoutPtr layout_;
};

} // namespace zop::report
