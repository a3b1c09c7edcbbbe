/*
 * Keeps a short run of consecutive rows and a highlighted one among them, fetched by asking the
 * source for pages after or before a row. Small moves go through shift, which adds rows at one end
 * and drops them at the other; jumps go through fillFrom, which reads the window afresh from an
 * anchor row. For the scroll bar, the first and last rows of the order are kept and a key is
 * turned into a fraction between theirs, by KeySpace for text and by a logarithm for numbers.
 * probe goes the other way, from a key to a row to read after.
 */
#include "ui/row_window.h"

#include "core/format.h"
#include "store/stored.h"

#include <algorithm>
#include <cmath>

namespace zop::ui {

namespace {

using store::Row;
using store::Value;

// The bytes that KeySpace measures: a column that sorts as a name goes through nameKey, other text
// is plain UTF-8. A value that is not text gives an empty key.
QByteArray keyBytes(const store::Column& c, const Value& v) {
    const QString* s = std::get_if<QString>(&v);
    if (!s) return {};
    return store::sortsAsName(c.name) ? store::nameKey(*s) : s->toUtf8();
}

int commonPrefix(const QByteArray& a, const QByteArray& b) {
    int n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n])
        ++n;
    return n;
}

} // namespace

// Keys as numbers from 0 to 1, for the scroll bar: each character after the prefix that the first
// and the last key share is a digit whose alphabet is the characters seen there in a sample of
// keys. So codes of digits spread over the whole bar, and names over their letters.
class KeySpace {
public:
    // Keys that first differ more than eight characters after the shared prefix get the same
    // number.
    static constexpr int digits = 8;
    static constexpr int end = -1; // a key that ends here sorts before any character

    void reset(const QByteArray& first, const QByteArray& last) {
        // With the ends "1000" and "1999" the prefix is "1", and the first digit is taken from the
        // second character.
        prefix_ = first.left(commonPrefix(first, last));
        alphabets_.assign(digits, {});
        // Until a sample is learnt: every printable character, in order.
        for (auto& a : alphabets_) {
            a.push_back(end);
            for (int c = 32; c < 128; ++c)
                a.push_back(c);
        }
    }
    void learn(const std::vector<QByteArray>& sample) {
        std::vector<std::vector<int>> seen(digits);
        for (const QByteArray& k : sample)
            for (int i = 0; i < digits; ++i) {
                int at = prefix_.size() + i;
                // A key that has run out adds the end mark once, at the place where it stops, and
                // nothing to the places after it.
                seen[size_t(i)].push_back(at < k.size() ? int(uchar(k[at])) : end);
                if (at >= k.size()) break;
            }
        for (auto& a : seen) {
            // complete appends characters out of order and twice over, so sorting and removing
            // duplicates must follow it: the binary search in `at` needs a sorted alphabet.
            complete(a);
            std::sort(a.begin(), a.end());
            a.erase(std::unique(a.begin(), a.end()), a.end());
            // A place that no sampled key reached still needs one symbol, since `at` divides by
            // the alphabet's size and `key` indexes into it.
            if (a.empty()) a.push_back(end);
        }
        alphabets_ = std::move(seen);
    }
    // A sample shows some digits or letters of a place: the ones between them belong there too.
    static void complete(std::vector<int>& a) {
        for (auto [from, to] : {std::pair{'0', '9'}, {'A', 'Z'}, {'a', 'z'}}) {
            // These start values leave the filling loop empty when no character of the range was
            // seen. Seen '2' and '5' give 2 to 5.
            int low = 256, high = -1;
            for (int c : a)
                if (c >= from && c <= to) low = std::min(low, c), high = std::max(high, c);
            for (int c = low; c <= high; ++c)
                a.push_back(c);
        }
    }

