// Cutting the walk into pages once, and drawing any page again from where it starts.
#include "core/error.h"
#include "report/scope.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace zop::report {

namespace {

constexpr double endlessPage = std::numeric_limits<double>::max() / 4;

} // namespace

Run::Run(std::unique_ptr<Definition> def, Input input, Medium medium)
    : def_(std::move(def))
    , input_(std::move(input))
    , medium_(medium) {
    if (medium_ == Medium::Paper)
        metrics_ = std::make_unique<PaperMetrics>(def_->family, def_->size);
    else
        metrics_ = std::make_unique<TextMetrics>();
    layout_ = input_.rows ? input_.rows->layout() : nullptr;
    bind();
    select();
    paginate();
    // Numbers wider than written, or headings, changed the columns: the pages are cut again with
    // the columns as they are drawn, so that wrapped heads and texts take the lines they will fill.
    if (placeColumns()) {
        pages_.clear();
        headsHeight_.reset();
        rollHeight_ = 0;
        paginate();
    }
}

double Run::printableWidth() const {
    const PageSetup& p = def_->page;
    if (medium_ == Medium::Paper) return p.width - p.left - p.right;
    if (p.textWidth > 0) return p.textWidth;
    int columns = -1;
    for (const ColumnPlan& c : columns_)
        columns += c.width + 1;
    const int plain = p.kind == PageSetup::Kind::Roll       ? 40
                      : p.kind == PageSetup::Kind::Envelope ? 60
                      : p.width > p.height                  ? 120
                                                            : 80;
    return std::max(columns, plain);
}

double Run::contentWidth() const {
    if (!def_->labels) return printableWidth();
    if (medium_ == Medium::Text) return def_->page.textWidth > 0 ? def_->page.textWidth : 40;
    return def_->labels->width - 2 * def_->labels->padding;
}

QSizeF Run::pageSize(int) const {
    const PageSetup& p = def_->page;
    return {p.width, rollHeight_ > 0 ? rollHeight_ : p.height};
}

void Run::paginate() {
    const Definition& d = *def_;
    const Metrics& m = *metrics_;
    const bool text = medium_ == Medium::Text;
    const bool endless = text ? d.page.textLines == 0 : d.page.kind == PageSetup::Kind::Roll;
    const double height = text ? d.page.textLines : d.page.height;
    const double top = text ? 0 : d.page.top, bottomMargin = text ? 0 : d.page.bottom;
    const int perPage = d.labels ? d.labels->across * d.labels->down : 0;

    State s;
    s.sums.assign(size_t((d.groups.size() + 1) * size_t(slotCount())), Decimal());
    int running = 0;
    for (const ColumnPlan& c : columns_)
        running += c.running >= 0 ? 1 : 0;
    s.running.assign(size_t(running), Decimal());
    s.keys.resize(d.groups.size());
    s.keyed.resize((d.groups.size() + 1) * size_t(eachCount()));

    double y = 0, bottom = 0, fresh = 0, footer = 0;
    bool content = false;
    int cell = 0;
    Block b;
    auto open = [&](const State& at, int line) {
        page_ = int(pages_.size());
        pages_.push_back({at, line});
        content = false;
        cell = 0;
        if (perPage) return;
        y = top + pageTop(at, false).height();
        footer = pageBottom(at, false).height();
        // On paper the last row keeps half a line from the page's footer, not standing on it.
        const double gap = !text && footer > 0 ? m.lineHeight({}) / 2 : 0;
        bottom = endless ? endlessPage : height - bottomMargin - footer - gap;
        fresh = bottom - y;
    };
    // Measuring reads only the fields it needs; what is drawn reads whole rows.
    cutting_ = true;
    open(s, 0);
    // Assigned rather than made anew on each step: a copy per step was a tenth of the cutting.
    State before;
    while (s.step != Step::Done) {
        // Only a step that can yield lines may open a page at where it began.
        const bool silent =
            s.step == Step::RowStart || (s.step == Step::Headers && s.level > int(d.groups.size()));
        if (!silent) before = s;
        next(s, false, b);
        if (b.lines.empty()) continue;
        if (perPage) {
            if (cell == perPage) open(before, 0);
            ++cell;
            continue;
        }
        const double h = b.height();
        if (content && b.breakBefore) open(before, 0);
        const double need = h + (b.keepWithNext ? m.lineHeight({}) : 0);
        if (content && y + need > bottom && h <= fresh) open(before, 0);
        if (y + h <= bottom) {
            y += h;
        } else {
            // Taller than what is left of a page: it goes on over the next.
            for (size_t i = 0; i < b.lines.size(); ++i) {
                if (y + b.lines[i].height > bottom && (content || i > 0)) open(before, int(i));
                y += b.lines[i].height;
                content = true;
            }
        }
        content = true;
    }
    if (endless && !text) rollHeight_ = y + footer + bottomMargin;
    cutting_ = false;
}

