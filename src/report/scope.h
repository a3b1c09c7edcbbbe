/*
 * Answers what an expression may ask while one step of the walk is evaluated: the row, variables,
 * sums, page numbers and remembered values. It holds little itself and reads the run's tables, so
 * the run, state and row must outlive it.
 */
#pragma once
// The scope of one step of the walk: its row, the totals of its level, the page.
#include "report/run.h"

namespace zop::report {

class Run::RowScope : public Scope {
public:
    RowScope(const Run& run, const State* state, const store::Row* row, int level = 0,
             const KeyedSums* keyed = nullptr)
        : run_(run)
        , state_(state)
        , row_(row)
        , level_(level)
        , keyed_(keyed)
        , id_(++run.scopes_) {}

    const store::Row* row() const override { return row_; }
    const store::Value& variable(int slot) const override { return run_.variables_[size_t(slot)]; }
    const store::Row* related(int relation) const override;
    // Sums lie level after level in one vector: with 3 slots, slot 1 of level 2 is at 7. A
    // repeated line's own sums come first; without a state the result is a default Decimal.
    Decimal aggregate(int slot) const override {
        if (keyed_) return keyed_->sums[size_t(slot)];
        return state_ ? state_->sums[size_t(level_ * run_.slotCount() + slot)] : Decimal();
    }
    int page() const override { return run_.page_ + 1; }
    int pages() const override { return run_.pageCount(); }
    QDate today() const override { return run_.input_.today; }
    QString title() const override { return run_.def_->title; }
    // Ids start at 1, so an entry never written, with scope 0, matches no scope.
    const Val* recalled(int value) const override {
        const Remembered& r = run_.remembered_[size_t(value)];
        return r.scope == id_ ? &r.value : nullptr;
    }
    void remember(int value, const Val& v) const override {
        Remembered& r = run_.remembered_[size_t(value)];
        r.scope = id_;
        r.value = v;
    }
    const State* state() const { return state_; }
    int level() const { return level_; }
    const KeyedSums* keyed() const { return keyed_; }

private:
    const Run& run_;
    const State* state_;
    const store::Row* row_;
    int level_;
    const KeyedSums* keyed_;
    std::uint64_t id_; // a scope's own: what another scope remembered is not its row's
};

} // namespace zop::report