    // Reads the key as a fraction in a mixed base, where each place divides the unit by its own
    // alphabet's size. With no prefix and an alphabet of the end mark and 0 to 9 (11 symbols), "5"
    // has index 6 and gives 6/11, about 0.545; the end mark then adds 0 and stops the loop.
    double at(const QByteArray& key) const {
        double v = 0, unit = 1;
        for (int i = 0; i < digits; ++i) {
            const std::vector<int>& a = alphabets_[size_t(i)];
            int at = prefix_.size() + i;
            int symbol = at < key.size() ? int(uchar(key[at])) : end;
            unit /= double(a.size());
            // A character missing from the alphabet counts as the next higher one that is in it,
            // so unsampled keys still get a place.
            v += double(std::lower_bound(a.begin(), a.end(), symbol) - a.begin()) * unit;
            if (symbol == end) break;
        }
        return v;
    }
    // The way back from `at`: each step multiplies by the alphabet's size and takes the whole part
    // as the index. With the same 11 symbols, 0.6 gives 6.6, so '5', and leaves 0.6 again, ending
    // as "55555555".
    QByteArray key(double v) const {
        QByteArray k = prefix_;
        for (int i = 0; i < digits; ++i) {
            const std::vector<int>& a = alphabets_[size_t(i)];
            v *= double(a.size());
            // A value of 1 would index one past the alphabet; the clamp makes it the last symbol.
            int d = std::clamp(int(std::floor(v)), 0, int(a.size()) - 1);
            v -= d;
            if (a[size_t(d)] == end) break;
            k += char(a[size_t(d)]);
        }
        return k;
    }

private:
    QByteArray prefix_;
    std::vector<std::vector<int>> alphabets_;
};

namespace {

// Prices and amounts crowd near zero: the scroll bar spreads them on a logarithmic scale.
double spread(const Value& v) {
    const Decimal* d = std::get_if<Decimal>(&v);
    if (!d) return 0;
    double x = std::stod(d->toString());
    return std::copysign(std::log1p(std::fabs(x)), x);
}

// Undoes spread and rounds to the column's decimals; text that does not parse as a decimal gives
// 0.
Decimal unspread(double y, int decimals) {
    double x = std::copysign(std::expm1(std::fabs(y)), y);
    return Decimal::parse(QString::number(x, 'f', decimals).toStdString()).value_or(Decimal(0));
}

// Drops characters from the end until readNumber accepts the rest. When nothing is left there is
// no number, and seek goes to the top.
std::optional<Decimal> leadingNumber(QString text) {
    while (!text.isEmpty()) {
        if (auto n = readNumber(text)) return n;
        text.chop(1);
    }
    return std::nullopt;
}

int indexOf(const std::vector<Row>& rows, std::int64_t recno) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].recno() == recno) return int(i);
    return -1;
}

} // namespace

RowWindow::RowWindow(RowSource& source)
    : source_(source)
    , space_(std::make_unique<KeySpace>()) {
    // Only the estimate is read here. The window stays empty until a later call fills it, and the
    // ends and alphabets wait for reload or setOrder; until then position gives 0 and keyAt gives
    // no key.
    estimate_ = source_.estimate();
    rowsRead_ += estimate_ > 0;
}

// Defined here because unique_ptr must see the whole of KeySpace to delete it.
RowWindow::~RowWindow() = default;

// The order's first column; -1 in record number order.
int RowWindow::orderColumn() const {
    QString order = source_.order();
    return source_.layout()->indexOf(order.section(QLatin1Char('+'), 0, 0).trimmed());
}

std::vector<Row> RowWindow::read(const Row* after, bool backward, int limit) {
    // fillFrom asks for zero rows when its first page has already filled the window, and that must
    // not reach the source.
    if (limit <= 0) return {};
    std::vector<Row> rows = source_.page(after, backward, limit);
    rowsRead_ += std::int64_t(rows.size());
    return rows;
}

// A row that sorts before every row of this key: empty other columns, record number 0.
Row RowWindow::probe(const Value& key) const {
    store::LayoutPtr layout = source_.layout();
    std::vector<Value> values;
    for (const store::Column& c : layout->columns())
        values.push_back(store::emptyValue(c.kind));
    // The source returns rows strictly after the one given, so record number 0 lets a row whose
    // key equals the probe's be found too. Callers must make sure that the order has a first
    // column, as `at` is used below without a check.
    Row r(layout, 0, std::move(values));
    int at = orderColumn();
    Value v = key;
    if (auto* s = std::get_if<QString>(&v)) *s = s->left(layout->column(at).width);
    r.setValue(at, std::move(v));
    return r;
}

