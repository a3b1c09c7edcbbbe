// The walk over the rows: each step yields one block of lines (perhaps none), and moves the state on.
#include "report/format.h"
#include "report/scope.h"

#include <algorithm>

namespace zop::report {

// k is a place in the printing order, i the row's index in the source. Out of range gives null,
// which covers the -1 that callers get from rows_ - 1 when there are no rows. `whole` asks for the
// full row even when the run reads only some columns.
const store::Row* Run::rowAt(std::int64_t k, bool whole) const {
    if (k < 0 || k >= rows_) return nullptr;
    const std::int64_t i = identity_ ? k : order_[size_t(k)];
    return cutting_ && !whole ? &input_.rows->readColumns(i, cutColumns_) : &input_.rows->at(i);
}

QString Run::fill(const Template& t, const RowScope& scope) const {
    QString out;
    for (const Template::Part& p : t.parts)
        out += p.expr ? display(evaluate(*p.expr, scope), p.expr->decimals) : p.text;
    return out;
}

// Prints the line once for each key value gathered at the scope's level. Without a state there are
// no values and nothing is printed.
void Run::eachLine(const Line& l, const RowScope& scope, bool draw, Block& out) const {
    std::vector<const KeyedSums*> values;
    if (scope.state())
        for (const KeyedSums& k : scope.state()->keyed[size_t(scope.level() * eachCount() + l.breakdown)])
            values.push_back(&k);
    const ValueOrder less;
    // Sorts pointers, so the sums stay where they are. Keys the order holds equal keep the
    // sequence in which they first appeared.
    std::stable_sort(values.begin(), values.end(),
                     [&](const KeyedSums* a, const KeyedSums* b) { return less(a->key, b->key); });
    // The new scope carries k, so line() sees it as keyed and prints instead of coming back here.
    // Its row is the last one with that key.
    for (const KeyedSums* k : values)
        line(l, RowScope(*this, scope.state(), rowAt(k->last, true), scope.level(), k), draw, out);
}

// With draw off, the kinds laid out here still give the same number of lines at the same heights,
// only without texts and barcodes, so a block can be measured cheaply. A change must keep the two
// modes equal in height.
void Run::line(const Line& l, const RowScope& scope, bool draw, Block& out) const {
    if (l.breakdown >= 0 && !scope.keyed()) return eachLine(l, scope, draw, out);
    if (l.when && !truth(evaluate(*l.when, scope))) return;
    const Metrics& m = *metrics_;
    const double indent = l.indent * m.charWidth();
    // At least one character wide, however deep the indent, so that wrapping never gets a zero or
    // negative width.
    const double room = std::max(m.charWidth(), contentWidth() - indent);
    switch (l.kind) {
    case Line::Kind::Text: {
        const QString left = fill(l.left, scope), center = fill(l.center, scope),
                      right = fill(l.right, scope);
        const int parts = int(!left.isEmpty()) + int(!center.isEmpty()) + int(!right.isEmpty());
        // Wrapping applies only when at most one of the three parts has text; with two or more the
        // line falls through to the single-line layout below.
        if (l.wrap && parts <= 1) {
            const QString& t = !left.isEmpty() ? left : !center.isEmpty() ? center : right;
            const Align a = !left.isEmpty() ? Align::Left : !center.isEmpty() ? Align::Center : Align::Right;
            for (const QString& piece : m.wrap(t, room, l.style)) {
                LineBox box{m.lineHeight(l.style), {}};
                if (draw && !piece.isEmpty())
                    box.items.push_back({Item::Kind::Text, a, false, indent, room, l.style, piece});
                out.lines.push_back(std::move(box));
            }
            return;
        }
        LineBox box{m.lineHeight(l.style), {}};
        if (draw) {
            // The left text gives way to the right one and a gap of one character: in a room of 80
            // with a right text 10 wide and characters 1 wide, it gets 69.
            const double rightWidth = right.isEmpty() ? 0 : m.width(right, l.style) + m.charWidth();
            if (!left.isEmpty())
                box.items.push_back(
                    {Item::Kind::Text, Align::Left, true, indent, room - rightWidth, l.style, left});
            if (!center.isEmpty())
                box.items.push_back({Item::Kind::Text, Align::Center, false, indent, room, l.style, center});
            if (!right.isEmpty())
                box.items.push_back({Item::Kind::Text, Align::Right, false, indent, room, l.style, right});
        }
        out.lines.push_back(std::move(box));
        return;
    }
    case Line::Kind::Rule: {
        LineBox box{m.ruleHeight(), {}};
        Item rule;
        rule.kind = Item::Kind::Rule;
        rule.x = indent;
        rule.width = room;
        box.items.push_back(rule);
        out.lines.push_back(std::move(box));
        return;
    }
    case Line::Kind::Skip:
        // A skip of 3 is three lines on a text device, but one box three line heights tall
        // elsewhere. A skip of 0 gives nothing.
        for (int i = 0; i < (m.isText() ? l.skip : std::min(l.skip, 1)); ++i)
            out.lines.push_back({m.lineHeight({}) * (m.isText() ? 1 : l.skip), {}});
        return;
    case Line::Kind::Barcode: {
        const QString code = display(evaluate(*l.code, scope), -1).trimmed();
        Item it;
        it.kind = m.isText() ? Item::Kind::Text : Item::Kind::Barcode;
        it.align = l.align;
        it.x = indent;
        // A width of 0 means the whole room, which a text device always uses. A narrower code is
        // then shifted: 40 wide and centred in 100, it starts 30 past the indent.
        it.width = l.width > 0 && !m.isText() ? std::min(room, l.width) : room;
        if (l.align == Align::Right) it.x = indent + room - it.width;
        if (l.align == Align::Center) it.x = indent + (room - it.width) / 2;
        it.height = m.isText() ? 1 : l.height;
        it.style = l.style;
        it.text = code;
        LineBox box{it.height, {}};
        // An empty code draws nothing but keeps its height.
        if (draw && !code.isEmpty()) box.items.push_back(std::move(it));
        out.lines.push_back(std::move(box));
        return;
    }
    case Line::Kind::Cells: {
        std::vector<CellValue> cells;
        for (const Cell& c : l.cells)
            cells.push_back({c.column, evaluate(*c.value, scope)});
        // Cells may be written in any order but are handed on from left to right; two for the same
        // column stay as written.
        std::stable_sort(cells.begin(), cells.end(),
                         [](const CellValue& a, const CellValue& b) { return a.column < b.column; });
        cellRow(cells, draw, out, l.style, true);
        return;
    }
    case Line::Kind::Totals:
        totals(l, scope, draw, out);
        return;
    }
}

void Run::band(const Band& b, const RowScope& scope, bool draw, Block& out) const {
    if (b.when && !truth(evaluate(*b.when, scope))) return;
    for (const Line& l : b.lines)
        line(l, scope, draw, out);
}

Block Run::pageTop(const State& at, bool draw) const {
    // After the last row at.k equals rows_, so it is held to the last row; with no rows it becomes
    // -1 and the scope's row is null.
    const RowScope scope(*this, &at, rowAt(std::min(at.k, rows_ - 1)));
    Block out;
    if (def_->letterhead.everyPage) band(def_->letterhead, scope, draw, out);
    band(def_->pageHeader, scope, draw, out);
    // The Heading step puts the column heads under the title itself, so they are added here only
    // once that step is past. This relies on the order of Step's values.
    if (at.step > Step::Heading)
        for (LineBox& l : heads(draw).lines)
            out.lines.push_back(std::move(l));
    return out;
}

Block Run::pageBottom(const State& at, bool draw) const {
    Block out;
    band(def_->pageFooter, RowScope(*this, &at, rowAt(std::min(at.k, rows_ - 1))), draw, out);
    return out;
}

// Adds the row at s.k to the group sums, the repeated lines' sums and the running totals. Must run
// exactly once per row, before s.k moves on.
void Run::accumulate(State& s, const RowScope& scope, bool draw) const {
    // Each column's value once, for its totals and for its cell.
    rowValues_.resize(columns_.size());
    for (size_t i = 0; i < columns_.size(); ++i) {
        const ColumnPlan& p = columns_[i];
        // A quiet column is not worked out while only measuring, unless a total or a running total
        // needs its value.
        const bool shown = !input_.totalsOnly && (draw || !p.quiet);
        if (p.slot >= 0 || p.running >= 0 || shown) rowValues_[i] = evaluate(*def_->columns[i].value, scope);
    }
    const int n = slotCount(), levels = int(def_->groups.size()) + 1;
    slotValues_.assign(size_t(n), Decimal());
    slotGiven_.assign(size_t(n), false);
    for (int slot = 0; slot < n; ++slot) {
        Decimal v = 1; // a count
        const int column = slotColumn_[size_t(slot)];
        if (const Expr* arg = sumArgs_[size_t(slot)]) {
            const Val x = column >= 0 ? rowValues_[size_t(column)] : evaluate(*arg, scope);
            // A value that is not a number adds nothing, and slotGiven_ stays false so that the
            // keyed sums below skip it too.
            if (!std::holds_alternative<Decimal>(x)) continue;
            v = std::get<Decimal>(x);
        }
        slotValues_[size_t(slot)] = v;
        slotGiven_[size_t(slot)] = true;
        // Sums lie level by level: with 4 slots, slot 1 of level 2 is at 9. When rolling up, only
        // the innermost level is added to and resetSums passes the sum outwards; otherwise every
        // level gets the value now.
        for (int l = rollUp_ ? levels - 1 : 0; l < levels; ++l)
            s.sums[size_t(l * n + slot)] += v;
    }
    // A repeated line sums the rows of its own level only: a footer's, or the summary's.
    for (int e = 0; e < eachCount(); ++e) {
        const Val key = evaluate(*eachKeys_[size_t(e)], scope);
        const int l = eachLevel_[size_t(e)];
        std::vector<KeyedSums>& values = s.keyed[size_t(l * eachCount() + e)];
        auto at =
            std::find_if(values.begin(), values.end(), [&](const KeyedSums& k) { return k.key == key; });
        // A key seen for the first time starts from zero sums; the 0 for its last row is replaced
        // on the next line.
        if (at == values.end()) at = values.insert(values.end(), {key, 0, std::vector<Decimal>(size_t(n))});
        at->last = s.k;
        for (int slot = 0; slot < n; ++slot)
            if (slotGiven_[size_t(slot)]) at->sums[size_t(slot)] += slotValues_[size_t(slot)];
    }
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].running >= 0)
            if (auto* d = std::get_if<Decimal>(&rowValues_[i])) s.running[size_t(columns_[i].running)] += *d;
}

