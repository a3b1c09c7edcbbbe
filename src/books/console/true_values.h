#pragma once
// Numbers at their true value in the console. A SCALED_INT(w,d) column stores the value times 10^d;
// the person at the console types and reads the value itself. So a statement is changed before it
// runs:
//   - a column of such a type, named inside an expression, becomes its value: (pcena_ar / 100.0);
//   - what is put into such a column (SET, VALUES, INSERT ... SELECT) is scaled back: a plain
//     number exactly, by Decimal, and checked against the column's width; an expression by
//     zop_scaled((...), 2), which leaves what is no number as it is, for the column to refuse;
//   - a column named bare in the select list of the statement's own result stays as it is, and the
//     result shows it with its decimals, exactly, from its declared type.
// An expression computes in SQLite's floating point, so its result is shown as a plain number.
#include "books/console/sql_text.h"

#include <functional>
#include <optional>

struct sqlite3;

namespace zop::books::console {

struct ColumnInfo {
    QString name; // lower case
    int width = 0;
    int decimals = 0; // > 0: stored times 10^decimals
};

struct TableInfo {
    QString name; // lower case
    std::vector<ColumnInfo> columns;
    const ColumnInfo* column(const QString& name) const;
};

// A table or view by schema (empty: the first that has it, as SQLite looks) and name.
using TableLookup = std::function<std::optional<TableInfo>(const QString& schema, const QString& table)>;

// The statement as it must run; an Error (Value) when a number does not fit its column, or when the
// statement names a column in a way whose scale cannot be told.
QString withTrueValues(const std::vector<Token>& statement, const TableLookup& lookup);
// The function the changed statements call, on the connection they run on.
void registerTrueValues(sqlite3* db);

// "12.50" for a stored 1250 of a column declared SCALED_INT(w,2); empty when `declaredType` is
// no such type.
std::optional<int> scaleOf(const QString& declaredType);

} // namespace zop::books::console
