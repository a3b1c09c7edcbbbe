// Binding a layout to one run: names become columns, variables or related fields; aggregates get
// their slots; columns take their widths and decimals from what they show.
#include "core/error.h"
#include "report/format.h"
#include "report/scope.h"

#include <QCollator>
#include <algorithm>

namespace zop::report {

namespace {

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

// What an expression gives, as far as it can be told before it runs; Unknown for a related row's field.
enum class Sort { Unknown, Text, Number, Date, Logical };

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
        const store::Value& v = vars[size_t(e.index)];
        return v.index() == 0   ? Sort::Text
               : v.index() == 1 ? Sort::Number
               : v.index() == 2 ? Sort::Date
                                : Sort::Logical;
    }
    case Op::Add: {
        const Sort a = sortOf(*e.args[0], layout, vars), b = sortOf(*e.args[1], layout, vars);
        if (a == Sort::Text || b == Sort::Text) return Sort::Text;
        if (a == Sort::Date || b == Sort::Date) return Sort::Date;
        return a == Sort::Unknown || b == Sort::Unknown ? Sort::Unknown : Sort::Number;
    }
    case Op::Sub: {
        const Sort a = sortOf(*e.args[0], layout, vars), b = sortOf(*e.args[1], layout, vars);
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
        return Sort::Logical;
    }
}

// Whether evaluating can never fail: only fields and values put together as text.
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

} // namespace

const store::Row* Run::RowScope::related(int relation) const {
    const Relation& rel = run_.def_->related[size_t(relation)];
    Cached& c = run_.related_[size_t(relation)];
    const Val key = rel.key ? evaluate(*rel.key, *this) : Val();
    if (!c.valid || c.key != key) {
        c.valid = true;
        c.key = key;
        c.row.reset();
        if (run_.input_.related) {
            store::Value k = QString();
            if (auto* s = std::get_if<QString>(&key)) k = *s;
            if (auto* d = std::get_if<Decimal>(&key)) k = *d;
            if (auto* t = std::get_if<QDate>(&key)) k = *t;
            if (auto* b = std::get_if<bool>(&key)) k = *b;
            c.row = run_.input_.related(rel.name, k);
        }
    }
    return c.row ? &*c.row : nullptr;
}

void Run::bindExpr(Expr& root, bool aggregates) {
    // Children first, so that a node's decimals follow from its operands.
    int depth = 0;
    std::function<void(Expr&, bool)> visit = [&](Expr& e, bool insideSum) {
        if (e.op == Op::Name && e.relation.isEmpty()) {
            const auto& values = def_->values;
            const auto v =
                std::find_if(values.begin(), values.end(), [&](const auto& p) { return p.first == e.name; });
            if (v != values.end()) {
                if (++depth > 32)
                    fail(e.where, QStringLiteral("vrednost »%1« se sklicuje sama nase").arg(e.name));
                ExprPtr c = clone(*v->second);
                c->text = e.text;
                e = std::move(*c);
                visit(e, insideSum);
                --depth;
                return;
            }
        }
        if ((e.op == Op::Sum || e.op == Op::Count) && (!aggregates || insideSum))
            fail(e.where, QStringLiteral("sum() in count() sta le v nogah skupin, v povzetku in v "
                                         "vrsticah s seštevki, ne ena v drugi"));
        for (auto& a : e.args)
            visit(*a, insideSum || e.op == Op::Sum);
        if (e.op == Op::Sum || e.op == Op::Count) {
            e.index = int(sumArgs_.size());
            sumArgs_.push_back(e.op == Op::Sum ? e.args[0].get() : nullptr);
            slotColumn_.push_back(-1);
        } else if (e.op == Op::Name) {
            if (e.relation.isEmpty()) {
                const int col = layout_ ? layout_->indexOf(e.name) : -1;
                const auto var = std::find(variableNames_.begin(), variableNames_.end(), e.name);
                if (col >= 0) {
                    e.op = Op::Field;
                    e.index = col;
                    const store::Column& c = layout_->column(col);
                    if (c.kind == Kind::Numeric) e.decimals = c.decimals;
                } else if (var != variableNames_.end()) {
                    e.op = Op::Variable;
                    e.index = int(var - variableNames_.begin());
                    if (auto* d = std::get_if<Decimal>(&variables_[size_t(e.index)])) e.decimals = d->scale();
                } else if (e.name == QLatin1String("page")) {
                    e.op = Op::Page;
                } else if (e.name == QLatin1String("pages")) {
                    e.op = Op::Pages;
                } else if (e.name == QLatin1String("today")) {
                    e.op = Op::Today;
                } else if (e.name == QLatin1String("title")) {
                    e.op = Op::Title;
                } else if (!layout_) {
                    e.op = Op::Field; // no rows and no columns known: an empty value
                    e.index = -1;
                } else {
                    fail(e.where, QStringLiteral("neznan stolpec ali spremenljivka »%1« (tabela %2)")
                                      .arg(e.name, layout_->table()));
                }
            } else if (e.relation == QLatin1String("m")) {
                const auto var = std::find(variableNames_.begin(), variableNames_.end(), e.name);
                if (var == variableNames_.end())
                    fail(e.where, QStringLiteral("neznana spremenljivka »%1«").arg(e.name));
                e.op = Op::Variable;
                e.index = int(var - variableNames_.begin());
            } else {
                const auto& rels = def_->related;
                const auto it = std::find_if(rels.begin(), rels.end(),
                                             [&](const Relation& r) { return r.name == e.relation; });
                if (it == rels.end())
                    fail(e.where, QStringLiteral("neznana povezava »%1«; povezave se naštejejo v related")
                                      .arg(e.relation));
                e.op = Op::Related;
                e.index = int(it - rels.begin());
            }
        }
        e.decimals = hint(e);
    };
    visit(root, false);
}

