// Binding a layout to one run: names become columns, variables or related fields; aggregates get
// their slots; columns take their widths and decimals from what they show.
#include "core/error.h"
#include "report/format.h"
#include "report/kinds.h"
#include "report/scope.h"

#include <algorithm>
#include <set>

namespace zop::report {

namespace {

// The same computation over the same row: so its value, once worked out, serves both.
bool same(const Expr& a, const Expr& b) {
    // The place and the source text of the two nodes are not compared, so one computation written
    // at two spots still matches. Both trees must be bound already: index then names the column or
    // variable, and decimals are settled.
    if (a.op != b.op || a.fn != b.fn || a.index != b.index || a.decimals != b.decimals ||
        a.args.size() != b.args.size() || !(a.literal == b.literal) || a.name != b.name ||
        a.relation != b.relation)
        return false;
    for (size_t i = 0; i < a.args.size(); ++i)
        if (!same(*a.args[i], *b.args[i])) return false;
    return true;
}

// Its value stays the same while the step of one row lasts: no sum grows, no page turns under it.
bool readsOnlyTheRow(Expr& e) {
    // Meant for a bound tree: a name still unresolved counts as not reading the row. Related
    // fields are turned away too; their rows have a cache of their own in Run::related_.
    bool only = true;
    walk(e, [&](Expr& x) {
        only = only && x.op != Op::Sum && x.op != Op::Count && x.op != Op::Page && x.op != Op::Pages &&
               x.op != Op::Related && x.op != Op::Name;
    });
    return only;
}

} // namespace

// Keeps one row per relation, the one fetched for the key seen last, so a run of rows with the
// same key asks the source once. The key is worked out first and may itself fetch through other
// relations; bind() has refused rings, so that work cannot come back to this same slot.
const store::Row* Run::RowScope::related(int relation) const {
    const Relation& rel = run_.def_->related[size_t(relation)];
    Cached& c = run_.related_[size_t(relation)];
    // A relation without a key compares as an empty value on each call, so it is fetched at the
    // first use and kept from then on.
    const Val key = rel.key ? evaluate(*rel.key, *this) : Val();
    if (!c.valid || c.key != key) {
        // Set before the fetch and whatever it brings, so a key without a row is remembered as a
        // miss and not asked for again.
        c.valid = true;
        c.key = key;
        c.row.reset();
        if (run_.input_.related) {
            // An empty key goes to the source as empty text, since the four tests below leave k
            // untouched for it.
            store::Value k = QString();
            if (auto* s = std::get_if<QString>(&key)) k = *s;
            if (auto* d = std::get_if<Decimal>(&key)) k = *d;
            if (auto* t = std::get_if<QDate>(&key)) k = *t;
            if (auto* b = std::get_if<bool>(&key)) k = *b;
            c.row = run_.input_.related(rel.name, k);
        }
    }
    // The pointer leads into the cache, so it holds only until this relation is read with another
    // key.
    return c.row ? &*c.row : nullptr;
}

// Rewrites the tree in place. A name ends as a field, variable, related field or built-in with its
// index; a named value is replaced by a copy of its expression; sum() and count() get their slot.
// `aggregates` says whether sums may stand here at all. A name that fits nothing fails at its own
// place in the layout.
void Run::bindExpr(Expr& root, bool aggregates) {
    // Children first, so that a node's decimals follow from its operands.
    int depth = 0;
    std::function<void(Expr&, bool)> visit = [&](Expr& e, bool insideSum) {
        // Named values are looked up before columns and variables, so one of the same name hides
        // them. A name with a relation before it skips this step.
        if (e.op == Op::Name && e.relation.isEmpty()) {
            const auto& values = def_->values;
            const auto v =
                std::find_if(values.begin(), values.end(), [&](const auto& p) { return p.first == e.name; });
            if (v != values.end()) {
                // Counts substitutions nested in one another, not how many there are: it goes down
                // again once a value is bound. With a = a + 1 each copy brings in a again, and the
                // 33rd level fails instead of recursing without end.
                if (++depth > 32)
                    fail(e.where, QStringLiteral("vrednost »%1« se sklicuje sama nase").arg(e.name));
                // Each use gets its own copy, because binding changes the nodes: the same value
                // may stand once inside a sum and once outside. The copy takes the text of the
                // place that uses it, which is what error messages quote.
                ExprPtr c = clone(*v->second);
                c->text = e.text;
                e = std::move(*c);
                // The same node is visited again, as the value may be nothing but another name.
                // insideSum goes along, so a sum() hidden in a named value is still refused within
                // a sum.
                visit(e, insideSum);
                // Asked after binding, when the names have become fields or variables. The index
                // is the value's place in the definition, so all uses of one value share one
                // remembered result for the row.
                if (readsOnlyTheRow(e)) {
                    e.remembered = int(v - values.begin());
                    remembered_.resize(values.size());
                }
                --depth;
                return;
            }
        }
        // Sums are in place only where rows have been gathered; elsewhere, or one within another,
        // they are refused here and not at printing.
        if ((e.op == Op::Sum || e.op == Op::Count) && (!aggregates || insideSum))
            fail(e.where, QStringLiteral("sum() in count() sta le v nogah skupin, v povzetku in v "
                                         "vrsticah s seštevki, ne ena v drugi"));
        for (auto& a : e.args)
            visit(*a, insideSum || e.op == Op::Sum);
        if (e.op == Op::Sum || e.op == Op::Count) {
            // The argument is bound by now, as same() needs. slotOf keeps the bare pointer to it,
            // so this node must not be replaced or freed while the slots are in use.
            e.index = slotOf(e.op == Op::Sum ? e.args[0].get() : nullptr, -1);
        } else if (e.op == Op::Name) {
            if (e.relation.isEmpty()) {
                // A column comes before a variable, and a variable before page, pages, today and
                // title. A variable hidden by a column can still be reached with the prefix m.
                const int col = layout_ ? layout_->indexOf(e.name) : -1;
                const auto var = std::find(variableNames_.begin(), variableNames_.end(), e.name);
                if (col >= 0) {
                    e.op = Op::Field;
                    e.index = col;
                    const store::Column& c = layout_->column(col);
                    // Other kinds of column leave the decimals as they were.
                    if (c.kind == Kind::Numeric) e.decimals = c.decimals;
                } else if (var != variableNames_.end()) {
                    e.op = Op::Variable;
                    e.index = int(var - variableNames_.begin());
                    // The decimals come from the value the variable has now, at binding.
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
                    // The index -1 marks a field without a column; planColumns and planReading
                    // test for it before they touch the layout.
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

// One slot for each distinct sum: a column's total, its footer's sum() and the summary's share it.
int Run::slotOf(const Expr* arg, int column) {
    for (size_t slot = 0; slot < sumArgs_.size(); ++slot) {
        const Expr* other = sumArgs_[slot];
        if ((arg == nullptr) != (other == nullptr) || (arg && !same(*arg, *other))) continue;
        // An expression may have taken the slot first. If a footer's sum(amount) made it with -1
        // and column 3 then totals the same amount, the slot now points to column 3; a column
        // already set stays.
        if (column >= 0 && slotColumn_[slot] < 0) slotColumn_[slot] = column;
        return int(slot);
    }
    sumArgs_.push_back(arg);
    slotColumn_.push_back(column);
    return int(sumArgs_.size()) - 1;
}

// `level` is kept for the lines with each: bind() passes 0 for the summary and 1 for the footer of
// the first group.
void Run::bindBand(Band& b, bool aggregates, int level) {
    if (b.when) bindExpr(*b.when, aggregates);
    for (Line& l : b.lines) {
        const bool sums = aggregates || l.kind == Line::Kind::Totals;
        // Totals read outside a footer or the summary: every level must stand summed at every row.
        if (!aggregates && l.kind == Line::Kind::Totals) rollUp_ = false;
        for (Template* t : {&l.left, &l.center, &l.right})
            for (Template::Part& p : t->parts)
                if (p.expr) bindExpr(*p.expr, sums);
        if (l.when) bindExpr(*l.when, sums);
        if (l.code) bindExpr(*l.code, sums);
        for (Cell& c : l.cells)
            bindExpr(*c.value, sums);
        if (l.each) {
            if (!aggregates)
                fail(l.where, QStringLiteral("each je le v nogah skupin in v povzetku, kjer so seštevki"));
            // The key is read from a single row to tell which value's sums that row goes to, so it
            // may not hold a sum itself.
            bindExpr(*l.each, false);
            l.breakdown = eachCount();
            // The two lists grow together, one entry for each such line. The key is kept as a
            // pointer into the line, so the band's lines must stay where they are after this.
            eachKeys_.push_back(l.each.get());
            eachLevel_.push_back(level);
        }
    }
}

// The order matters. Variables come first, as every name is looked up among them; the columns are
// planned after their values are bound, since widths and decimals follow from them; planReading
// comes last because it asks which columns are quiet.
void Run::bind() {
    for (const auto& [name, value] : input_.variables) {
        // Names are stored in lower case and compared exactly, so the expressions must hold them
        // in lower case as well.
        variableNames_.push_back(name.toLower());
        variables_.push_back(value);
    }
    Definition& d = *def_;
    // Sized once, before anything is evaluated: RowScope::related holds a reference into it while
    // it works out a key.
    related_.resize(d.related.size());
    // A relation's key may read another relation; a ring of them has no end.
    for (Relation& r : d.related)
        if (r.key) bindExpr(*r.key, false);
    for (size_t i = 0; i < d.related.size(); ++i) {
        // The path holds the relations between the start and the present one. If a's key reads b
        // and b's key reads a, it goes {a}, {a, b}, then meets a and fails. Each step is taken off
        // again on the way back, so two branches that read the same relation are no ring.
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
    for (size_t i = 0; i < d.groups.size(); ++i) {
        Group& g = d.groups[i];
        bindExpr(*g.by, false);
        bindBand(g.header, false);
        // Only the footer may hold sums; at the header the group's rows are still to come.
        bindBand(g.footer, true, int(i) + 1);
    }
    for (Column& c : d.columns) {
        bindExpr(*c.value, false);
        if (c.when) bindExpr(*c.when, false);
    }
    bindBand(d.letterhead, false);
    bindBand(d.heading, false);
    bindBand(d.pageHeader, false);
    bindBand(d.detail, false);
    bindBand(d.summary, true, 0);
    bindBand(d.pageFooter, false);
    bindBand(d.empty, false);
    planColumns();
    planReading();
}

// Collects the table columns read by the bands, group keys, relation keys and the report columns
// that are not quiet. The filter and the sort keys are left out, and so are quiet columns, which
// detail() skips while it only measures.
void Run::planReading() {
    std::set<int> fields;
    auto note = [&](Expr* e) {
        if (e)
            walk(*e, [&](Expr& x) {
                if (x.op == Op::Field && x.index >= 0) fields.insert(x.index);
            });
    };
    auto band = [&](Band& b) {
        note(b.when.get());
        for (Line& l : b.lines) {
            for (Template* t : {&l.left, &l.center, &l.right})
                for (Template::Part& p : t->parts)
                    note(p.expr.get());
            note(l.when.get());
            note(l.each.get());
            note(l.code.get());
            for (Cell& c : l.cells)
                note(c.value.get());
        }
    };
    Definition& d = *def_;
    for (Relation& r : d.related)
        note(r.key.get());
    for (Group& g : d.groups) {
        note(g.by.get());
        band(g.header);
        band(g.footer);
    }
    for (size_t i = 0; i < d.columns.size(); ++i)
        if (!columns_[i].quiet) {
            note(d.columns[i].value.get());
            note(d.columns[i].when.get());
        }
    for (Band* b : {&d.letterhead, &d.heading, &d.pageHeader, &d.detail, &d.summary, &d.pageFooter, &d.empty})
        band(*b);
    // The set gives the indexes in ascending order, each once.
    cutColumns_.assign(fields.begin(), fields.end());
}

// Makes one plan for each column, at the same index as in the definition; the cell code relies on
// that match.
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
        // A total or running sum makes the column a number whatever its expression looks like. For
        // an unknown kind, decimals given in the layout decide.
        p.numeric =
            sort == Sort::Number || c.total || c.running >= 0 || (sort == Sort::Unknown && c.decimals >= 0);
        // An undecided column is settled by cellRow at its first value that is not empty.
        p.decided = sort != Sort::Unknown || p.numeric;
        // The layout's own decimals win over those found in binding. A number with neither shows
        // whole; an undecided column keeps -1, and each number then shows its own decimals.
        p.decimals = c.decimals >= 0 ? c.decimals : v.decimals;
        if (p.numeric && p.decimals < 0) p.decimals = 0;
        p.separators = c.separators.value_or(p.decimals > 0);
        // The layout's width wins, then the table column's. A number with 2 decimals gets max(10,
        // 8) = 10 characters, one with 6 gets 12. Dates are measured on a sample with a two-digit
        // day and month, and 2 is the length of Da and Ne.
        p.width = c.width > 0             ? c.width
                  : width > 0             ? width
                  : sort == Sort::Date    ? int(formatDate(QDate(2000, 12, 28)).size())
                  : sort == Sort::Logical ? 2
                  : p.numeric             ? std::max(10, p.decimals + 6)
                                          : 20;
        p.align = c.align.value_or(p.numeric ? Align::Right : Align::Left);
        p.wrap = c.wrap || (v.op == Op::Field && v.index >= 0 && layout_->column(v.index).kind == Kind::Memo);
        p.zeros = c.zeros;
        // Such a cell takes one line and widens nothing, so the measuring pass can do without its
        // value. Numbers are not quiet, because their lengths are measured in that pass.
        p.quiet = sort == Sort::Text && !p.numeric && !p.wrap && c.running < 0 && !c.total &&
                  safe(v, layout_.get(), variables_);
        // The plan is added at the end of the loop, so columns_.size() is still this column's own
        // index.
        if (c.total) p.slot = slotOf(c.value.get(), int(columns_.size()));
        // Running sums are numbered among themselves; the number is the index into the state's
        // running list.
        if (c.running >= 0) p.running = runningCount++;
        columns_.push_back(p);
    }
    // A sum in a footer of what a totalled column shows takes the column's value of the row.
    for (size_t slot = 0; slot < sumArgs_.size(); ++slot)
        for (size_t i = 0; i < columns_.size() && slotColumn_[slot] < 0 && sumArgs_[slot]; ++i)
            if ((columns_[i].slot >= 0 || columns_[i].running >= 0) &&
                same(*def_->columns[i].value, *sumArgs_[slot]))
                slotColumn_[slot] = int(i);
    // The layout must fit its page as it is written; numbers may later widen their columns.
    int total = 0;
    // Each width is counted with a gap of one, also the last, so the room gets one more too. On 80
    // characters, columns of 40 and 39 give 41 + 40 = 81 against 81 and fit; the message takes the
    // one off both.
    for (const ColumnPlan& p : columns_)
        total += p.width + 1;
    const double room = contentWidth();
    // The small addition keeps a quotient such as 79.9999999999 from being cut to 79.
    const int chars = int(room / metrics_->charWidth() + 1e-9) + 1;
    // Away from paper the check is made only when the layout sets a text width.
    if (!columns_.empty() && total > chars && (medium_ == Medium::Paper || def_->page.textWidth > 0))
        fail(
            def_->columnsAt,
            QStringLiteral("stolpci so široki %1 znakov, na stran jih gre %2").arg(total - 1).arg(chars - 1));
}

} // namespace zop::report