// Takes one step of the walk and replaces b with what it prints, often nothing, so an empty block
// doesn't mean the end; Step::Done does. For each row RowStart finds which groups changed, Footers
// closes them from the inside out, Headers opens them from the outside in, and Detail prints the
// row.
void Run::next(State& s, bool draw, Block& b) const {
    b.lines.clear();
    b.breakBefore = b.keepWithNext = false;
    const int groups = int(def_->groups.size());
    const bool labels = def_->labels.has_value();
    // Needs a level of 1 or more. When rolling up, the sum goes to the level outside before it is
    // cleared, so inner levels must be closed first or the outer footer would miss their rows.
    auto resetSums = [&](int level) {
        for (int slot = 0; slot < slotCount(); ++slot) {
            Decimal& sum = s.sums[size_t(level * slotCount() + slot)];
            if (rollUp_) s.sums[size_t((level - 1) * slotCount() + slot)] += sum;
            sum = Decimal();
        }
        for (int e = 0; e < eachCount(); ++e)
            s.keyed[size_t(level * eachCount() + e)].clear();
    };
    switch (s.step) {
    case Step::Letterhead:
        s.step = labels ? (rows_ > 0 ? Step::RowStart : Step::Empty) : Step::Heading;
        // A letterhead for every page is left to pageTop(), or the first page would have it twice.
        if (!labels && !def_->letterhead.everyPage)
            band(def_->letterhead, RowScope(*this, &s, rowAt(0)), draw, b);
        return;
    case Step::Heading: {
        s.step = rows_ > 0 ? Step::RowStart : Step::Empty;
        const RowScope scope(*this, &s, rowAt(0));
        band(def_->heading, scope, draw, b);
        if (def_->bounds)
            for (const QString& bound : input_.bounds) {
                Line l;
                l.center.parts.push_back({bound, nullptr});
                // One size smaller than the report's, but never below 6: 10 gives 9, 6.5 gives 6.
                l.style.size = std::max(6.0, def_->size - 1);
                line(l, scope, draw, b);
            }
        if (!b.lines.empty()) b.lines.push_back({metrics_->lineHeight({}), {}});
        // The first page has its column heads under the title.
        for (LineBox& l : heads(draw).lines)
            b.lines.push_back(std::move(l));
        return;
    }
    case Step::Empty:
        s.step = Step::Done;
        band(def_->empty, RowScope(*this, &s, nullptr), draw, b);
        return;
    case Step::RowStart: {
        if (s.k >= rows_) {
            s.step = Step::LastFooters;
            // Labels start at level 0, so LastFooters goes straight to Done without closing any
            // group.
            s.level = labels ? 0 : groups;
            return;
        }
        const RowScope scope(*this, &s, rowAt(s.k));
        // The outermost group whose key differs; groups + 1 means none does. With 3 groups and a
        // change at 2, footers 3 and 2 are printed, then headers 2 and 3. The first row counts as
        // a change at 1 and has no footers before it.
        int changed = groups + 1;
        if (s.k == 0)
            changed = 1;
        else
            for (int l = 1; l <= groups && changed > groups; ++l)
                if (evaluate(*def_->groups[size_t(l - 1)].by, scope) != s.keys[size_t(l - 1)]) changed = l;
        s.changed = changed;
        if (s.k > 0 && changed <= groups) {
            s.step = Step::Footers;
            s.level = groups;
        } else {
            s.step = Step::Headers;
            s.level = changed;
        }
        return;
    }
    case Step::Footers: {
        const int l = s.level;
        // The footer belongs to the group just ended, so it reads the row before the current one,
        // and its sums are cleared only after it is printed.
        band(def_->groups[size_t(l - 1)].footer, RowScope(*this, &s, rowAt(s.k - 1), l), draw, b);
        resetSums(l);
        if (--s.level < s.changed) {
            s.step = Step::Headers;
            s.level = s.changed;
        }
        return;
    }
    case Step::Headers: {
        const int l = s.level;
        if (l > groups) {
            s.step = Step::Detail;
            return;
        }
        const RowScope scope(*this, &s, rowAt(s.k));
        const Group& g = def_->groups[size_t(l - 1)];
        // RowStart compares the following rows with this key, so it is stored even when no header
        // is printed.
        s.keys[size_t(l - 1)] = evaluate(*g.by, scope);
        for (size_t i = 0; i < columns_.size(); ++i)
            if (columns_[i].running >= 0 && def_->columns[i].running >= l)
                s.running[size_t(columns_[i].running)] = Decimal();
        if (!input_.totalsOnly && !labels) {
            band(g.header, scope, draw, b);
            b.keepWithNext = true;
            b.breakBefore = g.header.newPage;
        }
        ++s.level;
        return;
    }
    case Step::Detail: {
        const RowScope scope(*this, &s, rowAt(s.k));
        // Comes before printing, so a running total includes its own row, and before the band's
        // condition, so a hidden row still counts in the totals.
        accumulate(s, scope, draw);
        if (!input_.totalsOnly) {
            if (!def_->detail.when || truth(evaluate(*def_->detail.when, scope))) {
                detail(scope, draw, b);
                for (const Line& l : def_->detail.lines)
                    line(l, scope, draw, b);
            }
            b.breakBefore = def_->detail.newPage;
        }
        ++s.k;
        s.step = Step::RowStart;
        return;
    }
    case Step::LastFooters: {
        const int l = s.level;
        if (l == 0) {
            s.step = labels ? Step::Done : Step::Summary;
            return;
        }
        band(def_->groups[size_t(l - 1)].footer, RowScope(*this, &s, rowAt(rows_ - 1), l), draw, b);
        // When rolling up, closing level 1 brings the sums to level 0, where the summary reads
        // them.
        resetSums(l);
        --s.level;
        return;
    }
    case Step::Summary:
        s.step = Step::Done;
        band(def_->summary, RowScope(*this, &s, rowAt(rows_ - 1), 0), draw, b);
        return;
    case Step::Done:
        break;
    }
}

} // namespace zop::report
