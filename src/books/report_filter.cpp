/*
 * Turns the fields of the filter dialogs into a list of bounds and applies that list in two ways:
 * passes() compares a row in memory, sql() writes the same test as an SQL condition with numbered
 * parameters. The izfilter overloads and dateRange build the list, leaving out empty fields, and a
 * row has to meet every bound in it. The none_ flag overrides the bounds in both ways. A change to
 * compare() or cut() needs its counterpart in sql(), or the two would pick different rows.
 */
#include "books/report_filter.h"

#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "core/error.h"
#include "core/format.h"
#include "store/sqlite.h"
#include "store/stored.h"

namespace zop::books {

namespace {

QString rtrim(const QString& s) {
    return store::withoutTrailingBlanks(s);
}

// A row's code as far as the bound compares it. Blank sorts below every printable character, so
// comparing without trailing blanks orders codes as comparing them padded does.
QString cut(const QString& code, int compared) {
    // Blanks are trimmed after the cut, because cutting can bare one: "A B" cut to 2 characters is
    // "A ", compared as "A".
    return rtrim(compared > 0 ? code.left(compared) : code);
}

int compareText(const QString& a, const QString& b) {
    const QByteArray x = a.toUtf8(), y = b.toUtf8(); // as SQLite compares: by bytes
    return x < y ? -1 : y < x ? 1 : 0;
}

int compare(const store::Value& row, const Bound& b) {
    switch (b.column.kind) {
    case Kind::Numeric: {
        const Decimal& x = std::get<Decimal>(row);
        const Decimal& y = std::get<Decimal>(b.value);
        return x < y ? -1 : y < x ? 1 : 0;
    }
    case Kind::Date: {
        const QDate& x = std::get<QDate>(row); // an empty date comes before every date
        const QDate& y = std::get<QDate>(b.value);
        // This holds against an empty bound as well, so an undated row fails any first date and
        // passes any last date, including the empty one dateRange adds.
        if (!x.isValid()) return -1;
        return x < y ? -1 : y < x ? 1 : 0;
    }
    default:
        return compareText(cut(std::get<QString>(row), b.compared), std::get<QString>(b.value));
    }
}

store::Column declared(const TableDef& t, std::string_view column) {
    // The result of column() is dereferenced at once, so the name must be one that the table
    // declares.
    return store::columnOf(*t.column(column));
}

// `stripped` removes blanks at both ends and compares only as many characters as were typed;
// otherwise the text is cut to the column's width, loses its trailing blanks and is compared over
// that width. A field that is blank after this adds no bound.
void addText(Filter& f, const char* caption, const store::Column& c, const QString& from, const QString& to,
             bool stripped = false, bool ofArticle = false) {
    auto add = [&](const QString& raw, Bound::Side side) {
        QString v = stripped ? raw.trimmed() : rtrim(raw.left(c.width));
        if (v.isEmpty()) return;
        f.add({QString::fromUtf8(caption), c, side, v, stripped ? int(v.size()) : c.width, ofArticle});
    };
    add(from, Bound::From);
    add(to, Bound::To);
}

QString shown(const Bound& b) {
    if (auto* d = std::get_if<Decimal>(&b.value)) return formatNumber(*d, b.column.decimals, false);
    if (auto* d = std::get_if<QDate>(&b.value)) return formatDate(*d);
    return std::get<QString>(b.value);
}

} // namespace

bool Filter::passes(const store::Row& row, const ArticleColumn& article) const {
    // Checked before the bounds, as a filter that passes nothing may have none at all.
    if (none_) return false;
    for (const Bound& b : bounds_) {
        store::Value v;
        if (b.ofArticle) {
            // The row's sif_ar leads to the article, and the callback reads the wanted column
            // there. Without a callback the value counts as empty, which fails a lower bound and
            // passes an upper one.
            QString code = std::get<QString>(row.value(row.layout()->indexOf(col::sif_ar)));
            v = article ? article(code, b.column.name) : QString();
        } else {
            int i = row.layout()->indexOf(b.column.name);
            if (i < 0)
                throw Error(ErrorCode::Schema,
                            QStringLiteral("Vrstice izpisa nimajo stolpca %1").arg(b.column.name), {},
                            row.layout()->table());
            v = row.value(i);
        }
        int c = compare(v, b);
        // Equal values give 0 and pass on both sides, which keeps both ends included.
        if (b.side == Bound::From ? c < 0 : c > 0) return false;
    }
    return true;
}

SqlCondition Filter::sql(const Place& place, int first) const {
    auto at = [&](const QString& column) { return place ? place(column) : store::quoted(column); };
    SqlCondition s;
    if (none_) return {QStringLiteral("0"), {}};
    QStringList terms;
    auto parameter = [&](SqlValue v) {
        s.values.push_back(std::move(v));
        // The value is already stored when its number is made: with `first` 3, the first value
        // becomes ?3 and the second ?4. A caller with parameters of its own passes the next free
        // number.
        return QStringLiteral("?%1").arg(first + int(s.values.size()) - 1);
    };
    for (const Bound& b : bounds_) {
        // A row whose article is not found gets an empty text through coalesce, as passes() does
        // without an answer. A bare NULL would fail upper bounds too.
        QString x = b.ofArticle
                        ? QStringLiteral("coalesce((SELECT a.%1 FROM sifranti.arti AS a WHERE a.sif_ar = "
                                         "%2 LIMIT 1), '')")
                              .arg(store::quoted(b.column.name), at(QStringLiteral("sif_ar")))
                        : at(b.column.name);
        QString bound;
        switch (b.column.kind) {
        case Kind::Numeric:
            bound = parameter(std::get<Decimal>(b.value).scaledTo(b.column.decimals));
            break;
        case Kind::Date:
            bound = parameter(std::get<QDate>(b.value).toString(Qt::ISODate));
            break;
        default:
            // The counterpart of cut(): for a group bound "A", compared is 1 and "A12" is tested
            // as "A". A bound over the full width needs no cutting. The length is added to the
            // values before the bound, and the explicit numbers keep each with its own
            // placeholder.
            if (b.compared > 0 && b.compared < b.column.width)
                x = QStringLiteral("rtrim(substr(%1, 1, %2))").arg(x, parameter(std::int64_t(b.compared)));
            bound = parameter(std::get<QString>(b.value));
        }
        terms << x + (b.side == Bound::From ? QStringLiteral(" >= ") : QStringLiteral(" <= ")) + bound;
    }
    s.where = terms.isEmpty() ? QStringLiteral("1") : terms.join(QStringLiteral(" AND "));
    return s;
}

Filter Filter::without(const QString& column) const {
    // Works on a copy, which keeps none_: a filter that passes nothing still does so after losing
    // its bounds.
    Filter f = *this;
    std::erase_if(f.bounds_, [&](const Bound& b) { return b.column.name == column; });
    return f;
}

QStringList Filter::describe() const {
    QStringList lines;
    for (size_t i = 0; i < bounds_.size(); ++i) {
        const Bound& b = bounds_[i];
        if (auto* d = std::get_if<QDate>(&b.value); d && !d->isValid()) continue; // shows as nothing
        QString line = b.caption + QStringLiteral(":");
        if (b.side == Bound::To) {
            lines << line + QStringLiteral(" do ") + shown(b);
            continue;
        }
        line += QStringLiteral(" od ") + shown(b);
        // A pair becomes one line only when the upper bound directly follows the lower one under
        // the same caption, so bounds have to be added in that order. The increment skips the
        // bound just written.
        if (i + 1 < bounds_.size() && bounds_[i + 1].caption == b.caption)
            line += QStringLiteral(" do ") + shown(bounds_[++i]);
        lines << line;
    }
    return lines;
}

Filter izfilter(const ArBounds& b) {
    Filter f;
    if (b.use[ArBounds::Partner])
        addText(f, "Poslovni partner", declared(tables::part, "sif_pp"), b.sif_pp1, b.sif_pp2);
    if (b.use[ArBounds::Article])
        addText(f, "Artikel", declared(tables::arti, "sif_ar"), b.sif_ar1, b.sif_ar2);
    if (b.use[ArBounds::CostCentre])
        addText(f, "Stroškovno mesto", declared(tables::stm, "sif_sm"), b.sif_sm1, b.sif_sm2);
    if (b.use[ArBounds::User])
        addText(f, "Uporabnik", declared(tables::upor, "sif_up"), b.sif_up1, b.sif_up2);
    if (b.use[ArBounds::Number]) {
        store::Column c = declared(tables::prevpart, "sif_dok");
        for (auto [v, side] : {std::pair{b.sif_dok1, Bound::From}, std::pair{b.sif_dok2, Bound::To}})
            if (v != Decimal()) f.add({QStringLiteral("Številka dokumenta"), c, side, v});
    }
    if (b.use[ArBounds::Date]) {
        store::Column c = declared(tables::prevpart, "datum_dok");
        for (auto [v, side] : {std::pair{b.datum1, Bound::From}, std::pair{b.datum2, Bound::To}})
            if (v.isValid()) f.add({QStringLiteral("Datum dokumenta"), c, side, v});
    }
    if (b.use[ArBounds::Group])
        addText(f, "Glavna grupa", declared(tables::grup, "sif_gr"), b.sif_gr1, b.sif_gr2, true, true);
    return f;
}

Filter dateRange(const QDate& datum1, const QDate& datum2) {
    ArBounds b;
    b.datum1 = datum1;
    b.datum2 = datum2;
    // izfilter drops invalid dates, so an empty last date has left no upper bound at this point
    // and is dealt with below.
    Filter f = izfilter(b);
    if (datum2.isValid()) return f;
    // An empty date stands below every date: between an empty first and an empty last date lie
    // the documents without a date, and after a first date nothing.
    if (datum1.isValid())
        f.passNone();
    else
        f.add(
            {QStringLiteral("Datum dokumenta"), declared(tables::prevpart, "datum_dok"), Bound::To, QDate()});
    return f;
}

Filter izfilter(const ArtiBounds& b) {
    Filter f;
    addText(f, "Artikel", declared(tables::arti, "sif_ar"), b.sif_ar1, b.sif_ar2);
    // Compared over the full width, unlike the group in the other dialog: from "A" to "A" takes in
    // group A but not A12, which sorts after it.
    addText(f, "Glavna grupa", declared(tables::grup, "sif_gr"), b.sif_gr1, b.sif_gr2);
    return f;
}

} // namespace zop::books
