#pragma once
// A table's actual columns as found in its file, and a row of values over them.
#include "core/column_key.h"
#include "core/decimal.h"
#include "core/table_def.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace zop::store {

// Text (also memo), number, date (null is empty) or logical.
using Value = std::variant<QString, Decimal, QDate, bool>;

struct Column {
    QString name; // lower case
    Kind kind = Kind::Char;
    int width = 0; // Char: characters; Numeric: digits with sign and point, as in a DBF field
    int decimals = 0;
    bool foreign = false;                // a type this program does not write; read as text, never set
    const ColumnDef* declared = nullptr; // the declaration, when the program knows the column
};

class Layout {
public:
    Layout(QString table, std::vector<Column> columns, const TableDef* declared = nullptr);

    const QString& table() const { return table_; }
    const std::vector<Column>& columns() const { return columns_; }
    const Column& column(int i) const { return columns_[size_t(i)]; }
    int size() const { return int(columns_.size()); }
    const TableDef* declared() const { return declared_; }

    int indexOf(const QString& name) const; // -1 when the table lacks it
    // The column of a typed key; an error naming table and column when the table lacks it.
    template <class T> int indexOf(Col<T> key) const { return indexOfKey(key.id, key.name); }

private:
    int indexOfKey(int id, std::string_view name) const;

    QString table_;
    std::vector<Column> columns_;
    const TableDef* declared_;
    mutable std::vector<int> byKey_; // key id -> column + 1; 0 not looked up yet
};

using LayoutPtr = std::shared_ptr<const Layout>;

// The empty value of a kind, and a column's default for a new row (`today` for a date so declared).
Value emptyValue(Kind kind);
// Holds nothing: text of blanks only, zero, no date, false.
bool isEmpty(const Value& v);
// Save writes the column as the difference to what is stored: a number declared `delta` (stock
// fields, copied quantities), so that two stations' changes both count.
bool isDelta(const Column& c);
Value defaultValue(const Column& c, const QDate& today);
// The value rounded to the column and checked against its width; throws an Error naming the column.
Value fitted(const Layout& layout, int column, Value v);
// The refusal of `fitted`: the value, as shown, does not go into the column.
[[noreturn]] void refuseValue(const Layout& layout, int column, const QString& shown);

class Row {
public:
    Row() = default;
    Row(LayoutPtr layout, std::int64_t recno, std::vector<Value> stored);
    // A row to add: every column at its default.
    static Row blank(LayoutPtr layout, const QDate& today);

    const LayoutPtr& layout() const { return layout_; }
    std::int64_t recno() const { return recno_; } // 0 until stored
    void setRecno(std::int64_t recno) { recno_ = recno; }

    template <class T> T operator[](Col<T> key) const { return as<T>(layout_->indexOf(key)); }
    template <class T> void set(Col<T> key, const T& v) { setValue(layout_->indexOf(key), Value(v)); }
    // A text key also takes a literal.
    void set(TextCol key, const char* v) { set(key, QString::fromUtf8(v)); }

    const Value& value(int column) const { return values_[size_t(column)]; }
    const Value& original(int column) const { return original_[size_t(column)]; }
    void setValue(int column, Value v); // rounded and checked
    bool changed(int column) const { return values_[size_t(column)] != original_[size_t(column)]; }
    bool anyChanged() const { return values_ != original_; }
    // After a write: what is now stored is what the row holds.
    void markStored() { original_ = values_; }
    void setStored(int column, Value v);

private:
    template <class T> T as(int column) const {
        const Value& v = values_[size_t(column)];
        if (auto* p = std::get_if<T>(&v)) return *p;
        kindMismatch(column);
    }
    [[noreturn]] void kindMismatch(int column) const;

    LayoutPtr layout_;
    std::int64_t recno_ = 0;
    std::vector<Value> values_, original_;
};

// Characters as a person counts them (a pair of UTF-16 halves is one).
int characterCount(const QString& s);
QString withoutTrailingBlanks(const QString& s);

} // namespace zop::store
