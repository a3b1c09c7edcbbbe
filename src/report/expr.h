#pragma once
// The layouts' expression language: fields, variables, related rows' fields, arithmetic over Decimal,
// comparisons, and/or/not, if(), and the few functions a report needs. It reads and computes; it
// has no way to write, open a file or run a query.
#include "core/decimal.h"
#include "core/error.h"

#include <QDate>
#include <QString>
#include <memory>
#include <variant>
#include <vector>

namespace zop::report {

// A computed value; monostate is "no value" (a failed division, a related row that is missing),
// which prints as an empty cell.
using Val = std::variant<std::monostate, QString, Decimal, QDate, bool>;

// Where a piece of a layout stands, for messages.
struct Where {
    QString file;
    int line = 0;
};
// A fault of a layout. Its message names the file and the line; `at` keeps them apart, so that an
// editor can mark the line.
class LayoutFault : public Error {
public:
    LayoutFault(const Where& at, const QString& message);
    const Where& at() const { return at_; }
    const QString& reason() const { return reason_; } // the message without file and line

private:
    Where at_;
    QString reason_;
};
[[noreturn]] void fail(const Where& at, const QString& message);

enum class Op : unsigned char {
    Literal,
    Name,     // unresolved: a field, a variable or a built-in
    Field,    // a column of the row
    Variable, // one of the caller's variables
    Related,  // relation.field
    Page,
    Pages,
    Today,
    Title,
    Neg,
    Not,
    Add,
    Sub,
    Mul,
    Div,
    Eq,
    Ne,
    Lt,
    Le,
    Gt,
    Ge,
    And,
    Or,
    Call,
    Sum, // an aggregate over the rows of a group or of the report
    Count,
};

enum class Fn : unsigned char {
    If,
    Round,
    Trunc,
    Abs,
    Int,
    Num,
    Str,
    Date,
    Year,
    Month,
    Day,
    Pad,
    Lpad,
    Cpad,
    Trim,
    Ltrim,
    Rtrim,
    Upper,
    Lower,
    Left,
    Right,
    Substr,
    Len,
    Empty,
};

struct Expr {
    Op op = Op::Literal;
    Fn fn = Fn::If;
    Val literal;
    QString name, relation; // as written, lower case
    std::vector<std::unique_ptr<Expr>> args;
    int index = -1;      // once bound: the column, variable, relation or aggregate slot
    int decimals = -1;   // the places a number shows by default; -1 when it has none of its own
    int remembered = -1; // a named value that reads only the row: its place among the remembered
    Where where;
    QString text; // the whole expression as written, on the root only

    // A related row's column, found by name in the first row seen of that table.
    mutable const void* seenLayout = nullptr;
    mutable int seenColumn = -1;
};
using ExprPtr = std::unique_ptr<Expr>;

// Parses one expression; a fault is an Error naming the file and line.
ExprPtr parseExpr(const QString& text, const Where& where);
ExprPtr clone(const Expr& e);

// Calls f on the node and every node below it.
template <class F> void walk(Expr& e, F&& f) {
    f(e);
    for (auto& a : e.args)
        walk(*a, f);
}

} // namespace zop::report
