#pragma once
// Rows written fast: one prepared INSERT per table, and UPDATEs of a few columns by record number.
// Values reach the statement as the row holds them, already rounded and checked by their column.
#include "core/table_def.h"
#include "store/row.h"
#include "store/sqlite.h"

#include <initializer_list>
#include <string_view>

namespace zop::books::sample {

class Appender {
public:
    // The table as it stands in `schema`, with every column the declaration knows.
    Appender(store::Connection& c, const QString& schema, const TableDef& def, const QDate& today);
    store::Row row() const { return blank_; } // every column at its default
    std::int64_t append(const store::Row& row);
    // Appends unless a row with the same `key` is there already (a fresh installation comes with a
    // few rows of its own, which stay as they are). Returns whether it appended.
    bool appendNew(const store::Row& row, TextCol key);
    bool isEmpty();
    std::int64_t count() const { return count_; }

private:
    store::Connection& c_;
    QString table_;
    store::Row blank_;
    std::vector<int> columns_;
    store::Statement insert_;
    std::int64_t count_ = 0;
};

class Updater {
public:
    Updater(store::Connection& c, const QString& schema, const TableDef& def,
            std::initializer_list<std::string_view> columns);
    // Writes the named columns of `row` into the row with its record number.
    void update(const store::Row& row);

private:
    store::LayoutPtr layout_;
    std::vector<int> columns_;
    store::Statement update_;
};

} // namespace zop::books::sample
