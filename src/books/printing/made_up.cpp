/*
 * Builds sample rows from nothing but a table's column descriptions, and a layout from a table's
 * declaration. Values depend on the row index, the row count and the given day, so the same
 * arguments give the same rows.
 */
#include "books/printing/made_up.h"

#include "core/error.h"
#include "store/stored.h"

namespace zop::books::printing {

namespace {

// Three rows share each code, so that a layout's groups have rows to sum.
store::Value madeUp(const store::Column& c, int i, int count, const QDate& today) {
    switch (c.kind) {
    case Kind::Char: {
        // Rows 0 to 2 get "1", rows 3 to 5 get "2"; narrow columns of up to four characters get
        // such a number too.
        if (c.name.startsWith(QLatin1String("sif")) || c.width <= 4) return QString::number(i / 3 + 1);
        return QStringLiteral("%1 %2").arg(c.name.toUpper()).arg(i + 1).left(c.width);
    }
    case Kind::Numeric: {
        Decimal v(i % 9 + 1);
        // The fraction is added only where there is room: width 6 with 2 decimals gives 1.25 in
        // the first row, width 4 with 2 decimals stays at 1.
        if (c.decimals > 0 && c.width - c.decimals >= 3) v = v + Decimal::mustParse("0.25");
        return v;
    }
    case Kind::Date:
        // With 12 rows the dates run from twelve days ago to yesterday.
        return today.addDays(i - count);
    case Kind::Logical:
        return i % 2 == 0;
    case Kind::Memo:
        return QStringLiteral("Opomba k vrstici %1").arg(i + 1);
    }
    return QString();
}

} // namespace

std::vector<store::Row> madeUpRows(const store::LayoutPtr& layout, int count, const QDate& today) {
    std::vector<store::Row> rows;
    for (int i = 0; i < count; ++i) {
        store::Row r = store::Row::blank(layout, today);
        for (int c = 0; c < layout->size(); ++c) {
            if (layout->column(c).foreign) continue;
            // Each column is tried on its own, so one value that does not fit does not cost the
            // row its others.
            try {
                r.setValue(c, madeUp(layout->column(c), i, count, today));
            } catch (const Error&) {
                // Too wide for its column: the column keeps its default.
            }
        }
        r.setRecno(i + 1);
        rows.push_back(std::move(r));
    }
    return rows;
}

store::LayoutPtr declaredLayout(const TableDef& def) {
    std::vector<store::Column> columns;
    for (const ColumnDef& d : def.columns)
        columns.push_back(store::columnOf(d));
    return std::make_shared<const store::Layout>(
        QString::fromUtf8(def.name.data(), qsizetype(def.name.size())), std::move(columns), &def);
}

} // namespace zop::books::printing
