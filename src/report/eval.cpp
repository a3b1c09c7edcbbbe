/*
 * Works out the value of a bound expression for a scope, which supplies the row, variables,
 * related rows, sums and page numbers. evaluate() is the way in and adds the expression's place to
 * errors; below it eval() looks for a remembered value, computed() handles the operators and
 * call() the functions, each going back to eval() for its operands. An empty value passes through
 * arithmetic as empty but compares as the zero, blank or false of the other side. The tree must
 * have been bound first, as an unresolved name is an error here. The rest turns values into text
 * or truth and orders them.
 */
#include "report/eval.h"

#include "core/error.h"
#include "report/format.h"

namespace zop::report {

namespace {

// Names the node at fault, or says izraz when it has no name, and reports it at the node's own
// place. It does not return, so the functions that end with it need no value there.
[[noreturn]] void wrong(const Expr& e, const QString& what) {
    fail(e.where, QStringLiteral("%1: %2").arg(e.name.isEmpty() ? QStringLiteral("izraz") : e.name, what));
}

bool isEmpty(const Val& v) {
    return std::holds_alternative<std::monostate>(v);
}

// Text compares without trailing blanks, as codes are stored.
QString trimmedRight(const QString& s) {
    // Only blanks at the end are dropped; leading ones and other white space still count.
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    return s.left(n);
}

// An empty value counts as zero here. Where empty should stay empty, the caller tests for it
// before calling.
Decimal number(const Expr& e, const Val& v) {
    if (auto* d = std::get_if<Decimal>(&v)) return *d;
    if (isEmpty(v)) return Decimal();
    wrong(e, QStringLiteral("pričakovano je število"));
}

// For text built by expressions: numbers go without group separators, unlike in display(). With no
// decimals given, a number shows as many as it needs.
QString text(const Val& v, int decimals = -1) {
    if (auto* s = std::get_if<QString>(&v)) return *s;
    if (auto* d = std::get_if<Decimal>(&v))
        return formatNumber(*d, decimals < 0 ? d->normalized().scale() : decimals, false);
    return display(v, decimals);
}

int whole(const Expr& e, const Val& v) {
    const Decimal d = number(e, v);
    // The limit also keeps the cast to int below from overflowing. Exactly 1000 and -1000 still
    // pass.
    if (d.abs() > Decimal(1000)) wrong(e, QStringLiteral("število mest je zunaj meja"));
    return int(d.toInt64());
}

QDate date(const Expr& e, const Val& v) {
    if (auto* d = std::get_if<QDate>(&v)) return *d;
    if (isEmpty(v)) return {};
    wrong(e, QStringLiteral("pričakovan je datum"));
}

// -1, 0 or 1; an empty side is the other side's empty value.
int compare(const Expr& e, const Val& a, const Val& b) {
    if (isEmpty(a) && isEmpty(b)) return 0;
    // Turned round so that the cases below need to handle an empty value only on the right. Empty
    // against 5 becomes 5 against zero, which is 1, and so -1.
    if (isEmpty(a)) return -compare(e, b, a);
    auto sign = [](auto x) { return x < 0 ? -1 : x > 0 ? 1 : 0; };
    if (auto* s = std::get_if<QString>(&a)) {
        if (isEmpty(b)) return trimmedRight(*s).isEmpty() ? 0 : 1;
        // Compares by character code, not by the rules of a language as ValueOrder does.
        if (auto* t = std::get_if<QString>(&b)) return sign(trimmedRight(*s).compare(trimmedRight(*t)));
    } else if (auto* d = std::get_if<Decimal>(&a)) {
        if (isEmpty(b) || std::holds_alternative<Decimal>(b)) {
            // number() makes an empty right side zero, so an empty value equals 0.
            const auto c = *d <=> number(e, b);
            return c < 0 ? -1 : c > 0 ? 1 : 0;
        }
    } else if (auto* t = std::get_if<QDate>(&a)) {
        if (isEmpty(b) || std::holds_alternative<QDate>(b)) {
            const QDate u = date(e, b);
            // A date that is not valid comes before every valid one, and equals an empty value,
            // which date() turns into the same.
            if (t->isValid() != u.isValid()) return t->isValid() ? 1 : -1;
            return t->isValid() ? sign(u.daysTo(*t)) : 0;
        }
    } else if (auto* f = std::get_if<bool>(&a)) {
        if (isEmpty(b)) return *f ? 1 : 0;
        if (auto* g = std::get_if<bool>(&b)) return int(*f) - int(*g);
    }
    // Reached when the kinds differ, such as text against a number: nothing is converted to make
    // them fit.
    wrong(e, QStringLiteral("vrednosti različnih vrst se ne dajo primerjati"));
}

// One text operand makes a plus join both sides, even when the other is empty. The operands'
// decimals are passed on, so an amount bound with two decimals keeps them in the joined text.
Val add(const Expr& e, const Val& a, const Val& b, bool minus) {
    if (!minus && (std::holds_alternative<QString>(a) || std::holds_alternative<QString>(b)))
        return text(a, e.args[0]->decimals) + text(b, e.args[1]->decimals);
    // An empty operand makes the result empty; it does not count as zero here, though it does in
    // comparisons.
    if (isEmpty(a) || isEmpty(b)) return {};
    if (auto* d = std::get_if<QDate>(&a)) {
        if (auto* u = std::get_if<QDate>(&b)) {
            // The days run from the right date to the left one: 3 March less 1 March gives 2.
            if (minus && d->isValid() && u->isValid()) return Decimal(static_cast<long long>(u->daysTo(*d)));
            return {};
        }
        if (!d->isValid()) return {};
        // Days can be added only to a date on the left. With the number first, the date reaches
        // number() below and fails.
        const long long days = number(e, b).toInt64();
        return d->addDays(minus ? -days : days);
    }
    const Decimal x = number(e, a), y = number(e, b);
    return minus ? x - y : x + y;
}

Val call(const Expr& e, const Scope& s);
Val computed(const Expr& e, const Scope& s);

// A named value used in several columns is worked out once per row.
Val eval(const Expr& e, const Scope& s) {
    // Only copies of named values that read nothing but the row carry an index here; bindExpr
    // gives it to them.
    if (e.remembered < 0) return computed(e, s);
    // The scope must forget these values when it moves to another row, or the new row would show
    // the old one's.
    if (const Val* v = s.recalled(e.remembered)) return *v;
    Val v = computed(e, s);
    s.remember(e.remembered, v);
    return v;
}

Val computed(const Expr& e, const Scope& s) {
    switch (e.op) {
    case Op::Literal:
        return e.literal;
    case Op::Field:
        // With no row, as over an empty report, a field is empty and not an error.
        return s.row() ? toVal(s.row()->value(e.index)) : Val();
    case Op::Variable:
        return toVal(s.variable(e.index));
    case Op::Related: {
        const store::Row* r = s.related(e.index);
        if (!r) return {};
        // The column is looked up by name once and kept in the node until a row with another
        // layout comes. Evaluation thus writes to the node, so one tree must not be evaluated by
        // two threads at once.
        if (e.seenLayout != r->layout().get()) {
            e.seenColumn = r->layout()->indexOf(e.name);
            e.seenLayout = r->layout().get();
        }
        // Binding does not check the columns of related tables, so a wrong name shows only here,
        // once a related row is found.
        if (e.seenColumn < 0)
            fail(e.where, QStringLiteral("tabela %1 nima stolpca %2").arg(r->layout()->table(), e.name));
        return toVal(r->value(e.seenColumn));
    }
    case Op::Page:
        return Decimal(s.page());
    case Op::Pages:
        return Decimal(s.pages());
    case Op::Today:
        return s.today();
    case Op::Title:
        return s.title();
    case Op::Neg: {
        const Val v = eval(*e.args[0], s);
        return isEmpty(v) ? v : Val(-number(e, v));
    }
    case Op::Not:
        return !truth(eval(*e.args[0], s));
    case Op::Add:
    case Op::Sub:
        return add(e, eval(*e.args[0], s), eval(*e.args[1], s), e.op == Op::Sub);
    case Op::Mul:
    case Op::Div: {
        const Val a = eval(*e.args[0], s), b = eval(*e.args[1], s);
        if (isEmpty(a) || isEmpty(b)) return {};
        const Decimal x = number(e, a), y = number(e, b);
        if (e.op == Op::Mul) return x * y;
        if (y.isZero()) return {}; // prints as an empty cell
        return x / y;
    }
    case Op::Eq:
        return compare(e, eval(*e.args[0], s), eval(*e.args[1], s)) == 0;
    case Op::Ne:
        return compare(e, eval(*e.args[0], s), eval(*e.args[1], s)) != 0;
    case Op::Lt:
        return compare(e, eval(*e.args[0], s), eval(*e.args[1], s)) < 0;
    case Op::Le:
        return compare(e, eval(*e.args[0], s), eval(*e.args[1], s)) <= 0;
    case Op::Gt:
        return compare(e, eval(*e.args[0], s), eval(*e.args[1], s)) > 0;
    case Op::Ge:
        return compare(e, eval(*e.args[0], s), eval(*e.args[1], s)) >= 0;
    case Op::And:
        // The right side is not evaluated when the left settles the answer, so a condition on the
        // left can guard one that would fail. Or works the same way.
        return truth(eval(*e.args[0], s)) && truth(eval(*e.args[1], s));
    case Op::Or:
        return truth(eval(*e.args[0], s)) || truth(eval(*e.args[1], s));
    case Op::Call:
        return call(e, s);
    case Op::Sum:
    case Op::Count:
        // The index is the slot given in binding; the sum has been gathered elsewhere by now.
        return s.aggregate(e.index);
    case Op::Name:
        break;
    }
    // Reached only by a name left unbound.
    wrong(e, QStringLiteral("ime ni razrešeno"));
}

QString padded(const QString& t, int n, int where) { // where: 0 left, 1 right, 2 centre
    // Padding goes by characters, not by the length of the string. A text already long enough
    // comes back whole, not cut.
    const int missing = n - int(store::characterCount(t));
    if (missing <= 0) return t;
    // An odd blank goes to the right when centring: 7 characters in 10 leave 3, so 1 before and 2
    // after.
    const int before = where == 1 ? missing : where == 2 ? missing / 2 : 0;
    return QString(before, QLatin1Char(' ')) + t + QString(missing - before, QLatin1Char(' '));
}

Val call(const Expr& e, const Scope& s) {
    // Arguments are worked out when asked for, not ahead of the call, so if() evaluates just the
    // branch it takes, and a fault in the other does not show.
    auto arg = [&](int i) { return eval(*e.args[size_t(i)], s); };
    // `otherwise` stands in when the optional argument was not written.
    auto places = [&](int i, int otherwise) { return int(e.args.size()) > i ? whole(e, arg(i)) : otherwise; };
    switch (e.fn) {
    case Fn::If:
        return truth(arg(0)) ? arg(1) : arg(2);
    case Fn::Round:
    case Fn::Trunc:
    case Fn::Abs:
    case Fn::Int: {
        const Val v = arg(0);
        if (isEmpty(v)) return v;
        const Decimal d = number(e, v);
        if (e.fn == Fn::Abs) return d.abs();
        if (e.fn == Fn::Round) return d.rounded(places(1, 0));
        // int() is trunc() to no decimals.
        return d.truncated(e.fn == Fn::Int ? 0 : places(1, 0));
    }
    case Fn::Num: {
        const Val v = arg(0);
        if (isEmpty(v)) return QString();
        const Decimal d = number(e, v);
        // Without a second argument the decimals found in binding are used, and failing those the
        // number's own. Group separators are put in even for whole numbers.
        const int p = places(1, e.args[0]->decimals >= 0 ? e.args[0]->decimals : d.normalized().scale());
        return formatNumber(d, p, true);
    }
    case Fn::Str: {
        const Val v = arg(0);
        // The second argument matters for numbers only; for other kinds it is not even evaluated.
        if (e.args.size() > 1 && std::holds_alternative<Decimal>(v))
            return formatNumber(std::get<Decimal>(v), places(1, 0), false);
        return text(v, e.args[0]->decimals);
    }
    case Fn::Date: {
        const QDate d = date(e, arg(0));
        return e.args.size() > 1 ? formatDateAs(d, text(arg(1))) : formatDate(d);
    }
    case Fn::Year:
    case Fn::Month:
    case Fn::Day: {
        const QDate d = date(e, arg(0));
        // Without a valid date the part is empty, not zero.
        if (!d.isValid()) return {};
        return Decimal(e.fn == Fn::Year ? d.year() : e.fn == Fn::Month ? d.month() : d.day());
    }
    case Fn::Pad:
    case Fn::Lpad:
    case Fn::Cpad:
        return padded(text(arg(0), e.args[0]->decimals), places(1, 0),
                      e.fn == Fn::Pad    ? 0
                      : e.fn == Fn::Lpad ? 1
                                         : 2);
    case Fn::Trim:
        return text(arg(0), e.args[0]->decimals).trimmed();
    case Fn::Ltrim: {
        const QString t = text(arg(0), e.args[0]->decimals);
        qsizetype i = 0;
        while (i < t.size() && t[i].isSpace())
            ++i;
        return t.mid(i);
    }
    case Fn::Rtrim:
        return trimmedRight(text(arg(0), e.args[0]->decimals));
    case Fn::Upper:
        return text(arg(0), e.args[0]->decimals).toUpper();
    case Fn::Lower:
        return text(arg(0), e.args[0]->decimals).toLower();
    case Fn::Left:
        // A negative count would make QString::left return the whole text, so it is raised to 0
        // and gives none.
        return text(arg(0), e.args[0]->decimals).left(std::max(0, places(1, 0)));
    case Fn::Right:
        return text(arg(0), e.args[0]->decimals).right(std::max(0, places(1, 0)));
    case Fn::Substr: {
        const QString t = text(arg(0), e.args[0]->decimals);
        // Positions count from 1, and a start below that is taken as 1. substr("abcdef", 2, 3)
        // starts at index 1 and gives "bcd".
        const int from = std::max(1, places(1, 1)) - 1;
        return e.args.size() > 2 ? t.mid(from, std::max(0, places(2, 0))) : t.mid(from);
    }
    case Fn::Len:
        return Decimal(store::characterCount(text(arg(0), e.args[0]->decimals)));
    // Blank text, zero, false, an invalid date and a missing value all count as empty.
    case Fn::Empty: {
        const Val v = arg(0);
        if (auto* t = std::get_if<QString>(&v)) return t->trimmed().isEmpty();
        return !truth(v);
    }
    }
    wrong(e, QStringLiteral("neznana funkcija"));
}

} // namespace

// The cases follow the order of the kinds in store::Value; change that order and std::get throws
// here. The result is never the empty kind: a blank text stays text.
Val toVal(const store::Value& v) {
    switch (v.index()) {
    case 0:
        return std::get<QString>(v);
    case 1:
        return std::get<Decimal>(v);
    case 2:
        return std::get<QDate>(v);
    default:
        return std::get<bool>(v);
    }
}

// Text is true when it has more than white space, so the text "0" is true while the number 0 is
// false.
bool truth(const Val& v) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* d = std::get_if<Decimal>(&v)) return !d->isZero();
    if (auto* s = std::get_if<QString>(&v)) return !s->trimmed().isEmpty();
    if (auto* t = std::get_if<QDate>(&v)) return t->isValid();
    return false;
}

