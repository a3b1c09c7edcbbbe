// The rows a run goes over: those that pass the layout's filter, in its order.
#include "report/scope.h"

#include <algorithm>

namespace zop::report {

// Fills order_ with source positions. Without filter or order it stays empty and identity_ stays
// true, which spares a list as long as the source.
void Run::select() {
    const Source* src = input_.rows;
    const std::int64_t n = src ? src->size() : 0;
    if (!def_->filter && def_->order.empty()) {
        rows_ = n;
        return;
    }
    identity_ = false;
    for (std::int64_t i = 0; i < n; ++i) {
        const store::Row& r = src->at(i);
        if (def_->filter && !truth(evaluate(*def_->filter, RowScope(*this, nullptr, &r)))) continue;
        order_.push_back(i);
    }
    rows_ = std::int64_t(order_.size());
    if (def_->order.empty()) return;
    const size_t keys = def_->order.size();
    // Keys are worked out once, before sorting, because a row reference holds only until the next
    // read. With 2 keys, key 1 of row 3 is at 7.
    std::vector<Val> values(order_.size() * keys);
    for (size_t i = 0; i < order_.size(); ++i) {
        const store::Row& r = src->at(order_[i]);
        for (size_t j = 0; j < keys; ++j)
            values[i * keys + j] = evaluate(*def_->order[j].key, RowScope(*this, nullptr, &r));
    }
    const ValueOrder less;
    std::vector<std::int64_t> at(order_.size());
    for (size_t i = 0; i < at.size(); ++i)
        at[i] = std::int64_t(i);
    // Rows with equal keys keep the source's order. Equal values must fall through to the next
    // key, also when descending.
    std::stable_sort(at.begin(), at.end(), [&](std::int64_t x, std::int64_t y) {
        for (size_t j = 0; j < keys; ++j) {
            const Val& a = values[size_t(x) * keys + j];
            const Val& b = values[size_t(y) * keys + j];
            if (less(a, b)) return !def_->order[j].descending;
            if (less(b, a)) return def_->order[j].descending;
        }
        return false;
    });
    // The sorted numbers are places in order_, not in the source: {2, 5, 9} with {1, 2, 0} becomes
    // {5, 9, 2}.
    std::vector<std::int64_t> sorted(at.size());
    for (size_t i = 0; i < at.size(); ++i)
        sorted[i] = order_[size_t(at[i])];
    order_ = std::move(sorted);
}

} // namespace zop::report