bool Run::placeColumns() {
    const Metrics& m = *metrics_;
    const double cw = m.charWidth();
    std::vector<int> written, least, dated;
    int need = -1;
    const Style bold{0, true, false};
    for (size_t i = 0; i < columns_.size(); ++i) {
        ColumnPlan& c = columns_[i];
        written.push_back(c.width);
        // What a column never gives up: its widest date, and its heading's longest word, since a
        // heading breaks between its words, never inside one.
        int floor = c.numeric ? 0 : c.measured;
        dated.push_back(floor);
        if (def_->heads)
            for (const QString& word : def_->columns[i].title.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                floor = std::max(floor, int(std::ceil(m.width(word, bold) / cw - 1e-6)));
        least.push_back(floor);
        c.width = std::max({c.width, c.measured, floor});
        need += c.width + 1;
    }
    // Numbers took more room than written: the texts beside them give it up, down to four characters;
    // a text that is cut first, then one that wraps, which only takes more lines.
    const double room = contentWidth();
    if (need * cw > room + 1e-6) {
        int excess = int(std::ceil((need * cw - room) / cw - 1e-9));
        // Only where nothing else is left does a heading give up its whole words; a date never.
        for (const std::vector<int>* keep : {&least, &dated})
            for (bool wrapping : {false, true})
                for (size_t i = 0; i < columns_.size(); ++i) {
                    ColumnPlan& c = columns_[i];
                    if (c.numeric || c.wrap != wrapping || excess <= 0) continue;
                    const int give = std::min(excess, std::max(0, c.width - std::max(4, (*keep)[i])));
                    c.width -= give;
                    excess -= give;
                }
        if (excess > 0)
            fail(def_->columnsAt,
                 QStringLiteral("številke ne gredo v stolpce: vrstica bi bila širša od strani "
                                "za %1 znakov")
                     .arg(excess));
    }
    double x = 0;
    bool changed = false;
    for (size_t i = 0; i < columns_.size(); ++i) {
        ColumnPlan& c = columns_[i];
        c.x = x;
        c.w = c.width * cw;
        x += c.w + cw;
        changed = changed || c.width != written[i];
    }
    return changed;
}

void Run::render(int page, const LineSink& sink) const {
    const Definition& d = *def_;
    const bool text = medium_ == Medium::Text;
    const double left = text ? 0 : d.page.left;
    page_ = page;
    const PageStart& start = pages_[size_t(page)];
    const PageStart* end = size_t(page) + 1 < pages_.size() ? &pages_[size_t(page) + 1] : nullptr;
    State s = start.state;
    double y = text ? 0 : d.page.top;
    if (!d.labels)
        for (const LineBox& l : pageTop(s, true).lines) {
            sink(y, left, l);
            y += l.height;
        }
    bool first = true;
    int cell = 0;
    Block b;
    while (s.step != Step::Done) {
        const bool last = end && s.samePlace(end->state);
        if (last && end->line == 0) break;
        next(s, true, b);
        if (b.lines.empty()) continue;
        const size_t from = first ? size_t(start.line) : 0;
        const size_t to = last ? size_t(end->line) : b.lines.size();
        first = false;
        if (d.labels) {
            const LabelSheet& l = *d.labels;
            const int col = cell % l.across, row = cell / l.across;
            ++cell;
            double ly = text ? y : l.top + row * (l.height + l.gapY) + l.padding;
            const double lx = text ? 0 : l.left + col * (l.width + l.gapX) + l.padding;
            for (const LineBox& box : b.lines) {
                if (!text &&
                    ly + box.height > l.top + row * (l.height + l.gapY) + l.height - l.padding + 0.01)
                    break;
                sink(ly, lx, box);
                ly += box.height;
            }
            y = text ? ly + 1 : y;
            continue;
        }
        for (size_t i = from; i < to && i < b.lines.size(); ++i) {
            sink(y, left, b.lines[i]);
            y += b.lines[i].height;
        }
        if (last) break;
    }
    if (d.labels) return;
    const Block foot = pageBottom(start.state, true);
    const bool endless = text ? d.page.textLines == 0 : d.page.kind == PageSetup::Kind::Roll;
    double fy = endless ? y : (text ? d.page.textLines : d.page.height - d.page.bottom) - foot.height();
    for (const LineBox& l : foot.lines) {
        sink(fy, left, l);
        fy += l.height;
    }
}

} // namespace zop::report
