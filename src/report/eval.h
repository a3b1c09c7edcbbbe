#pragma once
// Evaluating a bound expression over one row.
#include "report/expr.h"
#include "store/row.h"

#include <QCollator>

namespace zop::report {

// What an expression reads while it is evaluated.
class Scope {
public:
    virtual ~Scope() = default;
    virtual const store::Row* row() const = 0; // null before the first row and when there are none
    virtual const store::Value& variable(int slot) const = 0;
    virtual const store::Row* related(int relation) const = 0; // null when there is no such row
    virtual Decimal aggregate(int slot) const = 0;
    virtual int page() const = 0;
    virtual int pages() const = 0;
    virtual QDate today() const = 0;
    virtual QString title() const = 0;
    // A named value worked out once for the row at hand: null until it is, or where none is kept.
    virtual const Val* recalled(int) const { return nullptr; }
    virtual void remember(int, const Val&) const {}
};

Val toVal(const store::Value& v);
// The value of a whole expression; a failure names the layout's file and line.
Val evaluate(const Expr& e, const Scope& scope);
bool truth(const Val& v);
// A value as a line of text shows it: a number at `decimals` places (its own when -1), with group
// separators when it has decimals; a date in the short format; a logical as "Da" or "Ne".
QString display(const Val& v, int decimals);

// The order of values in a sort: by kind first, texts as Slovenian sorts them.
class ValueOrder {
public:
    ValueOrder();
    bool operator()(const Val& a, const Val& b) const;

private:
    QCollator names_;
};

} // namespace zop::report
