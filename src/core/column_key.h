#pragma once
// A typed column key: `row[col::cena]` is a Decimal, and a misspelt name does not compile.
// The keys are generated from the schema declaration; `id` indexes per-table lookup arrays.
#include <QDate>
#include <QString>
#include <string_view>

namespace zop {

class Decimal;

template <class T> struct Col {
    int id;
    std::string_view name;
};

enum class KeyKind : unsigned char { Text, Number, Date, Bool };

struct ColumnKeyInfo {
    std::string_view name;
    KeyKind kind;
};

using TextCol = Col<QString>;   // C(n) and memo
using NumberCol = Col<Decimal>; // N(w,d)
using DateCol = Col<QDate>;     // D; a null QDate is the empty date
using BoolCol = Col<bool>;      // L

} // namespace zop
