#pragma once
// What the binding can tell of an expression before it runs: the places a number shows, what kind of
// value it gives, and whether it can fail at all.
#include "report/expr.h"
#include "store/row.h"

#include <vector>

namespace zop::report {

// The places a node shows by default, from its operands.
int hint(const Expr& e);

// Unknown for a related row's field, whose table is seen only when it is read.
enum class Sort { Unknown, Text, Number, Date, Logical };
Sort sortOf(const Expr& e, const store::Layout* layout, const std::vector<store::Value>& vars);

// True when evaluating can never fail: fields and values only, put together as text.
bool safe(const Expr& e, const store::Layout* layout, const std::vector<store::Value>& vars);

} // namespace zop::report
