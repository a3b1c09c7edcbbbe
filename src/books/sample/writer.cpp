/*
 * Reads a table's actual layout and prepares statements from it once, so that writing a row is
 * only binding and running. Appender covers the declared columns and Updater a named few. In both,
 * the order of the column indexes fixes the parameter numbers, so the SQL and the binding loops
 * have to walk the same list.
 */
#include "books/sample/writer.h"

#include "core/error.h"
#include "store/ddl.h"
#include "store/stored.h"

#include <QStringList>

namespace zop::books::sample {

namespace {

store::LayoutPtr layoutOf(store::Connection& c, const QString& schema, const TableDef& def) {
    QString name = QString::fromUtf8(def.name.data(), qsizetype(def.name.size()));
    store::LayoutPtr layout = store::readLayout(c, schema, name, &def);
    // A missing table stops the work here, before any SQL is built on it.
    if (!layout) throw Error(ErrorCode::Schema, QStringLiteral("Tabele %1 ni").arg(name), {}, name);
    return layout;
}

QString qualified(const QString& schema, const TableDef& def) {
    return store::quoted(schema) + '.' +
           store::quoted(QString::fromUtf8(def.name.data(), qsizetype(def.name.size())));
}

store::Statement prepared(store::Connection& c, const QString& sql) {
    // The UTF-8 copy needs a name of its own, because the statement text passed on points into it.
    QByteArray utf8 = sql.toUtf8();
    return c.prepare({utf8.constData(), size_t(utf8.size())});
}

// Gives positions in the table as it stands; columns that are undeclared or foreign are left out
// of the INSERT.
std::vector<int> declaredColumns(const store::Layout& layout) {
    std::vector<int> out;
    for (int i = 0; i < layout.size(); ++i)
        if (layout.column(i).declared && !layout.column(i).foreign) out.push_back(i);
    return out;
}

QString insertSql(const QString& table, const store::Layout& layout, const std::vector<int>& columns) {
    QStringList names, params;
    for (int i : columns) {
        names << store::quoted(layout.column(i).name);
        params << QStringLiteral("?%1").arg(params.size() + 1);
    }
    return "INSERT INTO " + table + " (" + names.join(", ") + ") VALUES (" + params.join(", ") + ")";
}

} // namespace

// The column list and the statement are built from the blank row's layout, so the blank row must
// stay declared before both in the class.
Appender::Appender(store::Connection& c, const QString& schema, const TableDef& def, const QDate& today)
    : c_(c)
    , table_(qualified(schema, def))
    , blank_(store::Row::blank(layoutOf(c, schema, def), today))
    , columns_(declaredColumns(*blank_.layout()))
    , insert_(prepared(c, insertSql(qualified(schema, def), *blank_.layout(), columns_))) {}

// Returns the new row's id, which callers keep as the record number for later updates.
std::int64_t Appender::append(const store::Row& row) {
    int p = 1;
    for (int i : columns_)
        store::bindValue(insert_, p++, row.layout()->column(i), row.value(i));
    insert_.run();
    ++count_;
    return c_.lastRowid();
}

bool Appender::appendNew(const store::Row& row, TextCol key) {
    QString column = QString::fromUtf8(key.name.data(), qsizetype(key.name.size()));
    store::Statement find =
        prepared(c_, "SELECT 1 FROM " + table_ + " WHERE " + store::quoted(column) + " = ?1");
    if (find.bind(1, row[key]).step()) return false;
    append(row);
    return true;
}

bool Appender::isEmpty() {
    return !prepared(c_, "SELECT 1 FROM " + table_ + " LIMIT 1").step();
}

// The column list is filled while the statement is being initialised. Both it and the layout must
// therefore be declared before the statement. An unknown column name throws.
Updater::Updater(store::Connection& c, const QString& schema, const TableDef& def,
                 std::initializer_list<std::string_view> columns)
    : layout_(layoutOf(c, schema, def))
    , update_([&] {
        QStringList sets;
        for (std::string_view n : columns) {
            QString name = QString::fromUtf8(n.data(), qsizetype(n.size()));
            int i = layout_->indexOf(name);
            if (i < 0) throw Error(ErrorCode::Schema, QStringLiteral("Ni stolpca %1").arg(name));
            columns_.push_back(i);
            sets << store::quoted(name) + QStringLiteral(" = ?%1").arg(sets.size() + 1);
        }
        return prepared(c, "UPDATE " + qualified(schema, def) + " SET " + sets.join(", ") +
                               QStringLiteral(" WHERE rowid = ?%1").arg(sets.size() + 1));
    }()) {}

void Updater::update(const store::Row& row) {
    int p = 1;
    for (int i : columns_)
        store::bindValue(update_, p++, layout_->column(i), row.value(i));
    // The record number takes the parameter after the last column: with two columns it is ?3.
    update_.bind(p, row.recno());
    update_.run();
}

} // namespace zop::books::sample
