// A recursive-descent parser for the layouts' expressions.
#include "core/error.h"
#include "report/expr.h"

#include <array>

namespace zop::report {

namespace {
QString placed(const Where& at, const QString& message) {
    const QString where = at.line > 0 ? QStringLiteral("%1, vrstica %2: ").arg(at.file).arg(at.line)
                                      : QStringLiteral("%1: ").arg(at.file);
    return where + message;
}
} // namespace

LayoutFault::LayoutFault(const Where& at, const QString& message)
    : Error(ErrorCode::FileFormat, placed(at, message), QStringLiteral("Branje poročila"))
    , at_(at)
    , reason_(message) {}

void fail(const Where& at, const QString& message) {
    throw LayoutFault(at, message);
}

namespace {

struct Function {
    const char* name;
    Fn fn;
    // Both bounds are inclusive and call() checks them: round takes 1 to 2 arguments, so round(x)
    // and round(x, 2) pass while round() is a fault.
    int least, most;
};

// Names here must be lower case, because primary() lowers a name before call() compares it. sum
// and count are absent: call() handles them ahead of this table, as they become nodes of their own
// kind.
constexpr std::array functions{
    Function{"if", Fn::If, 3, 3},       Function{"round", Fn::Round, 1, 2},
    Function{"trunc", Fn::Trunc, 1, 2}, Function{"abs", Fn::Abs, 1, 1},
    Function{"int", Fn::Int, 1, 1},     Function{"num", Fn::Num, 1, 2},
    Function{"str", Fn::Str, 1, 2},     Function{"date", Fn::Date, 1, 2},
    Function{"year", Fn::Year, 1, 1},   Function{"month", Fn::Month, 1, 1},
    Function{"day", Fn::Day, 1, 1},     Function{"pad", Fn::Pad, 2, 2},
    Function{"lpad", Fn::Lpad, 2, 2},   Function{"cpad", Fn::Cpad, 2, 2},
    Function{"trim", Fn::Trim, 1, 1},   Function{"ltrim", Fn::Ltrim, 1, 1},
    Function{"rtrim", Fn::Rtrim, 1, 1}, Function{"upper", Fn::Upper, 1, 1},
    Function{"lower", Fn::Lower, 1, 1}, Function{"left", Fn::Left, 2, 2},
    Function{"right", Fn::Right, 2, 2}, Function{"substr", Fn::Substr, 2, 3},
    Function{"len", Fn::Len, 1, 1},     Function{"empty", Fn::Empty, 1, 1},
};

// Depth counts in disjunction() and primary(), so a pair of parentheses costs two levels: a bare
// number stands at 2, and 31 pairs around it reach 64. A 32nd is a fault.
constexpr int deepest = 64; // nesting; keeps a hostile layout from exhausting the stack

enum class Tok { End, Number, Text, Name, Punct };

// Reads with one token of lookahead. Each level of precedence has a method that calls the next
// tighter one, from disjunction() down to primary(), so 1 + 2 * 3 becomes an Add whose right side
// is the Mul. A method starts with tok_ on its first token and leaves tok_ on the first one it did
// not use.
class Parser {
public:
    Parser(const QString& text, const Where& where)
        : s_(text)
        , where_(where) {
        next();
    }

    ExprPtr whole() {
        ExprPtr e = disjunction();
        // The grammar stops quietly at a token it can't continue with, so without this test "1 2"
        // would pass as 1.
        if (tok_ != Tok::End) error(QStringLiteral("odveč je »%1«").arg(tokText_));
        return e;
    }

private:
    [[noreturn]] void error(const QString& what) const {
        fail(where_, QStringLiteral("v izrazu »%1«: %2").arg(s_, what));
    }

    // Moves to the next token and overwrites tok_ and tokText_, so a caller that needs the current
    // text must copy it first.
    void next() {
        while (pos_ < s_.size() && s_[pos_].isSpace())
            ++pos_;
        start_ = pos_;
        if (pos_ >= s_.size()) {
            tok_ = Tok::End;
            tokText_ = QStringLiteral("konec");
            return;
        }
        const QChar c = s_[pos_];
        if (c.isDigit()) {
            // Takes every dot it meets; "1.2.3" is one token here and number() refuses it. A sign
            // is not part of a number, unary() deals with it.
            while (pos_ < s_.size() && (s_[pos_].isDigit() || s_[pos_] == QLatin1Char('.')))
                ++pos_;
            tok_ = Tok::Number;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // There is no escape character: a text runs to the next quote of the kind that opened
            // it, so a text holding one kind must be enclosed in the other.
            const qsizetype close = s_.indexOf(c, pos_ + 1);
            if (close < 0) error(QStringLiteral("besedilo nima zaključnega narekovaja"));
            tok_ = Tok::Text;
            // The token's text leaves out the quotes, which is why this branch returns before the
            // common assignment at the end.
            tokText_ = s_.mid(pos_ + 1, close - pos_ - 1);
            pos_ = close + 1;
            return;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            while (pos_ < s_.size() && (s_[pos_].isLetterOrNumber() || s_[pos_] == QLatin1Char('_')))
                ++pos_;
            tok_ = Tok::Name;
        } else {
            static const QString twos[] = {QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>"),
                                           QStringLiteral("!="), QStringLiteral("==")};
            tok_ = Tok::Punct;
            pos_ += 1;
            for (const QString& t : twos)
                if (s_.mid(start_, 2) == t) pos_ = start_ + 2;
            // A character outside the list is accepted only as the start of a pair: "!=" has moved
            // pos_ by two and passes, a lone "!" is a fault.
            if (!QStringLiteral("+-*/=<>(),.").contains(c) && pos_ == start_ + 1)
                error(QStringLiteral("neznan znak »%1«").arg(c));
        }
        tokText_ = s_.mid(start_, pos_ - start_);
    }

