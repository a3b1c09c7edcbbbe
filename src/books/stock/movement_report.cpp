/*
 * Reads a run's movement table straight from the bytes of its mapped DBF file. readMovements()
 * picks record numbers by kind and filter, sorts them by raw key bytes and returns the
 * MovementRows object as the row source, which decodes rows as they are asked for. sellingValues()
 * sums over the same kind of object without choosing rows. Either one uses the file up, since
 * MovementRows removes it when destroyed, so a movement table can be read by one of them, once.
 */
#include "books/stock/movement_report.h"

#include "books/schema/tables.h"
#include "core/codepage.h"
#include "core/error.h"
#include "dbf/table.h"
#include "store/dbf_table.h"
#include "store/sqlite.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace zop::books::stock {

namespace {

// Lets readMovements() load the article list only when a bound needs it.
bool readsArticles(const Filter& filter) {
    for (const Bound& b : filter.bounds())
        if (b.ofArticle) return true;
    return false;
}

// The article list's groups, read at once: no lock of the store stays while the rows are read.
std::unordered_map<QString, QString> groups(store::Connection& c) {
    // emplace() keeps the first row read for a code that stands in the list twice.
    std::unordered_map<QString, QString> out;
    store::ReadTransaction read(c);
    store::Statement st = c.prepare("SELECT sif_ar, sif_gr FROM sifranti.arti");
    while (st.step())
        out.emplace(QString::fromUtf8(st.utf8(0)), QString::fromUtf8(st.utf8(1)));
    return out;
}

// Lowest byte first, whatever the machine's own order: the bytes 34 12 (hex) give 0x1234. At most
// 4 bytes fit the result.
std::uint32_t little(const uchar* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

// A number as the engine writes it: blanks, a sign, digits and a point.
Decimal number(const uchar* p, int width, int decimals) {
    // Digits gather in v as a whole number and `fraction` counts those after the point, −1 while
    // none was seen. "-12.5" with 2 decimals: v = 125, fraction = 1, one zero is added, so −1250
    // scaled by 2 is −12.50. A blank field gives 0.
    std::int64_t v = 0;
    int fraction = -1;
    bool minus = false;
    for (int i = 0; i < width; ++i) {
        const char ch = char(p[i]);
        if (ch >= '0' && ch <= '9') {
            v = v * 10 + (ch - '0');
            if (fraction >= 0) ++fraction;
        } else if (ch == '.') {
            fraction = 0;
        } else if (ch == '-') {
            minus = true;
        }
    }
    for (int f = std::max(fraction, 0); f < decimals; ++f)
        v *= 10;
    return Decimal::fromScaled(minus ? -v : v, decimals);
}

// YYYYMMDD, or blanks for none.
QDate date(const uchar* p) {
    // The first character that is not a digit ends it with a null date, so a blank field is
    // settled at once.
    int v[8];
    for (int i = 0; i < 8; ++i) {
        if (p[i] < '0' || p[i] > '9') return QDate();
        v[i] = p[i] - '0';
    }
    return QDate(v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3], v[4] * 10 + v[5], v[6] * 10 + v[7]);
}

// The places 0..n-1 in the order of their keys (each `length` bytes of `keys`), equal keys in their
// own order. The first `first` bytes (an article's code, a kind) take few values: the rows are
// dealt out by them, those values sorted, then each value's rows sorted by the rest of the key.
std::vector<std::uint32_t> inKeyOrder(const std::string& keys, int length, int first, std::size_t n) {
    auto at = [&](std::uint32_t i, int from) { return keys.data() + std::size_t(i) * size_t(length) + from; };
    // The views point into `keys`, which must stay unchanged during the call. Values are numbered
    // as they first appear, so each row needs one hash lookup and only the few distinct values are
    // sorted.
    std::unordered_map<std::string_view, std::uint32_t> bucketOf;
    std::vector<std::string_view> values;
    std::vector<std::uint32_t> bucket(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        auto [it, fresh] = bucketOf.try_emplace(std::string_view(at(i, 0), size_t(first)), values.size());
        if (fresh) values.push_back(it->first);
        bucket[i] = it->second;
    }
    std::vector<std::uint32_t> byValue(values.size());
    for (std::uint32_t b = 0; b < byValue.size(); ++b)
        byValue[b] = b;
    // string_view compares bytes as unsigned, as memcmp does below, so both parts of the key
    // follow one order.
    std::sort(byValue.begin(), byValue.end(),
              [&](std::uint32_t a, std::uint32_t b) { return values[a] < values[b]; });
    // A counting sort: counts per rank become start places. Rows with values B, A, B: A has rank 0
    // and B rank 1, the counts make begin = 0, 1, 3, and place becomes 1, 0, 2. Rows of one value
    // are dealt in rising order, which the stable sort below relies on for equal keys.
    std::vector<std::size_t> begin(values.size() + 1, 0); // by rank
    std::vector<std::uint32_t> rank(values.size());
    for (std::uint32_t r = 0; r < rank.size(); ++r)
        rank[byValue[r]] = r;
    for (std::uint32_t i = 0; i < n; ++i)
        ++begin[rank[bucket[i]] + 1];
    for (std::size_t r = 0; r < values.size(); ++r)
        begin[r + 1] += begin[r];
    std::vector<std::size_t> next(begin.begin(), begin.end() - 1);
    std::vector<std::uint32_t> place(n);
    for (std::uint32_t i = 0; i < n; ++i)
        place[next[rank[bucket[i]]]++] = i;
    // With a key of one column nothing is left to compare, and the dealing alone gives the order.
    const int rest = length - first;
    if (rest > 0)
        for (std::size_t r = 0; r < values.size(); ++r)
            std::stable_sort(place.begin() + std::ptrdiff_t(begin[r]),
                             place.begin() + std::ptrdiff_t(begin[r + 1]),
                             [&](std::uint32_t a, std::uint32_t b) {
                                 return std::memcmp(at(a, first), at(b, first), size_t(rest)) < 0;
                             });
    return place;
}

// Two kinds of number are in use: record() and rowOf() take a record's number in the file from 0,
// while at() and readColumns() take a place in chosen_. Until keep() is called size() is 0, though
// the records can be read directly. The const readers write to the mutable caches, so one object
// must not be read from two threads at once.
class MovementRows final : public report::Source {
public:
    MovementRows(const QString& path)
        : file_(path) {
        {
            // Opened only for the declared layout; the block closes it before the file is opened
            // again for its fields.
            store::DbfTable declared(path, &zop::tables::temp);
            layout_ = declared.layout();
        }
        dbf::Table t = dbf::Table::open(path, {.readOnly = true});
        cp_ = t.codePage();
        // fields_ follows the layout's column order, not the file's, so one index serves both. The
        // fields are copied because the table goes away with the constructor.
        for (int i = 0; i < layout_->size(); ++i) {
            const int at = t.indexOf(layout_->column(i).name);
            if (at < 0)
                throw Error(ErrorCode::Schema,
                            QStringLiteral("TEMP nima stolpca %1").arg(layout_->column(i).name), {}, path);
            fields_.push_back(t.fields()[at]);
        }
        if (!file_.open(QIODevice::ReadOnly))
            throw Error(ErrorCode::General, QStringLiteral("Ne morem odpreti %1").arg(path),
                        QStringLiteral("branje premikov"), path);
        const qint64 size = file_.size();
        // An empty file can't be mapped, and one under 32 bytes lacks the fixed part of a DBF
        // header, from which the counts are read next.
        base_ = size > 0 ? file_.map(0, size) : nullptr;
        if (!base_ || size < 32)
            throw Error(ErrorCode::General, QStringLiteral("Ne morem brati %1").arg(path),
                        QStringLiteral("branje premikov"), path);
        count_ = little(base_ + 4, 4);
        header_ = little(base_ + 8, 2);
        length_ = little(base_ + 10, 2);
        // The header's count is cut to the whole records the file has room for: size 1000, header
        // 200 and length 100 allow 8, even if the header says 10. The max() keeps a length of 0
        // from dividing.
        count_ =
            std::uint32_t(std::min<qint64>(count_, (size - header_) / std::max<std::uint32_t>(length_, 1)));
    }
    // The table belongs to this object and goes with it, so the rows must be read while it lives.
    ~MovementRows() override {
        file_.close();
        QFile::remove(file_.fileName());
    }

