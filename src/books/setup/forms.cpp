/*
 * Creates a table in one of three forms. The current form goes straight to createTable, while the
 * old form is createWith() over the declared columns less those an upgrade adds. createWith()
 * writes the CREATE TABLE itself and adds the indexes in the same write scope.
 */
#include "books/setup/forms.h"

#include "store/ddl.h"
#include "store/sqlite.h"
#include "store/stored.h"

#include <QStringList>

namespace zop::books::setup {

using namespace zop::store;

void createCurrent(Connection& c, const QString& schema, const TableDef& def) {
    createTable(c, schema, def);
}

std::vector<Column> oldColumns(const TableDef& def) {
    std::vector<Column> out;
    for (const ColumnDef& d : def.columns)
        if (!d.addedByUpgrade) out.push_back(columnOf(d));
    return out;
}

void createOld(Connection& c, const QString& schema, const TableDef& def) {
    createWith(c, schema, def, oldColumns(def));
}

void createWith(Connection& c, const QString& schema, const TableDef& def,
                const std::vector<Column>& columns) {
    QStringList definitions;
    auto has = [&](const QString& name) {
        for (const Column& col : columns)
            if (col.name.compare(name, Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    for (const Column& col : columns)
        definitions << columnDefinition(col);
    WriteScope scope(c);
    QString table = QString::fromUtf8(def.name.data(), qsizetype(def.name.size()));
    QByteArray sql =
        ("CREATE TABLE " + quoted(schema) + '.' + quoted(table) + " (" + definitions.join(", ") + ")")
            .toUtf8();
    c.exec({sql.constData(), size_t(sql.size())});
    // A tag's expression is column names joined by plus signs, and the index is made only when the
    // table has them all: for a+b, a table with a but not b gets no index. The closing false
    // leaves it not unique.
    for (const TagDef& tag : def.tags) {
        bool complete = true;
        for (const QString& n : QString::fromUtf8(tag.expression.data(), qsizetype(tag.expression.size()))
                                    .split(QLatin1Char('+')))
            complete = complete && has(n);
        if (complete) createIndex(c, schema, def, tag, false);
    }
    scope.commit();
}

} // namespace zop::books::setup