void RowWindow::setOrder(const QString& order) {
    std::optional<Row> anchor;
    if (const Row* r = currentRow())
        anchor = *r;
    else if (!window_.empty())
        anchor = window_.front();
    // The source takes the order before the reads below, since the ends, the alphabets and the
    // window are all fetched in it. The anchor is a copy because filling replaces window_.
    source_.setOrder(order);
    readEnds(true);
    if (anchor)
        fillFrom(*anchor, true);
    else
        top();
}

// The first and the last row; the keys' spread is learnt anew for a new order, or when the ends
// are other rows than before.
void RowWindow::readEnds(bool newOrder) {
    auto recno = [](const std::optional<Row>& r) { return r ? r->recno() : -1; };
    std::pair was{recno(first_), recno(last_)};
    std::vector<Row> f = read(nullptr, false, 1), l = read(nullptr, true, 1);
    first_.reset();
    last_.reset();
    if (!f.empty()) first_ = std::move(f.front());
    if (!l.empty()) last_ = std::move(l.front());
    // Learning can cost 48 one-row reads, so it is skipped while both ends keep their record
    // numbers. A new order forces it, since the same rows may be the ends of another column.
    if (newOrder || was != std::pair{recno(first_), recno(last_)}) learnKeys();
}

void RowWindow::setCapacity(int rows) {
    rows = std::max(rows, 1);
    if (rows == capacity_ && !window_.empty()) return;
    capacity_ = rows;
    if (window_.empty()) return top();
    std::optional<std::int64_t> kept;
    if (const Row* r = currentRow()) kept = r->recno();
    Row anchor = window_.front();
    fillFrom(anchor, true);
    // fillFrom has made the anchor current, so the earlier row is looked up again. Shrinking from
    // 20 rows to 10 with row 15 current loses that row, and the top row is highlighted instead.
    if (kept) current_ = std::max(indexOf(window_, *kept), window_.empty() ? -1 : 0);
}