    // Below 0 for a name not in the layout; field() does not check its index, so a name from
    // outside is tested first.
    int column(const char* name) const { return layout_->indexOf(QString::fromLatin1(name)); }
    const uchar* record(std::uint32_t n) const { return base_ + header_ + std::size_t(n) * length_; }
    std::uint32_t count() const { return count_; }
    const dbf::Field& field(int column) const { return fields_[size_t(column)]; }
    CodePage codePage() const { return cp_; }

    // `r` is the record's start, the deletion mark included, and offsets count from there. Types
    // other than numbers and dates are decoded as text without their trailing blanks.
    store::Value value(const uchar* r, const dbf::Field& f) const {
        const uchar* p = r + f.offset;
        if (f.type == 'N' || f.type == 'F') return number(p, f.width, f.decimals);
        if (f.type == 'D') return date(p);
        int w = f.width;
        while (w > 0 && p[w - 1] == ' ')
            --w;
        return decode(QByteArrayView(p, w), cp_);
    }
    // Gives the same kind of value as value() does for the field, so a row read in part still has
    // the right type in every column.
    static store::Value blank(const dbf::Field& f) {
        if (f.type == 'N' || f.type == 'F') return Decimal();
        if (f.type == 'D') return QDate();
        return QString();
    }

    // The whole row, or only the columns `only` with the others blank.
    store::Row rowOf(std::uint32_t n, const std::vector<int>* only = nullptr) const {
        const uchar* r = record(n);
        std::vector<store::Value> values;
        values.reserve(fields_.size());
        for (const dbf::Field& f : fields_)
            values.push_back(only ? blank(f) : value(r, f));
        if (only)
            for (int i : *only)
                values[size_t(i)] = value(r, fields_[size_t(i)]);
        // DBF records are numbered from 1, hence n + 1.
        return store::Row(layout_, std::int64_t(n) + 1, std::move(values));
    }

