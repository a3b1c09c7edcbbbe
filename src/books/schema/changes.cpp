/*
 * Compares a table's stored layout or default with its declaration and alters the table where the
 * two differ. A table, column or tag that cannot be found becomes a Schema Error naming the table.
 * Adding columns and rebuilding an index each work inside one WriteScope, committed only when the
 * whole change is done. The functions do not lock the table themselves: the upgrades hold an
 * ExclusiveUse around them.
 */
#include "books/schema/changes.h"

#include "core/error.h"
#include "store/ddl.h"
#include "store/sqlite.h"
#include "store/stored.h"
#include "store/table_lock.h"
#include "tables.h"

namespace zop::books::schema {

using namespace zop::store;

namespace {

// The view shares the array's bytes. A temporary from toUtf8() lives to the end of the full
// expression, long enough for the exec call it is passed to.
std::string_view sv(const QByteArray& b) {
    return {b.constData(), size_t(b.size())};
}

QString qualified(const QString& schema, const QString& name) {
    return quoted(schema) + '.' + quoted(name);
}

// Lets two spellings of one default compare equal: ((0)) becomes (0) and then 0.
QString withoutParentheses(QString s) {
    s = s.trimmed();
    while (s.startsWith(QLatin1Char('(')) && s.endsWith(QLatin1Char(')')))
        s = s.mid(1, s.size() - 2).trimmed();
    return s;
}

LayoutPtr layoutOf(Connection& c, const QString& schema, const TableDef& def) {
    LayoutPtr l = readLayout(c, schema, qs(def.name), &def);
    if (!l)
        throw Error(ErrorCode::Schema,
                    QStringLiteral("Tabele %1 ni v bazi %2").arg(qs(def.name), c.file(schema)), {},
                    qs(def.name));
    return l;
}

} // namespace

QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

const TableDef& declared(std::string_view table) {
    if (const TableDef* t = tables::find(table)) return *t;
    throw Error(ErrorCode::Schema, QStringLiteral("Tabela %1 ni opisana").arg(qs(table)), {}, qs(table));
}

const ColumnDef& declaredColumn(const TableDef& def, std::string_view column) {
    if (const ColumnDef* c = def.column(column)) return *c;
    throw Error(ErrorCode::Schema,
                QStringLiteral("Stolpec %1 tabele %2 ni opisan").arg(qs(column), qs(def.name)), {},
                qs(def.name));
}

void requireTable(Connection& c, const QString& schema, const TableDef& def) {
    layoutOf(c, schema, def);
}

QStringList addUpgradeColumns(Connection& c, const QString& schema, const TableDef& def) {
    LayoutPtr layout = layoutOf(c, schema, def);
    QString table = qs(def.name);
    QStringList added;
    WriteScope scope(c);
    for (const ColumnDef& d : def.columns) {
        // A missing column that is not marked addedByUpgrade is passed over without an error.
        if (!d.addedByUpgrade || layout->indexOf(qs(d.name)) >= 0) continue;
        addColumn(c, schema, table, d);
        Column empty = columnOf(d);
        empty.declared = nullptr; // the kind's empty value, not the declared default
        // SQLite shows a new column's default in the rows already there, so they are overwritten
        // when the empty value differs. With a declared default of 1 and an empty value of 0, old
        // rows get 0 and later rows 1. No WHERE is needed, as the column was added just above and
        // holds nothing entered.
        if (sqlDefault(empty) != sqlDefault(columnOf(d)))
            c.exec(sv(("UPDATE " + qualified(schema, table) + " SET " + quoted(empty.name) + " = " +
                       sqlDefault(empty))
                          .toUtf8()));
        added << qs(d.name);
    }
    scope.commit();
    return added;
}

bool setColumnType(Connection& c, const QString& schema, const TableDef& def, const ColumnDef& column) {
    LayoutPtr layout = layoutOf(c, schema, def);
    int i = layout->indexOf(qs(column.name));
    if (i < 0)
        throw Error(ErrorCode::Schema,
                    QStringLiteral("Tabela %1 nima stolpca %2").arg(qs(def.name), qs(column.name)), {},
                    qs(def.name));
    const Column& now = layout->column(i);
    // Any difference counts, so a stored width of 12 is changed to a declared 10. A caller that
    // must only widen tests the width first, as upgradeTable does for davcna_st.
    if (!now.foreign && now.kind == column.kind && now.width == column.width &&
        now.decimals == column.decimals)
        return false;
    changeColumn(c, schema, qs(def.name), column);
    return true;
}

bool setColumnDefault(Connection& c, const QString& schema, const TableDef& def, const ColumnDef& column) {
    Statement st =
        c.prepare("SELECT dflt_value FROM pragma_table_xinfo(?1, ?2) WHERE name = ?3 COLLATE NOCASE");
    st.bind(1, qs(def.name)).bind(2, schema).bind(3, qs(column.name));
    if (!st.step())
        throw Error(ErrorCode::Schema,
                    QStringLiteral("Tabela %1 nima stolpca %2").arg(qs(def.name), qs(column.name)), {},
                    qs(def.name));
    QString stored = withoutParentheses(st.text(0));
    // The read is ended before the table is changed, since SQLite can refuse a schema change while
    // a statement is still reading.
    st.reset();
    if (stored == withoutParentheses(sqlDefault(columnOf(column)))) return false;
    changeColumn(c, schema, qs(def.name), column);
    return true;
}

void rebuildIndex(Connection& c, const QString& schema, const TableDef& def, std::string_view tag) {
    const TagDef* found = nullptr;
    for (const TagDef& t : def.tags)
        if (t.name == tag) found = &t;
    if (!found)
        throw Error(ErrorCode::Schema, QStringLiteral("Tabela %1 nima indeksa %2").arg(qs(def.name), qs(tag)),
                    {}, qs(def.name));
    // Drop and create share one scope, so a create that fails does not leave the table without its
    // index.
    WriteScope scope(c);
    c.exec(sv(("DROP INDEX IF EXISTS " + qualified(schema, indexName(def, *found))).toUtf8()));
    createIndex(c, schema, def, *found, found->primary);
    scope.commit();
}

ExclusiveUse::ExclusiveUse(Connection& c, const QString& schema, const TableDef& def)
    : lock_(std::make_unique<TableLock>(c.file(schema), qs(def.name))) {
    if (!lock_->tryUse(Use::Exclusive))
        throw Error(ErrorCode::InUse,
                    QStringLiteral("Tabelo %1 ima odprto druga postaja ali okno").arg(qs(def.name)), {},
                    qs(def.name));
}

// Defined here because the header only forward-declares TableLock, and unique_ptr needs the full
// type to delete it. Destruction gives up the lock.
ExclusiveUse::~ExclusiveUse() = default;

} // namespace zop::books::schema