void Run::bindBand(Band& b, bool aggregates) {
    if (b.when) bindExpr(*b.when, aggregates);
    for (Line& l : b.lines) {
        const bool sums = aggregates || l.kind == Line::Kind::Totals;
        for (Template* t : {&l.left, &l.center, &l.right})
            for (Template::Part& p : t->parts)
                if (p.expr) bindExpr(*p.expr, sums);
        if (l.when) bindExpr(*l.when, sums);
        if (l.code) bindExpr(*l.code, sums);
        for (Cell& c : l.cells)
            bindExpr(*c.value, sums);
    }
}

void Run::bind() {
    for (const auto& [name, value] : input_.variables) {
        variableNames_.push_back(name.toLower());
        variables_.push_back(value);
    }
    Definition& d = *def_;
    related_.resize(d.related.size());
    // A relation's key may read another relation; a ring of them has no end.
    for (Relation& r : d.related)
        if (r.key) bindExpr(*r.key, false);
    for (size_t i = 0; i < d.related.size(); ++i) {
        std::vector<size_t> path{i};
        std::function<void(size_t)> follow = [&](size_t at) {
            if (!d.related[at].key) return;
            walk(*d.related[at].key, [&](Expr& e) {
                if (e.op != Op::Related) return;
                if (std::find(path.begin(), path.end(), size_t(e.index)) != path.end())
                    fail(e.where,
                         QStringLiteral("povezava »%1« se sklicuje sama nase").arg(d.related[i].name));
                path.push_back(size_t(e.index));
                follow(size_t(e.index));
                path.pop_back();
            });
        };
        follow(i);
    }
    if (d.filter) bindExpr(*d.filter, false);
    for (OrderKey& o : d.order)
        bindExpr(*o.key, false);
    for (Group& g : d.groups) {
        bindExpr(*g.by, false);
        bindBand(g.header, false);
        bindBand(g.footer, true);
    }
    for (Column& c : d.columns) {
        bindExpr(*c.value, false);
        if (c.when) bindExpr(*c.when, false);
    }
    bindBand(d.letterhead, false);
    bindBand(d.heading, false);
    bindBand(d.pageHeader, false);
    bindBand(d.detail, false);
    bindBand(d.summary, true);
    bindBand(d.pageFooter, false);
    bindBand(d.empty, false);
    planColumns();
}

