/*
 * Answers questions about an expression tree by switching on each node's op, without evaluating
 * it. `hint` looks one level down, at the `decimals` its operands already carry, so operands need
 * theirs set before the parent asks. `sortOf` and `safe` recurse into the operands instead, and
 * `safe` calls `sortOf` to tell a joining of texts from arithmetic.
 */
#include "report/kinds.h"

#include <algorithm>

namespace zop::report {

int hint(const Expr& e) {
    auto widest = [&] {
        int d = -1;
        for (const auto& a : e.args)
            d = std::max(d, a->decimals);
        return d;
    };
    switch (e.op) {
    case Op::Neg:
    case Op::Add:
    case Op::Sub:
    // A product takes the wider operand, not the sum of both: places 2 and 3 show as 3.
    case Op::Mul:
    case Op::Sum:
        return widest();
    case Op::Div:
        return std::max(widest(), 2); // a quotient of whole numbers is rarely whole
    case Op::Call:
        if (e.fn == Fn::If) return std::max(e.args[1]->decimals, e.args[2]->decimals);
        if (e.fn == Fn::Abs) return e.args[0]->decimals;
        if (e.fn == Fn::Round || e.fn == Fn::Trunc) {
            if (e.args.size() < 2) return 0;
            // The op is checked as well, since `literal` is a member of every node. A literal
            // count is held to 0..12, so 15 gives 12 and -2 gives 0; for a computed count the
            // places of the first operand are used.
            if (auto* d = std::get_if<Decimal>(&e.args[1]->literal); d && e.args[1]->op == Op::Literal)
                return int(std::clamp<std::int64_t>(d->toInt64(), 0, 12));
            return e.args[0]->decimals;
        }
        if (e.fn == Fn::Int) return 0;
        return -1;
    default:
        return e.decimals;
    }
}

Sort sortOf(const Expr& e, const store::Layout* layout, const std::vector<store::Value>& vars) {
    switch (e.op) {
    case Op::Literal:
        return std::holds_alternative<QString>(e.literal)   ? Sort::Text
               : std::holds_alternative<Decimal>(e.literal) ? Sort::Number
                                                            : Sort::Logical;
    case Op::Field:
        if (!layout || e.index < 0) return Sort::Unknown;
        switch (layout->column(e.index).kind) {
        case Kind::Numeric:
            return Sort::Number;
        case Kind::Date:
            return Sort::Date;
        case Kind::Logical:
            return Sort::Logical;
        default:
            return Sort::Text;
        }
    case Op::Variable: {
        // `vars` must reach every variable index in the tree. The tests below go by position in
        // the variant, so reordering the alternatives of `store::Value` would change their
        // meaning.
        const store::Value& v = vars[size_t(e.index)];
        return v.index() == 0   ? Sort::Text
               : v.index() == 1 ? Sort::Number
               : v.index() == 2 ? Sort::Date
                                : Sort::Logical;
    }
    case Op::Add: {
        const Sort a = sortOf(*e.args[0], layout, vars), b = sortOf(*e.args[1], layout, vars);
        // The order of the tests matters: Text wins over everything, then Date, even beside an
        // Unknown. Number with Unknown stays Unknown.
        if (a == Sort::Text || b == Sort::Text) return Sort::Text;
        if (a == Sort::Date || b == Sort::Date) return Sort::Date;
        return a == Sort::Unknown || b == Sort::Unknown ? Sort::Unknown : Sort::Number;
    }
    case Op::Sub: {
        const Sort a = sortOf(*e.args[0], layout, vars), b = sortOf(*e.args[1], layout, vars);
        // Date less Number is a Date, but Date less Date is a Number.
        return a == Sort::Date && b != Sort::Date ? Sort::Date : Sort::Number;
    }
    case Op::Neg:
    case Op::Mul:
    case Op::Div:
    case Op::Sum:
    case Op::Count:
    case Op::Page:
    case Op::Pages:
        return Sort::Number;
    case Op::Today:
        return Sort::Date;
    case Op::Title:
        return Sort::Text;
    case Op::Call:
        switch (e.fn) {
        case Fn::If: {
            const Sort a = sortOf(*e.args[1], layout, vars);
            // The second branch is asked only when the first is Unknown; where both are known and
            // differ, the first decides.
            return a != Sort::Unknown ? a : sortOf(*e.args[2], layout, vars);
        }
        case Fn::Round:
        case Fn::Trunc:
        case Fn::Abs:
        case Fn::Int:
        case Fn::Year:
        case Fn::Month:
        case Fn::Day:
        case Fn::Len:
            return Sort::Number;
        case Fn::Empty:
            return Sort::Logical;
        default:
            return Sort::Text;
        }
    case Op::Related:
    case Op::Name:
        return Sort::Unknown;
    default:
        // An op without a case above counts as Logical, so a new op that gives anything else needs
        // its own case.
        return Sort::Logical;
    }
}

bool safe(const Expr& e, const store::Layout* layout, const std::vector<store::Value>& vars) {
    auto all = [&] {
        for (const auto& a : e.args)
            if (!safe(*a, layout, vars)) return false;
        return true;
    };
    switch (e.op) {
    case Op::Literal:
    case Op::Variable:
    case Op::Page:
    case Op::Pages:
    case Op::Today:
    case Op::Title:
        return true;
    case Op::Field:
        return true;
    case Op::Add:
        // One text operand is enough for Text, so the operands are checked too: a text joined to a
        // quotient is Text, yet `all` meets Div and the answer is false.
        return sortOf(e, layout, vars) == Sort::Text && all(); // joining texts
    case Op::Call:
        switch (e.fn) {
        case Fn::Str:
        case Fn::Trim:
        case Fn::Ltrim:
        case Fn::Rtrim:
        case Fn::Upper:
        case Fn::Lower:
            return e.args.size() == 1 && all();
        default:
            return false;
        }
    default:
        return false;
    }
}

} // namespace zop::report