    void keep(std::vector<std::uint32_t> chosen) { chosen_ = std::move(chosen); }

    std::int64_t size() const override { return std::int64_t(chosen_.size()); }
    // A group's footer reads its rows again: the last few stand decoded.
    const store::Row& at(std::int64_t i) const override {
        // Each place has one slot, its remainder by 4096: places 5 and 4101 share slot 5. The
        // returned reference therefore holds only until another place with the same slot is read.
        const std::size_t slot = std::size_t(i) % cached;
        if (cachedAt_[slot] != i) {
            cache_[slot] = rowOf(chosen_[size_t(i)]);
            cachedAt_[slot] = i;
        }
        return cache_[slot];
    }
    // Few rows, written over in place: a row made anew for each, or many kept, would cost more
    // than reading the columns.
    const store::Row& readColumns(std::int64_t i, const std::vector<int>& columns) const override {
        // Rows held for another set of columns would show blanks in the new ones, so a change of
        // columns drops them all.
        if (columns != columns_) {
            columns_ = columns;
            some_ = {}; // read for other columns
            someAt_.fill(-1);
        }
        // With 16 slots, place 20 overwrites place 4: a caller that needs a row for longer must
        // copy it.
        const std::size_t slot = std::size_t(i) % some_.size();
        store::Row& row = some_[slot];
        if (someAt_[slot] == i) return row;
        const std::uint32_t n = chosen_[size_t(i)];
        // A slot not used since the columns changed has no layout yet and gets a full row, blank
        // outside the columns. Later only those columns are rewritten, so the blanks stay right.
        if (!row.layout()) {
            row = rowOf(n, &columns_);
        } else {
            const uchar* r = record(n);
            for (int c : columns_)
                row.setStored(c, value(r, fields_[size_t(c)]));
            row.setRecno(std::int64_t(n) + 1);
        }
        someAt_[slot] = i;
        return row;
    }
    store::LayoutPtr layout() const override { return layout_; }

private:
    QFile file_;
    store::LayoutPtr layout_;
    std::vector<dbf::Field> fields_;
    CodePage cp_ = CodePage::Cp1250;
    uchar* base_ = nullptr;
    std::uint32_t count_ = 0, header_ = 0, length_ = 1;
    std::vector<std::uint32_t> chosen_;
    static constexpr std::size_t cached = 4096;
    mutable std::vector<std::int64_t> cachedAt_ = std::vector<std::int64_t>(cached, -1);
    mutable std::vector<store::Row> cache_ = std::vector<store::Row>(cached);
    mutable std::vector<int> columns_; // of the rows in some_, the others blank
    mutable std::array<store::Row, 16> some_;
    // −1 is no place, so no slot matches before it is filled.
    mutable std::array<std::int64_t, 16> someAt_ = [] {
        std::array<std::int64_t, 16> a;
        a.fill(-1);
        return a;
    }();
};

} // namespace