    // Requires a name token, so the quoted text 'and' is never taken for the operator.
    bool isWord(const char* w) const {
        return tok_ == Tok::Name && tokText_.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool isPunct(const char* p) const { return tok_ == Tok::Punct && tokText_ == QLatin1String(p); }
    void expect(const char* p) {
        if (!isPunct(p)) error(QStringLiteral("pričakovan je »%1«, ne »%2«").arg(QLatin1String(p), tokText_));
        next();
    }

    ExprPtr node(Op op) const {
        auto e = std::make_unique<Expr>();
        e->op = op;
        e->where = where_;
        return e;
    }
    ExprPtr binary(Op op, ExprPtr a, ExprPtr b) const {
        ExprPtr e = node(op);
        e->args.push_back(std::move(a));
        e->args.push_back(std::move(b));
        return e;
    }

    // Holds one level of nesting for as long as the method that declares it runs, and gives it
    // back on every way out. Needed wherever the grammar calls itself, or the recursion would have
    // no limit there.
    struct Depth {
        Depth(Parser& p)
            : p_(p) {
            if (++p_.depth_ > deepest) p_.error(QStringLiteral("izraz je pregloboko gnezden"));
        }
        ~Depth() { --p_.depth_; }
        Parser& p_;
    };

    // The loop makes chains lean left: "a or b or c" is (a or b) or c. The other binary operators
    // that repeat do the same.
    ExprPtr disjunction() {
        Depth d(*this);
        ExprPtr e = conjunction();
        while (isWord("or")) {
            next();
            e = binary(Op::Or, std::move(e), conjunction());
        }
        return e;
    }
    ExprPtr conjunction() {
        ExprPtr e = negation();
        while (isWord("and")) {
            next();
            e = binary(Op::And, std::move(e), negation());
        }
        return e;
    }
    // Binds looser than a comparison, so "not a = b" is not (a = b). Only an actual "not" uses up
    // a nesting level.
    ExprPtr negation() {
        if (!isWord("not")) return comparison();
        Depth d(*this);
        next();
        ExprPtr e = node(Op::Not);
        e->args.push_back(negation());
        return e;
    }
    // Takes at most one comparison: in "a < b < c" the second sign is left over and whole()
    // reports it. The order of the table doesn't matter, since isPunct() compares the entire
    // token.
    ExprPtr comparison() {
        ExprPtr e = sum();
        static const std::pair<const char*, Op> ops[] = {{"=", Op::Eq},  {"==", Op::Eq}, {"<>", Op::Ne},
                                                         {"!=", Op::Ne}, {"<", Op::Lt},  {"<=", Op::Le},
                                                         {">", Op::Gt},  {">=", Op::Ge}};
        for (const auto& [text, op] : ops)
            if (isPunct(text)) {
                next();
                return binary(op, std::move(e), sum());
            }
        return e;
    }
    // Left to right, which subtraction depends on: 10 - 3 - 2 is (10 - 3) - 2 = 5, not 9.
    ExprPtr sum() {
        ExprPtr e = product();
        while (isPunct("+") || isPunct("-")) {
            const Op op = isPunct("+") ? Op::Add : Op::Sub;
            next();
            e = binary(op, std::move(e), product());
        }
        return e;
    }
    ExprPtr product() {
        ExprPtr e = unary();
        while (isPunct("*") || isPunct("/")) {
            const Op op = isPunct("*") ? Op::Mul : Op::Div;
            next();
            e = binary(op, std::move(e), unary());
        }
        return e;
    }
    // Binds tighter than multiplication, so -2 * 3 is (-2) * 3. A plus sign leaves no node behind.
    ExprPtr unary() {
        if (!isPunct("-") && !isPunct("+")) return primary();
        Depth d(*this);
        const bool minus = isPunct("-");
        next();
        ExprPtr operand = unary();
        if (!minus) return operand;
        ExprPtr e = node(Op::Neg);
        e->args.push_back(std::move(operand));
        return e;
    }

    ExprPtr primary() {
        Depth d(*this);
        if (tok_ == Tok::Number) return number();
        if (tok_ == Tok::Text) {
            ExprPtr e = node(Op::Literal);
            e->literal = tokText_;
            next();
            return e;
        }
        if (isPunct("(")) {
            next();
            ExprPtr e = disjunction();
            expect(")");
            return e;
        }
        if (tok_ != Tok::Name) error(QStringLiteral("pričakovana je vrednost, ne »%1«").arg(tokText_));
        const QString name = tokText_.toLower();
        next();
        // Tested before the logical words and plain names, so any name followed by a parenthesis
        // is a call, with or without a space between.
        if (isPunct("(")) return call(name);
        if (name == QLatin1String("true") || name == QLatin1String("false")) {
            ExprPtr e = node(Op::Literal);
            e->literal = name == QLatin1String("true");
            return e;
        }
        // Whether the name is a column or a variable is not decided here. "a.b" gives relation "a"
        // and name "b"; a second dot is left over and becomes a fault.
        ExprPtr e = node(Op::Name);
        e->name = name;
        if (isPunct(".")) {
            next();
            if (tok_ != Tok::Name) error(QStringLiteral("za piko pričakujem ime stolpca"));
            e->relation = name;
            e->name = tokText_.toLower();
            next();
        }
        return e;
    }

    ExprPtr number() {
        const std::string digits = tokText_.toStdString();
        const auto v = Decimal::parse(digits);
        // The dot test refuses a second dot whatever parse makes of it; with no dot at all both
        // searches give npos and agree.
        if (!v || digits.find('.') != digits.rfind('.'))
            error(QStringLiteral("»%1« ni število").arg(tokText_));
        ExprPtr e = node(Op::Literal);
        e->literal = *v;
        e->decimals = v->scale();
        next();
        return e;
    }

    // Entered with the opening parenthesis as the current token. An empty list is allowed at this
    // point, because the count of arguments is checked only after the name is known.
    ExprPtr call(const QString& name) {
        next(); // (
        std::vector<ExprPtr> args;
        if (!isPunct(")")) {
            args.push_back(disjunction());
            while (isPunct(",")) {
                next();
                args.push_back(disjunction());
            }
        }
        expect(")");
        ExprPtr e;
        int least = 0, most = 0;
        if (name == QLatin1String("sum")) {
            e = node(Op::Sum);
            least = most = 1;
        } else if (name == QLatin1String("count")) {
            // least and most stay 0, so count() accepts no argument.
            e = node(Op::Count);
        } else {
            const Function* known = nullptr;
            for (const Function& f : functions)
                if (name == QLatin1String(f.name)) known = &f;
            if (!known) error(QStringLiteral("neznana funkcija %1()").arg(name));
            e = node(Op::Call);
            e->fn = known->fn;
            least = known->least;
            most = known->most;
        }
        if (int(args.size()) < least || int(args.size()) > most)
            error(QStringLiteral("%1() ne sprejme %2 argumentov").arg(name).arg(args.size()));
        e->name = name;
        e->args = std::move(args);
        return e;
    }

    QString s_;
    Where where_;
    // pos_ is the first character not yet read, start_ the first one of the current token.
    qsizetype pos_ = 0, start_ = 0;
    Tok tok_ = Tok::End;
    QString tokText_;
    int depth_ = 0;
};

} // namespace

// Copies the whole tree, bindings included, but not seenLayout and seenColumn: the copy finds its
// related column afresh. A field added to Expr has to be added here too.
ExprPtr clone(const Expr& e) {
    auto c = std::make_unique<Expr>();
    c->op = e.op;
    c->fn = e.fn;
    c->literal = e.literal;
    c->name = e.name;
    c->relation = e.relation;
    c->index = e.index;
    c->decimals = e.decimals;
    c->remembered = e.remembered;
    c->where = e.where;
    c->text = e.text;
    for (const auto& a : e.args)
        c->args.push_back(clone(*a));
    return c;
}

// The nesting limit doesn't catch such a chain, because sum() and its like loop instead of
// recursing: 1999 characters of 1+1+1... parse at depth 2, yet give 999 Add nodes one inside
// another.
ExprPtr parseExpr(const QString& text, const Where& where) {
    // A long chain of operators nests as deep as it is long; the evaluator recurses over it.
    if (text.size() > 2000) fail(where, QStringLiteral("izraz je daljši od 2000 znakov"));
    ExprPtr e = Parser(text, where).whole();
    e->text = text;
    return e;
}

} // namespace zop::report