QString display(const Val& v, int decimals) {
    if (auto* s = std::get_if<QString>(&v)) return *s;
    if (auto* d = std::get_if<Decimal>(&v)) {
        const int p = decimals >= 0 ? decimals : d->normalized().scale();
        // Group separators come only with decimals: with two decimals 1234 gets them, with none it
        // does not.
        return formatNumber(*d, p, p > 0);
    }
    if (auto* t = std::get_if<QDate>(&v)) return formatDate(*t);
    if (auto* b = std::get_if<bool>(&v)) return *b ? QStringLiteral("Da") : QStringLiteral("Ne");
    return {};
}

// Also called from within an evaluation, when a related row's key is worked out, so an error may
// pass through here more than once.
Val evaluate(const Expr& e, const Scope& scope) {
    try {
        return eval(e, scope);
    } catch (const Error& err) {
        // These go on unchanged; an error of another code gets the place and text of the
        // expression, which it would otherwise lack.
        if (err.code() == ErrorCode::FileFormat) throw;
        fail(e.where, QStringLiteral("v izrazu »%1«: %2").arg(e.text, err.message()));
    }
}

// Names sort by Slovenian rules whatever the system's language, so č stands after c and not after
// z.
ValueOrder::ValueOrder()
    : names_(QLocale(QLocale::Slovenian, QLocale::Slovenia)) {}

bool ValueOrder::operator()(const Val& a, const Val& b) const {
    // Values of different kinds are ordered by kind and not refused as in compare(), because a
    // sort or an ordered container needs an answer for every pair.
    if (a.index() != b.index()) return a.index() < b.index();
    if (auto* s = std::get_if<QString>(&a)) return names_.compare(*s, std::get<QString>(b)) < 0;
    if (auto* d = std::get_if<Decimal>(&a)) return *d < std::get<Decimal>(b);
    if (auto* t = std::get_if<QDate>(&a)) return *t < std::get<QDate>(b);
    // False comes before true; two equal values give false both ways, as a strict order must.
    if (auto* f = std::get_if<bool>(&a)) return !*f && std::get<bool>(b);
    return false;
}

} // namespace zop::report
