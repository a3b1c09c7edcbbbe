// Lines of cells under the columns: a row's values, totals, the column heads.
#include "report/format.h"
#include "report/scope.h"

namespace zop::report {

// Unlike display(), this follows the column's plan for separators and for leaving out zeros.
// Values other than numbers go through display().
QString Run::cellText(const Val& v, const ColumnPlan& c) const {
    if (auto* d = std::get_if<Decimal>(&v)) {
        if (d->isZero() && !c.zeros) return {};
        return formatNumber(*d, c.decimals >= 0 ? c.decimals : d->normalized().scale(), c.separators);
    }
    return display(v, c.decimals);
}

// Used for measuring and for drawing, and both must add the same number of lines, or the page
// breaks would not fit what is drawn. Though const, it changes the shared column plans: the kind
// of an undecided column and the longest number or date seen.
void Run::cellRow(const std::vector<CellValue>& cells, bool draw, Block& out, const Style& style,
                  bool span) const {
    const Metrics& m = *metrics_;
    std::vector<QStringList> texts;
    int lines = 1;
    for (const CellValue& cv : cells) {
        ColumnPlan& c = columns_[size_t(cv.column)];
        // The first value that is not empty settles the kind for the rest of the run. Numbers then
        // go to the right, unless the layout gives an alignment.
        if (!c.decided && !std::holds_alternative<std::monostate>(cv.value)) {
            c.decided = true;
            c.numeric = std::holds_alternative<Decimal>(cv.value);
            if (c.numeric && !def_->columns[size_t(cv.column)].align) c.align = Align::Right;
        }
        const Decimal* d = std::get_if<Decimal>(&cv.value);
        if (d && c.numeric) {
            const int places = c.decimals >= 0 ? c.decimals : d->normalized().scale();
            c.measured = std::max(c.measured, formattedLength(*d, places, c.separators));
        } else if (const QDate* t = std::get_if<QDate>(&cv.value); t && t->isValid()) {
            c.measured = std::max(c.measured, formattedLength(*t)); // a date is not cut either
        }
        // Without drawing, only a wrapped text can change the height. The skipped cells leave
        // `texts` shorter than `cells`, so the two match by index only when drawing.
        if (!draw && !c.wrap) continue;
        const QString t = cellText(cv.value, c);
        if (c.wrap) {
            // Wrapped to the planned width and not to c.w, so the line count is the same whether
            // or not the final widths are known.
            texts.push_back(m.wrap(t, c.width * m.charWidth(), style));
            lines = std::max(lines, int(texts.back().size()));
        } else {
            texts.push_back({t});
        }
    }
    const size_t first = out.lines.size();
    // At least one line is added even when there are no cells; totals() puts its label on it.
    for (int i = 0; i < lines; ++i)
        out.lines.push_back({m.lineHeight(style), {}});
    if (!draw) return;
    for (size_t i = 0; i < cells.size(); ++i) {
        const ColumnPlan& c = columns_[size_t(cells[i].column)];
        for (qsizetype j = 0; j < texts[i].size(); ++j) {
            if (texts[i][j].isEmpty()) continue;
            Item it;
            it.align = c.align;
            // Numbers and dates are not clipped, as a cut one would read as another value.
            it.clip = !c.numeric && !std::holds_alternative<QDate>(cells[i].value);
            it.x = c.x;
            it.width = c.w;
            // A text in a line of cells may run on over the empty columns to its right.
            if (span && it.clip)
                it.width = (i + 1 < cells.size() ? columns_[size_t(cells[i + 1].column)].x - m.charWidth()
                                                 : contentWidth()) -
                           c.x;
            it.style = style;
            it.text = texts[i][j];
            out.lines[first + size_t(j)].items.push_back(std::move(it));
        }
    }
}

// Expects rowValues_ to be filled for this row. The values are moved out, so they must be filled
// again before the next call.
void Run::detail(const RowScope& scope, bool draw, Block& out) const {
    if (def_->columns.empty()) return;
    std::vector<CellValue>& cells = rowCells_; // kept from row to row, not allocated for each
    cells.clear();
    for (size_t i = 0; i < def_->columns.size(); ++i) {
        const Column& col = def_->columns[i];
        const ColumnPlan& p = columns_[i];
        if (!draw && p.quiet) continue;
        // Asked while measuring as well, because a cell that is left out may be the one that wraps
        // over several lines.
        if (col.when && !truth(evaluate(*col.when, scope))) continue;
        if (p.running >= 0)
            cells.push_back({int(i), scope.state()->running[size_t(p.running)]});
        else
            cells.push_back({int(i), std::move(rowValues_[i])});
    }
    cellRow(cells, draw, out);
}

// Prints a rule over each totalled column, then the totals, with the label of the line to their
// left.
void Run::totals(const Line& l, const RowScope& scope, bool draw, Block& out) const {
    const Metrics& m = *metrics_;
    std::vector<CellValue> cells;
    double firstX = -1;
    LineBox rules{m.isText() ? 1.0 : 0.8, {}};
    for (size_t i = 0; i < columns_.size(); ++i) {
        const ColumnPlan& p = columns_[i];
        if (!def_->columns[i].total) continue;
        // A running sum that starts anew with each group totals to where it ran within that group;
        // over several groups it is their sum.
        const bool within = p.running >= 0 && scope.level() >= def_->columns[i].running;
        // For a column running from level 1, the footers of level 1 and deeper show the running
        // sum itself, and the summary, at level 0, the aggregate. A column running from level 0
        // shows its running sum at every level.
        const Decimal v = within ? scope.state()->running[size_t(p.running)] : scope.aggregate(p.slot);
        cells.push_back({int(i), p.decimals >= 0 ? v.rounded(p.decimals) : v});
        if (firstX < 0) firstX = p.x;
        Item rule;
        rule.kind = Item::Kind::Rule;
        rule.x = p.x;
        rule.width = p.w;
        rules.items.push_back(rule);
    }
    if (!cells.empty()) out.lines.push_back(std::move(rules));
    // Taken after the rules, so the label lands on the first line of the totals.
    const size_t at = out.lines.size();
    // The totals keep their own zeros: an empty total would read as a missing one.
    std::vector<bool> zeros;
    // cellText reads the flag from the shared plan, so it is turned on for this one call and put
    // back after; otherwise later rows would print the zeros they should leave out.
    for (const CellValue& c : cells) {
        zeros.push_back(columns_[size_t(c.column)].zeros);
        columns_[size_t(c.column)].zeros = true;
    }
    cellRow(cells, draw, out, l.style);
    for (size_t i = 0; i < cells.size(); ++i)
        columns_[size_t(cells[i].column)].zeros = zeros[i];
    if (at == out.lines.size()) out.lines.push_back({m.lineHeight(l.style), {}});
    if (l.left.empty()) return;
    QString text = fill(l.left, scope); // also while measuring, so that a fault shows before any page
    if (!draw) return;
    Item label;
    label.clip = true;
    // The label ends one character before the first total, has no width when that total stands at
    // the left edge, and takes the whole line when nothing is totalled.
    label.width = firstX < 0 ? contentWidth() : std::max(0.0, firstX - m.charWidth());
    label.style = l.style;
    label.text = std::move(text);
    out.lines[at].items.push_back(std::move(label));
}

Block Run::heads(bool draw) const {
    Block out;
    if (!def_->heads || def_->columns.empty()) return out;
    // Once measured, the heads are given as a single blank line of their full height. Only the
    // height is right then, not the number of lines.
    if (!draw && headsHeight_) {
        out.lines.push_back({*headsHeight_, {}});
        return out;
    }
    const Metrics& m = *metrics_;
    const Style bold{0, true, false};
    for (size_t i = 0; i < columns_.size(); ++i) {
        const QStringList parts = m.wrap(def_->columns[i].title, columns_[i].width * m.charWidth(), bold);
        for (qsizetype j = 0; j < parts.size(); ++j) {
            // Lines are added as the longest title needs them; shorter titles start on the first
            // line and leave blanks below.
            if (out.lines.size() <= size_t(j)) out.lines.push_back({m.lineHeight(bold), {}});
            if (draw && !parts[j].isEmpty())
                out.lines[size_t(j)].items.push_back({Item::Kind::Text, columns_[i].align, true,
                                                      columns_[i].x, columns_[i].w, bold, parts[j]});
        }
    }
    LineBox rule{m.ruleHeight(), {}};
    Item r;
    r.kind = Item::Kind::Rule;
    r.width = columns_.back().x + columns_.back().w;
    rule.items.push_back(r);
    out.lines.push_back(std::move(rule));
    // Kept from the measuring call alone, which later measuring calls then reuse.
    if (!draw) headsHeight_ = out.height();
    return out;
}

} // namespace zop::report
