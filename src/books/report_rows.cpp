/*
 * Puts a filter's condition into a SELECT, runs it inside a read transaction and turns the result
 * into rows or into sums by month. The filter gives its SQL text and its values apart: the text
 * goes into the WHERE clause, and bindAll then supplies the values by position. Each function
 * hands the filter a `place` callback that adds the table alias and quotes the name, so the
 * condition fits the aliases of the statement around it.
 */
#include "books/report_rows.h"

#include "books/schema/tables.h"
#include "books/station.h"
#include "store/installation.h"
#include "store/sqlite.h"
#include "store/sqlite_table.h"
#include "store/stored.h"
#include "store/table.h"

#include <map>

namespace zop::books {

namespace {

// The view only points into the byte array. In the calls below the temporary from toUtf8() lives
// until prepare returns, so the view must not be kept longer.
std::string_view sv(const QByteArray& b) {
    return {b.constData(), size_t(b.size())};
}

QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// SQL parameters count from 1, so the index is raised before the value is bound. A value that is
// not text must be a 64-bit integer, otherwise std::get throws.
void bindAll(store::Statement& st, const std::vector<SqlValue>& values) {
    int i = 0;
    for (const SqlValue& v : values) {
        ++i;
        if (auto* s = std::get_if<QString>(&v))
            st.bind(i, *s);
        else
            st.bind(i, std::get<std::int64_t>(v));
    }
}

QString table(const TableDef& t) {
    return store::quoted(store::schemaOf(t.home)) + '.' + store::quoted(qs(t.name));
}

} // namespace

PrintRows selectRows(store::Connection& c, const QString& select, const Filter& filter,
                     const QStringList& order) {
    auto place = [](const QString& column) { return QStringLiteral("r.") + store::quoted(column); };
    SqlCondition cond = filter.sql(place);
    // As a subquery, the select lets the filter and the order name its result columns, computed
    // ones too. Both texts go in with one arg call, so a "%1" inside either is not taken for a
    // placeholder.
    QString sql = QStringLiteral("SELECT * FROM (%1) AS r WHERE %2").arg(select, cond.where);
    if (!order.isEmpty()) {
        QStringList terms;
        for (const QString& o : order)
            terms << place(o);
        sql += QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", "));
    }
    store::ReadTransaction read(c);
    store::Statement st = c.prepare(sv(sql.toUtf8()));
    bindAll(st, cond.values);
    std::vector<store::Column> columns;
    for (int i = 0; i < st.columnCount(); ++i)
        columns.push_back(store::columnOfSqlType(st.columnName(i), st.declaredType(i)));
    PrintRows out;
    out.layout = std::make_shared<store::Layout>(QStringLiteral("izpis"), std::move(columns));
    // Rows are numbered from 1 in the order they are read, not by a record number of the table.
    std::int64_t n = 0;
    while (st.step()) {
        std::vector<store::Value> values;
        for (int i = 0; i < out.layout->size(); ++i)
            values.push_back(store::readValue(st, i, out.layout->column(i), out.layout->table()));
        out.rows.emplace_back(out.layout, ++n, std::move(values));
    }
    return out;
}

std::vector<MonthSum> maxi(store::Connection& c, const Documents& d, const Filter& filter) {
    const TableDef& lines = *d.lines;
    // A column that both tables have is read from the header, except sif_dok, which is taken from
    // the lines. Without a header everything comes from the lines.
    auto inHeader = [&](const QString& column) {
        return d.header && column != QLatin1String("sif_dok") && d.header->column(column.toStdString());
    };
    auto place = [&](const QString& column) {
        return (inHeader(column) ? QStringLiteral("h.") : QStringLiteral("l.")) + store::quoted(column);
    };
    const QString datum = QStringLiteral("datum_dok");
    SqlCondition cond = filter.sql(place);
    QString sql =
        QStringLiteral("SELECT %1, l.kolicina, l.znesek FROM %2 AS l").arg(place(datum), table(lines));
    // An inner join: a line whose sif_dok has no header drops out of the sums.
    if (d.header) sql += QStringLiteral(" JOIN %1 AS h ON h.sif_dok = l.sif_dok").arg(table(*d.header));
    sql += QStringLiteral(" WHERE ") + cond.where;

    // The definition must come from the table that `place` chose for the SELECT, since the value
    // is read by it.
    const store::Column date = store::columnOf(*(inHeader(datum) ? d.header : &lines)->column("datum_dok"));
    const store::Column kolicina = store::columnOf(*lines.column("kolicina"));
    const store::Column znesek = store::columnOf(*lines.column("znesek"));
    std::map<int, MonthSum> months;
    store::ReadTransaction read(c);
    store::Statement st = c.prepare(sv(sql.toUtf8()));
    bindAll(st, cond.values);
    const QString name = qs(lines.name);
    while (st.step()) {
        QDate day = std::get<QDate>(store::readValue(st, 0, date, name));
        // Lines of March 2001 and March 2002 both add to key 3. An invalid date goes to key 0,
        // which the map puts first.
        int m = day.isValid() ? day.month() : 0;
        MonthSum& sum = months[m];
        sum.mesec = m;
        sum.kolicina += std::get<Decimal>(store::readValue(st, 1, kolicina, name));
        sum.znesek += std::get<Decimal>(store::readValue(st, 2, znesek, name));
    }
    std::vector<MonthSum> out;
    for (auto& [m, sum] : months)
        out.push_back(sum);
    return out;
}

} // namespace zop::books