// Takes over `file`: it is removed once the returned rows' source is let go. An empty `kinds`
// takes every kind, and an empty `order` leaves the rows as they stand in the file.
PrintRows readMovements(store::Connection& c, const QString& file, const Filter& filter,
                        const MovementChoice& choice) {
    auto rows = std::make_shared<MovementRows>(file);
    std::unordered_map<QString, QString> group;
    if (readsArticles(filter)) group = groups(c);
    // A code missing from the article list counts as having an empty group.
    const Filter::ArticleColumn article = [&](const QString& code, const QString&) {
        auto it = group.find(code);
        return it == group.end() ? QString() : it->second;
    };
    // Padded with blanks to the field's width, so a kind is compared with the record's bytes
    // without decoding it.
    std::vector<QByteArray> kinds;
    for (const QString& k : choice.kinds)
        kinds.push_back(k.toLatin1().leftJustified(rows->field(rows->column("tip_dok")).width, ' '));
    const dbf::Field& tip = rows->field(rows->column("tip_dok"));
    // The pointers lead into fields_ of `rows`, which does not change after construction. Each
    // order column is checked here, before the records are gone through.
    std::vector<const dbf::Field*> key;
    int keyLength = 0;
    for (const QString& o : choice.order) {
        const int i = rows->layout()->indexOf(o);
        if (i < 0) throw Error(ErrorCode::Schema, QStringLiteral("TEMP nima stolpca %1").arg(o), {}, file);
        key.push_back(&rows->field(i));
        keyLength += rows->field(i).width;
    }

    std::vector<std::uint32_t> chosen;
    std::string keys;
    for (std::uint32_t n = 0; n < rows->count(); ++n) {
        const uchar* r = rows->record(n);
        // An asterisk in a record's first byte marks it as deleted.
        if (r[0] == '*') continue;
        if (!kinds.empty() && std::none_of(kinds.begin(), kinds.end(), [&](const QByteArray& k) {
                return std::memcmp(r + tip.offset, k.constData(), size_t(tip.width)) == 0;
            }))
            continue;
        // The filter needs the whole row decoded, the dearest step, so it comes after the tests on
        // raw bytes and is skipped when there are no bounds.
        if (!filter.empty() && !filter.passes(rows->rowOf(n), article)) continue;
        chosen.push_back(n);
        // One key of keyLength bytes per chosen record, in step with `chosen`. Raw bytes order
        // dates rightly as YYYYMMDD, and text by its code page, not by the alphabet of a language.
        for (const dbf::Field* f : key)
            keys.append(reinterpret_cast<const char*>(r + f->offset), size_t(f->width));
    }
    if (keyLength > 0) {
        // The result holds places in `chosen`, not record numbers, so it is mapped back: chosen 3,
        // 5, 9 with places 2, 0, 1 becomes 9, 3, 5.
        const std::vector<std::uint32_t> place =
            inKeyOrder(keys, keyLength, key.front()->width, chosen.size());
        std::vector<std::uint32_t> sorted(chosen.size());
        for (std::size_t i = 0; i < place.size(); ++i)
            sorted[i] = chosen[place[i]];
        chosen = std::move(sorted);
    }
    rows->keep(std::move(chosen));
    PrintRows out;
    out.layout = rows->layout();
    // The source shares ownership of `rows`, which keeps the mapping and the file alive while the
    // rows are printed.
    out.source = rows;
    return out;
}

// Received and issued quantities are each multiplied by their own row's pcena: 10 in and 4 out at
// 2.00 add 20 and 8. The file is removed on return.
std::map<QString, SellingValues> sellingValues(const QString& file) {
    MovementRows rows(file);
    const dbf::Field &code = rows.field(rows.column("sif_ar")), &pcena = rows.field(rows.column("pcena")),
                     &prejem = rows.field(rows.column("prejem")), &izdaja = rows.field(rows.column("izdaja"));
    // Sums are kept under the code's raw bytes, so a code is decoded once at the end, not for
    // every record.
    std::unordered_map<std::string, SellingValues> by;
    for (std::uint32_t n = 0; n < rows.count(); ++n) {
        const uchar* r = rows.record(n);
        if (r[0] == '*') continue;
        SellingValues& v =
            by[std::string(reinterpret_cast<const char*>(r + code.offset), size_t(code.width))];
        const Decimal price = number(r + pcena.offset, pcena.width, pcena.decimals);
        v.received += number(r + prejem.offset, prejem.width, prejem.decimals) * price;
        v.issued += number(r + izdaja.offset, izdaja.width, izdaja.decimals) * price;
    }
    // Decoded and trimmed, the codes can be looked up by the text of the article list, as worst()
    // does.
    std::map<QString, SellingValues> out;
    for (auto& [bytes, v] : by)
        out.emplace(decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())), rows.codePage()).trimmed(),
                    v);
    return out;
}

} // namespace zop::books::stock
