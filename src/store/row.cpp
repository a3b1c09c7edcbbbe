/*
 * Holds a row's values over the columns a table really has, and checks what the program puts in.
 * Layout turns names and typed keys into column positions, and rows share it. Row::setValue sends
 * each value through fitted, while the constructor and setStored take values as they come. Each
 * row keeps a second copy, the values as last stored, and changes are told by comparing the two.
 */
#include "store/row.h"

#include "core/error.h"

namespace zop::store {

int characterCount(const QString& s) {
    int n = 0;
    for (qsizetype i = 0; i < s.size(); ++i)
        if (!s[i].isLowSurrogate()) ++n;
    return n;
}

// Only the space character goes; tabs and line ends stay.
QString withoutTrailingBlanks(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    return s.left(n);
}

Layout::Layout(QString table, std::vector<Column> columns, const TableDef* declared)
    : table_(std::move(table))
    , columns_(std::move(columns))
    , declared_(declared) {}

int Layout::indexOf(const QString& name) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

// The cache goes by id alone, so an id must always stand for the same column name. A negative id
// is looked up by name each time, and a failed lookup throws without being remembered. This const
// method writes byKey_ without a lock, so threads must not share a Layout unguarded.
int Layout::indexOfKey(int id, std::string_view name) const {
    if (id >= 0 && size_t(id) < byKey_.size() && byKey_[size_t(id)] > 0) return byKey_[size_t(id)] - 1;
    QString n = QString::fromUtf8(name.data(), qsizetype(name.size()));
    int i = indexOf(n);
    if (i < 0)
        throw Error(ErrorCode::Schema, QStringLiteral("Tabela %1 nima stolpca %2").arg(table_, n), {},
                    table_);
    if (id >= 0) {
        if (byKey_.size() <= size_t(id)) byKey_.resize(size_t(id) + 1, 0);
        // Column 0 is kept as 1, because resize fills the gaps with 0, meaning not looked up.
        byKey_[size_t(id)] = i + 1;
    }
    return i;
}

bool isEmpty(const Value& v) {
    // trimmed also removes tabs and line ends, so a memo of empty lines counts as empty.
    if (auto* s = std::get_if<QString>(&v)) return s->trimmed().isEmpty();
    if (auto* d = std::get_if<Decimal>(&v)) return d->isZero();
    if (auto* d = std::get_if<QDate>(&v)) return d->isNull();
    return !std::get<bool>(v);
}

bool isDelta(const Column& c) {
    // The actual kind decides too: a column declared delta but found as text has no difference to
    // write.
    return c.declared && c.declared->delta && c.kind == Kind::Numeric;
}

Value emptyValue(Kind kind) {
    switch (kind) {
    case Kind::Numeric:
        return Decimal();
    case Kind::Date:
        return QDate();
    case Kind::Logical:
        return false;
    case Kind::Char:
    case Kind::Memo:
        break;
    }
    return QString();
}

Value defaultValue(const Column& c, const QDate& today) {
    if (c.foreign || !c.declared || c.declared->defaultValue.empty()) return emptyValue(c.kind);
    std::string_view d = c.declared->defaultValue;
    switch (c.kind) {
    case Kind::Numeric:
        // Rounded to the decimals found in the table, which may differ from the declared ones.
        return Decimal::mustParse(d).rounded(c.decimals);
    case Kind::Date:
        // A text that is not an ISO date gives a null date, the same as empty.
        return d == "today" ? today : QDate::fromString(QString::fromLatin1(d), Qt::ISODate);
    case Kind::Logical:
        // Just these three spellings mean true; anything else is false.
        return d == "true" || d == "T" || d == ".T.";
    case Kind::Char:
    case Kind::Memo:
        break;
    }
    return QString::fromUtf8(d.data(), qsizetype(d.size()));
}

namespace {

[[noreturn]] void tooWide(const Layout& l, const Column& c, const QString& shown) {
    // The index comes from the address, so `c` must be a reference into this layout's own columns,
    // never a copy.
    refuseValue(l, int(&c - l.columns().data()), shown);
}

bool sameKind(Kind column, const Value& v) {
    switch (column) {
    case Kind::Char:
    case Kind::Memo:
        return std::holds_alternative<QString>(v);
    case Kind::Numeric:
        return std::holds_alternative<Decimal>(v);
    case Kind::Date:
        return std::holds_alternative<QDate>(v);
    case Kind::Logical:
        return std::holds_alternative<bool>(v);
    }
    return false;
}

} // namespace

void refuseValue(const Layout& layout, int column, const QString& shown) {
    constexpr int longest = 40; // a long text is named by its beginning
    QString s = characterCount(shown) > longest ? shown.left(longest) + QChar(0x2026) : shown;
    // The three texts go in through one arg call, so a "%2" inside the value is not taken for a
    // placeholder.
    throw Error(ErrorCode::Value,
                QStringLiteral("Vrednost %1 ne gre v stolpec %2 tabele %3")
                    .arg(s, layout.column(column).name, layout.table()),
                {}, layout.table());
}

Value fitted(const Layout& layout, int column, Value v) {
    const Column& c = layout.column(column);
    if (c.foreign || !sameKind(c.kind, v))
        throw Error(
            ErrorCode::Schema,
            QStringLiteral("Stolpec %1 tabele %2 ne sprejme te vrste vrednosti").arg(c.name, layout.table()),
            {}, layout.table());
    if (c.kind == Kind::Char) {
        // Blanks go before the width is measured: "abc  " fits a column of 3.
        QString s = withoutTrailingBlanks(std::get<QString>(v));
        if (characterCount(s) > c.width) tooWide(layout, c, QLatin1Char('"') + s + QLatin1Char('"'));
        return s;
    }
    if (c.kind == Kind::Numeric) {
        Decimal d = std::get<Decimal>(v).rounded(c.decimals);
        std::string shown = d.toString(c.decimals);
        // Sign and point count: at width 6 with 2 decimals, -12.50 fits and -123.50 is refused.
        if (int(shown.size()) > c.width) tooWide(layout, c, QString::fromStdString(shown));
        // The width does not cover this: nineteen nines take 19 characters yet exceed a 64-bit
        // integer. The failure is turned into one that names the column.
        try {
            (void)d.scaledTo(c.decimals); // the stored form is a 64-bit integer
        } catch (const Error&) {
            tooWide(layout, c, QString::fromStdString(shown));
        }
        return d;
    }
    if (c.kind == Kind::Date) {
        const QDate& d = std::get<QDate>(v);
        // A null date passes as empty; others need a year of at most four digits.
        if (!d.isNull() && (!d.isValid() || d.year() < 1 || d.year() > 9999))
            tooWide(layout, c, d.toString(Qt::ISODate));
    }
    // Memo text arrives here unchanged, with no width limit and its trailing blanks kept.
    return v;
}

// original_ copies values_, which works because values_ is declared first and so is already
// filled.
Row::Row(LayoutPtr layout, std::int64_t recno, std::vector<Value> stored)
    : layout_(std::move(layout))
    , recno_(recno)
    , values_(std::move(stored))
    , original_(values_) {}

Row Row::blank(LayoutPtr layout, const QDate& today) {
    std::vector<Value> values;
    values.reserve(size_t(layout->size()));
    for (const Column& c : layout->columns())
        values.push_back(defaultValue(c, today));
    // The defaults become the original values too, so a new row reports no change until something
    // is set.
    return Row(std::move(layout), 0, std::move(values));
}

void Row::setValue(int column, Value v) {
    // fitted throws before the assignment, so a refused value leaves the old one in place.
    values_[size_t(column)] = fitted(*layout_, column, std::move(v));
}

void Row::setStored(int column, Value v) {
    values_[size_t(column)] = v;
    // Both copies get the value, so the column no longer counts as changed.
    original_[size_t(column)] = std::move(v);
}

void Row::kindMismatch(int column) const {
    const Column& c = layout_->column(column);
    throw Error(ErrorCode::Schema,
                QStringLiteral("Stolpec %1 tabele %2 je druge vrste").arg(c.name, layout_->table()), {},
                layout_->table());
}

} // namespace zop::store