void RowWindow::fillFrom(const Row& anchor, bool inclusive) {
    Row from = anchor;
    if (inclusive) from.setRecno(anchor.recno() - 1); // so that the anchor itself comes first
    std::vector<Row> rows = read(&from, false, capacity_);
    // Nothing at or after the anchor is left, so the last rows are shown.
    if (rows.empty()) {
        bottom();
        return;
    }
    std::int64_t at = rows.front().recno();
    // Near the end of the list too few rows follow the anchor, and the gap is filled with rows
    // before it. With a capacity of 20 and 5 rows found, 15 are read backwards and the anchor
    // lands at index 15. Its record number is taken beforehand because the rows are moved away
    // below.
    std::vector<Row> before = read(&rows.front(), true, capacity_ - int(rows.size()));
    std::reverse(before.begin(), before.end());
    before.insert(before.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    window_ = std::move(before);
    current_ = indexOf(window_, at);
}

const Row* RowWindow::currentRow() const {
    // The pointer leads into window_ and holds only until the window is next changed; callers that
    // go on to read rows copy what they need first.
    return current_ >= 0 && current_ < int(window_.size()) ? &window_[size_t(current_)] : nullptr;
}

void RowWindow::setCurrent(int index) {
    if (index >= -1 && index < int(window_.size())) current_ = index;
}

void RowWindow::top() {
    window_ = read(nullptr, false, capacity_);
    current_ = window_.empty() ? -1 : 0;
}

void RowWindow::bottom() {
    window_ = read(nullptr, true, capacity_);
    // A backward page comes nearest row first, so it is turned round to keep window_ in the
    // source's order.
    std::reverse(window_.begin(), window_.end());
    current_ = int(window_.size()) - 1;
}

// Moves the window by up to `rows` (back when negative); returns by how much the indices of the
// rows it kept changed.
int RowWindow::shift(int rows) {
    if (window_.empty() || rows == 0) return 0;
    bool forward = rows > 0;
    std::vector<Row> more = read(forward ? &window_.back() : &window_.front(), !forward, std::abs(rows));
    if (more.empty()) return 0;
    if (forward) {
        window_.insert(window_.end(), std::make_move_iterator(more.begin()),
                       std::make_move_iterator(more.end()));
        // Only the rows dropped at the front change the indices. A full window of 20 that gains 3
        // drops 3, and index 10 becomes 7; a window of 18 that gains 3 drops just 1.
        int dropped = std::max(0, int(window_.size()) - capacity_);
        window_.erase(window_.begin(), window_.begin() + dropped);
        return dropped;
    }
    int added = int(more.size());
    std::reverse(more.begin(), more.end());
    window_.insert(window_.begin(), std::make_move_iterator(more.begin()),
                   std::make_move_iterator(more.end()));
    // Cutting the tail leaves the other indices alone, so the change is the number of rows put in
    // front.
    if (int(window_.size()) > capacity_) window_.resize(size_t(capacity_));
    return added;
}

// The current row moves by `rows`; the window follows it as little as it must.
void RowWindow::moveBy(int rows) {
    if (current_ < 0) { // past the last row: back up onto it
        if (rows < 0) current_ = int(window_.size()) - 1;
        return;
    }
    int target = current_ + rows;
    // With 20 rows and the last one current, moveBy(1) aims at 20; shift returns 1 and the target
    // is 19 again, now the next row. At the end of the list shift returns 0 and the clamp below
    // holds the highlight at 19.
    if (target >= int(window_.size()))
        target -= shift(target - (int(window_.size()) - 1));
    else if (target < 0)
        target += shift(target);
    current_ = std::clamp(target, 0, int(window_.size()) - 1);
}

void RowWindow::down() {
    moveBy(1);
}
void RowWindow::up() {
    moveBy(-1);
}
void RowWindow::pageDown() {
    // One row less than the window, so paging from the bottom row brings that row to the top when
    // enough rows follow. A window of one row still moves by one.
    moveBy(std::max(capacity_ - 1, 1));
}
void RowWindow::pageUp() {
    moveBy(-std::max(capacity_ - 1, 1));
}

void RowWindow::scroll(int rows) {
    int moved = shift(rows);
    if (current_ < 0 || window_.empty()) return;
    // The highlight stays on its row while that is in view, and then sticks to the edge where the
    // row left. Going forward lowers the indices, going back raises them.
    current_ = std::clamp(rows > 0 ? current_ - moved : current_ + moved, 0, int(window_.size()) - 1);
}

void RowWindow::seek(const QString& text) {
    int at = orderColumn();
    if (at < 0) return top();
    const store::Column& c = source_.layout()->column(at);
    Value key;
    if (c.kind == Kind::Numeric) {
        auto n = leadingNumber(text);
        if (!n) return top();
        key = *n;
    } else if (c.kind == Kind::Char) {
        if (text.isEmpty()) return top();
        key = text;
    } else {
        return top();
    }
    Row p = probe(key);
    // This single read tells whether a key follows at all, because fillFrom would fall back to the
    // bottom with the last row highlighted. Among 10, 20 and 30, seeking 15 finds 20, while 40
    // ends past the last row.
    std::vector<Row> rows = read(&p, false, 1);
    if (rows.empty()) { // no key follows: past the last row
        bottom();
        current_ = -1;
        return;
    }
    fillFrom(rows.front(), true);
}

void RowWindow::reload() {
    estimate_ = source_.estimate();
    readEnds(false);
    if (window_.empty()) return top();
    std::optional<std::int64_t> kept;
    if (const Row* r = currentRow()) kept = r->recno();
    Row anchor = window_.front();
    fillFrom(anchor, true);
    // fillFrom leaves the top row current, which stands when the earlier row is no longer in the
    // window.
    int at = kept ? indexOf(window_, *kept) : -1;
    if (at >= 0) current_ = at;
}

double RowWindow::position(const Row& row) const {
    if (!first_ || !last_) return 0;
    int at = orderColumn();
    // In record number order the number itself is the measure: record 250 of an estimated 1000 is
    // at 0.25.
    if (at < 0) return estimate_ > 0 ? std::clamp(double(row.recno()) / double(estimate_), 0.0, 1.0) : 0.0;
    const store::Column& c = source_.layout()->column(at);
    double a, b, x;
    if (c.kind == Kind::Numeric) {
        a = spread(first_->value(at));
        b = spread(last_->value(at));
        x = spread(row.value(at));
    } else if (c.kind == Kind::Char) {
        a = space_->at(keyBytes(c, first_->value(at)));
        b = space_->at(keyBytes(c, last_->value(at)));
        x = space_->at(keyBytes(c, row.value(at)));
    } else {
        return 0.5;
    }
    // When the ends have equal keys there is no distance to divide by, and the result is 0.
    return b > a ? std::clamp((x - a) / (b - a), 0.0, 1.0) : 0.0;
}

std::optional<Value> RowWindow::keyAt(double f) const {
    int at = orderColumn();
    if (!first_ || !last_ || at < 0) return std::nullopt;
    const store::Column& c = source_.layout()->column(at);
    if (c.kind == Kind::Numeric) {
        double a = spread(first_->value(at)), b = spread(last_->value(at));
        return Value(unspread(a + f * (b - a), c.decimals));
    }
    if (c.kind != Kind::Char) return std::nullopt;
    double a = space_->at(keyBytes(c, first_->value(at))), b = space_->at(keyBytes(c, last_->value(at)));
    return Value(QString::fromUtf8(space_->key(a + f * (b - a))));
}

// The keys' alphabets from a sample: the ends, and the rows found at evenly spread keys, first
// spread over every character, then over what the first sample showed.
void RowWindow::learnKeys() {
    int at = orderColumn();
    if (at < 0 || !first_ || !last_) return;
    const store::Column& c = source_.layout()->column(at);
    if (c.kind != Kind::Char) return;
    std::vector<QByteArray> sample{keyBytes(c, first_->value(at)), keyBytes(c, last_->value(at))};
    // reset must come before the first keyAt, which measures the ends with these alphabets. Each
    // round then learns from the whole sample so far, and the next one seeks its keys through the
    // result.
    space_->reset(sample[0], sample[1]);
    for (int round = 0; round < rounds; ++round) {
        for (int i = 0; i < samples; ++i) {
            // The middle of each sixteenth is sought, from 1/32 to 31/32, because both ends are in
            // the sample already.
            std::optional<Value> key = keyAt((i + 0.5) / samples);
            if (!key) break;
            Row p = probe(*key);
            for (const Row& r : read(&p, false, 1))
                sample.push_back(keyBytes(c, r.value(at)));
        }
        space_->learn(sample);
    }
}

// The row after the window's last one (before its first): the window moves by one onto it.
bool RowWindow::nextTo(const Row& row, bool forward) {
    if (window_.empty()) return false;
    // One row is read first to see whether it is the wanted one, so the window stays put when it
    // is not.
    std::vector<Row> beyond = read(forward ? &window_.back() : &window_.front(), !forward, 1);
    if (beyond.empty() || beyond.front().recno() != row.recno()) return false;
    shift(forward ? 1 : -1);
    current_ = forward ? int(window_.size()) - 1 : 0;
    return true;
}

void RowWindow::showRow(const Row& row) {
    if (int at = indexOf(window_, row.recno()); at >= 0) {
        // The caller's copy replaces the one in the window, so changed values show without another
        // read.
        window_[size_t(at)] = row;
        current_ = at;
        return;
    }
    if (nextTo(row, true) || nextTo(row, false)) return;
    fillFrom(row, true);
}

double RowWindow::fraction() const {
    if (window_.empty()) return 0;
    // The ends are tested before the key is measured. At the end of the list the top row is still
    // some rows short of the last, so its own position could stay below 1. A list that fits the
    // window gives 0.
    if (first_ && window_.front().recno() == first_->recno()) return 0;
    if (last_ && window_.back().recno() == last_->recno()) return 1;
    return position(window_.front());
}

void RowWindow::seekFraction(double f) {
    if (f <= 0) return top();
    if (f >= 1) return bottom();
    std::optional<Value> key = keyAt(f);
    if (!key) return top();
    // The key worked out from the fraction need not exist; the first row at or after it becomes
    // the top of the window where enough rows follow.
    Row p = probe(*key);
    std::vector<Row> rows = read(&p, false, 1);
    if (rows.empty()) return bottom();
    fillFrom(rows.front(), true);
}

} // namespace zop::ui
