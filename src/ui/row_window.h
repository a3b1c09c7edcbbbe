#pragma once
// The rows a grid shows: a window of a few rows read by key around the current one, never the
// list. Each move, search and scroll reads one short page in the current order, so a list of any
// length opens and follows a key in the same time and memory.
#include "ui/row_source.h"

#include <memory>
#include <optional>
#include <vector>

namespace zop::ui {

class RowWindow {
public:
    explicit RowWindow(RowSource& source);
    ~RowWindow();

    // The source's order; the current row stays current, at the top of the window.
    void setOrder(const QString& order);
    QString order() const { return source_.order(); }
    // Rows in the window, as many as the grid shows; read anew from the top row.
    void setCapacity(int rows);
    int capacity() const { return capacity_; }

    const std::vector<store::Row>& window() const { return window_; }
    int current() const { return current_; } // in the window; -1 past the last row
    const store::Row* currentRow() const;
    void setCurrent(int index); // -1: no row

    void top();
    void bottom();
    void down();
    void up();
    void pageDown();
    void pageUp();
    void scroll(int rows); // the window moves; the current row stays in it
    // Near positioning: the first row whose key is `text` or follows it; past the last row when
    // none follows. Numbers are read as numbers.
    void seek(const QString& text);
    // Reads the window again from its top row (rows added or changed elsewhere show).
    void reload();
    // Makes this row current: where it is in view, there; one row beyond either end, the window
    // moves by one, as a key would move it; else the window is read from it.
    void showRow(const store::Row& row);

    // Where the window stands between the first and the last row, 0 to 1, worked out from the top
    // row's key between the first and the last key; and the way back. Rows are never counted.
    double fraction() const;
    void seekFraction(double f);
    // Rows the scroll bar stands for: the highest record number, a bound read in one step.
    std::int64_t estimate() const { return estimate_; }

    std::int64_t rowsRead() const { return rowsRead_; }

private:
    std::vector<store::Row> read(const store::Row* after, bool backward, int limit);
    bool nextTo(const store::Row& row, bool forward);
    store::Row probe(const store::Value& key) const;
    void fillFrom(const store::Row& anchor, bool inclusive); // the anchor at the top where it can
    int shift(int rows);
    void moveBy(int rows);
    void readEnds(bool newOrder);
    double position(const store::Row& row) const;
    std::optional<store::Value> keyAt(double f) const;
    int orderColumn() const;
    void learnKeys();
    // Keys sought at evenly spread places, round after round, to learn how the keys spread.
    static constexpr int samples = 16, rounds = 3;

    RowSource& source_;
    int capacity_ = 20;
    std::vector<store::Row> window_;
    int current_ = -1;
    std::optional<store::Row> first_, last_;
    std::int64_t estimate_ = 0;
    std::int64_t rowsRead_ = 0;
    std::unique_ptr<class KeySpace> space_;
};

} // namespace zop::ui