void Run::planColumns() {
    int runningCount = 0;
    for (const Column& c : def_->columns) {
        ColumnPlan p;
        const Expr& v = *c.value;
        const Sort sort = sortOf(v, layout_.get(), variables_);
        int width = 0;
        if (v.op == Op::Field && v.index >= 0) {
            const store::Column& col = layout_->column(v.index);
            width = col.kind == Kind::Char ? col.width : col.kind == Kind::Memo ? 40 : 0;
        }
        p.numeric =
            sort == Sort::Number || c.total || c.running >= 0 || (sort == Sort::Unknown && c.decimals >= 0);
        p.decided = sort != Sort::Unknown || p.numeric;
        p.decimals = c.decimals >= 0 ? c.decimals : v.decimals;
        if (p.numeric && p.decimals < 0) p.decimals = 0;
        p.separators = c.separators.value_or(p.decimals > 0);
        p.width = c.width > 0             ? c.width
                  : width > 0             ? width
                  : sort == Sort::Date    ? int(formatDate(QDate(2000, 12, 28)).size())
                  : sort == Sort::Logical ? 2
                  : p.numeric             ? std::max(10, p.decimals + 6)
                                          : 20;
        p.align = c.align.value_or(p.numeric ? Align::Right : Align::Left);
        p.wrap = c.wrap || (v.op == Op::Field && v.index >= 0 && layout_->column(v.index).kind == Kind::Memo);
        p.zeros = c.zeros;
        p.quiet = sort == Sort::Text && !p.numeric && !p.wrap && c.running < 0 && !c.total &&
                  safe(v, layout_.get(), variables_);
        if (c.total) {
            p.slot = int(sumArgs_.size());
            sumArgs_.push_back(c.value.get());
            slotColumn_.push_back(int(columns_.size()));
        }
        if (c.running >= 0) p.running = runningCount++;
        columns_.push_back(p);
    }
    // The layout must fit its page as it is written; numbers may later widen their columns.
    int total = 0;
    for (const ColumnPlan& p : columns_)
        total += p.width + 1;
    const double room = contentWidth();
    const int chars = int(room / metrics_->charWidth() + 1e-9) + 1;
    if (!columns_.empty() && total > chars && (medium_ == Medium::Paper || def_->page.textWidth > 0))
        fail(
            def_->columnsAt,
            QStringLiteral("stolpci so široki %1 znakov, na stran jih gre %2").arg(total - 1).arg(chars - 1));
}

void Run::select() {
    const Source* src = input_.rows;
    const std::int64_t n = src ? src->size() : 0;
    if (!def_->filter && def_->order.empty()) {
        rows_ = n;
        return;
    }
    identity_ = false;
    for (std::int64_t i = 0; i < n; ++i) {
        const store::Row& r = src->at(i);
        if (def_->filter && !truth(evaluate(*def_->filter, RowScope(*this, nullptr, &r)))) continue;
        order_.push_back(i);
    }
    rows_ = std::int64_t(order_.size());
    if (def_->order.empty()) return;
    const size_t keys = def_->order.size();
    std::vector<Val> values(order_.size() * keys);
    for (size_t i = 0; i < order_.size(); ++i) {
        const store::Row& r = src->at(order_[i]);
        for (size_t j = 0; j < keys; ++j)
            values[i * keys + j] = evaluate(*def_->order[j].key, RowScope(*this, nullptr, &r));
    }
    QCollator names(QLocale(QLocale::Slovenian, QLocale::Slovenia));
    auto less = [&](const Val& a, const Val& b) {
        if (a.index() != b.index()) return a.index() < b.index();
        if (auto* s = std::get_if<QString>(&a)) return names.compare(*s, std::get<QString>(b)) < 0;
        if (auto* d = std::get_if<Decimal>(&a)) return *d < std::get<Decimal>(b);
        if (auto* t = std::get_if<QDate>(&a)) return *t < std::get<QDate>(b);
        if (auto* f = std::get_if<bool>(&a)) return !*f && std::get<bool>(b);
        return false;
    };
    std::vector<std::int64_t> at(order_.size());
    for (size_t i = 0; i < at.size(); ++i)
        at[i] = std::int64_t(i);
    std::stable_sort(at.begin(), at.end(), [&](std::int64_t x, std::int64_t y) {
        for (size_t j = 0; j < keys; ++j) {
            const Val& a = values[size_t(x) * keys + j];
            const Val& b = values[size_t(y) * keys + j];
            if (less(a, b)) return !def_->order[j].descending;
            if (less(b, a)) return def_->order[j].descending;
        }
        return false;
    });
    std::vector<std::int64_t> sorted(at.size());
    for (size_t i = 0; i < at.size(); ++i)
        sorted[i] = order_[size_t(at[i])];
    order_ = std::move(sorted);
}

} // namespace zop::report
