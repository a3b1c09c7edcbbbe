/*
 * Creates SQLite tables from their declarations, reads the layout of existing tables and brings
 * them up to the declaration. In upgradeTable the stored layout is compared with the declared
 * columns, a difference goes to addColumn or changeColumn, and missing indexes are added last.
 * Where ALTER TABLE is not enough, rebuild copies the table under another name, passes a changed
 * column value by value through converted, and renames the copy into place. createTable,
 * addColumn, changeColumn and upgradeTable each open a WriteScope, nested when one calls another,
 * and an exception leaves before its commit.
 */
#include "store/ddl.h"

#include "core/error.h"
#include "store/sqlite.h"
#include "store/stored.h"

#include <QRegularExpression>

namespace zop::store {

namespace {

QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}
// The view does not own its bytes. A temporary from toUtf8() lives to the end of the full
// expression, so the view may be passed straight into a call but not kept in a variable.
std::string_view sv(const QByteArray& b) {
    return {b.constData(), size_t(b.size())};
}

QString qualified(const QString& schema, const QString& name) {
    return quoted(schema) + '.' + quoted(name);
}

// An expression A+B gives the columns A and B, in index order. Names are not trimmed, so a space
// beside the plus would become part of the name.
QStringList tagColumns(const TagDef& tag) {
    return qs(tag.expression).split(QLatin1Char('+'), Qt::SkipEmptyParts);
}

struct Stored {
    // defaultSql holds the default as SQL text and is null, not merely empty, when the column has
    // none; definitionOf relies on the difference.
    QString name, type, defaultSql;
    bool notNull;
};

// Gives the ordinary columns in table order; generated and hidden ones are left out by the test of
// `hidden`. A table that does not exist gives an empty list, which readLayout takes as its sign of
// absence.
std::vector<Stored> storedColumns(Connection& c, const QString& schema, const QString& table) {
    Statement st =
        c.prepare("SELECT name, type, \"notnull\", dflt_value, hidden FROM pragma_table_xinfo(?1, ?2)");
    st.bind(1, table).bind(2, schema);
    std::vector<Stored> out;
    while (st.step())
        if (st.integer(4) == 0)
            out.push_back(
                {st.text(0), st.text(1), st.isNull(3) ? QString() : st.text(3), st.integer(2) != 0});
    return out;
}

QString definitionOf(const Stored& s) {
    QString d = quoted(s.name);
    if (!s.type.isEmpty()) d += ' ' + s.type;
    if (s.notNull) d += QStringLiteral(" NOT NULL");
    if (!s.defaultSql.isNull()) d += QStringLiteral(" DEFAULT ") + s.defaultSql;
    return d;
}

} // namespace

bool tableExists(Connection& c, const QString& schema, const QString& table) {
    // A schema name cannot be bound as a parameter, so it is quoted into the text. NOCASE follows
    // SQLite's own matching of table names.
    QByteArray sql =
        ("SELECT 1 FROM " + quoted(schema) + ".sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE")
            .toUtf8();
    return c.prepare(sv(sql)).bind(1, table).step();
}

// Returns null when there is no such table. The layout keeps pointers into `declared`, which must
// therefore outlive it; a stored column without a declaration is still part of the layout.
LayoutPtr readLayout(Connection& c, const QString& schema, const QString& table, const TableDef* declared) {
    auto stored = storedColumns(c, schema, table);
    if (stored.empty()) return nullptr;
    std::vector<Column> columns;
    for (const Stored& s : stored) {
        Column col = columnOfSqlType(s.name, s.type);
        if (declared)
            if (const ColumnDef* d = declared->column(col.name.toStdString())) col.declared = d;
        columns.push_back(std::move(col));
    }
    return std::make_shared<const Layout>(table, std::move(columns), declared);
}

void createTable(Connection& c, const QString& schema, const TableDef& def) {
    WriteScope scope(c);
    QStringList columns;
    for (const ColumnDef& d : def.columns)
        columns << columnDefinition(columnOf(d));
    c.exec(
        sv(("CREATE TABLE " + qualified(schema, qs(def.name)) + " (" + columns.join(", ") + ")").toUtf8()));
    // Inside the same scope, so a failing index keeps the table from being committed without it.
    createIndexes(c, schema, def);
    scope.commit();
}

// Index names share one namespace within a schema, so the table name goes in front: tag A of table
// T becomes T_A.
QString indexName(const TableDef& def, const TagDef& tag) {
    return qs(def.name) + '_' + qs(tag.name);
}

bool indexExists(Connection& c, const QString& schema, const QString& name) {
    QByteArray sql =
        ("SELECT 1 FROM " + quoted(schema) + ".sqlite_master WHERE type='index' AND name=?1").toUtf8();
    return c.prepare(sv(sql)).bind(1, name).step();
}

void createIndex(Connection& c, const QString& schema, const TableDef& def, const TagDef& tag, bool unique) {
    QStringList terms;
    for (const QString& n : tagColumns(tag)) {
        const ColumnDef* d = def.column(n.toStdString());
        // A declared column is indexed by its order term, while a name the declaration does not
        // know is taken as a plain column.
        terms << (d ? orderTerm(columnOf(*d)) : quoted(n));
    }
    // SQLite takes the schema before the index name and allows none after ON; the table is looked
    // up in the index's own schema.
    QString sql = QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                      .arg(unique ? QStringLiteral("UNIQUE ") : QString(),
                           qualified(schema, indexName(def, tag)), quoted(qs(def.name)), terms.join(", "));
    c.exec(sv(sql.toUtf8()));
}

// Presence is judged by name alone, so a second run on a complete table creates nothing. A primary
// tag becomes a unique index.
void createIndexes(Connection& c, const QString& schema, const TableDef& def) {
    for (const TagDef& tag : def.tags)
        if (!indexExists(c, schema, indexName(def, tag))) createIndex(c, schema, def, tag, tag.primary);
}

namespace {

// SQLite changes a column only by building the table anew: every row is copied with its rowid,
// unknown columns and the table's indexes come along, all in one transaction.
void rebuild(Connection& c, const QString& schema, const QString& table, const ColumnDef* changed,
             const ColumnDef* added) {
    LayoutPtr old = readLayout(c, schema, table);
    auto stored = storedColumns(c, schema, table);
    // The statements are collected now because DROP TABLE removes indexes and triggers with the
    // table. Indexes that SQLite makes itself for a constraint have no SQL and cannot be replayed.
    QByteArray indexQuery =
        ("SELECT sql FROM " + quoted(schema) +
         ".sqlite_master WHERE type IN ('index','trigger') AND tbl_name=?1 AND sql IS NOT NULL")
            .toUtf8();
    QStringList indexes;
    Statement list = c.prepare(sv(indexQuery));
    list.bind(1, table);
    while (list.step())
        indexes << list.text(0);

    QString temporary = QStringLiteral("zop_rebuild_") + table;
    QStringList definitions, copied;
    int changedIndex = -1;
    for (size_t i = 0; i < stored.size(); ++i) {
        if (changed && stored[i].name.compare(qs(changed->name), Qt::CaseInsensitive) == 0) {
            // The changed column keeps its place among the definitions but is left out of the
            // copy. With columns A, B, C and B changed, the new table has A, B, C while the INSERT
            // names A and C; B holds its default until the loop below fills it.
            definitions << columnDefinition(columnOf(*changed));
            changedIndex = int(i);
        } else {
            definitions << definitionOf(stored[i]);
            copied << quoted(stored[i].name);
        }
    }
    // The INSERT does not name the added column, so every copied row receives its default.
    if (added) definitions << columnDefinition(columnOf(*added));
    c.exec(
        sv(("CREATE TABLE " + qualified(schema, temporary) + " (" + definitions.join(", ") + ")").toUtf8()));
    // Naming the rowid keeps the record numbers, gaps included; SQLite would otherwise hand out
    // new ones. The update below also relies on it to pair old and new rows.
    c.exec(sv(("INSERT INTO " + qualified(schema, temporary) + " (rowid, " + copied.join(", ") +
               ") SELECT rowid, " + copied.join(", ") + " FROM " + qualified(schema, table))
                  .toUtf8()));
    if (changedIndex >= 0) {
        const Column& from = old->column(changedIndex);
        std::vector<Column> toColumns{columnOf(*changed)};
        // A layout of just the new column, hence index 0 below. It carries the real table's name,
        // so a conversion error does not speak of the temporary one.
        Layout to(table, std::move(toColumns));
        Statement read = c.prepare(
            sv(("SELECT rowid, " + quoted(from.name) + " FROM " + qualified(schema, table)).toUtf8()));
        Statement write = c.prepare(sv(("UPDATE " + qualified(schema, temporary) + " SET " +
                                        quoted(to.column(0).name) + " = ?1 WHERE rowid = ?2")
                                           .toUtf8()));
        // Reads the old table and writes the new one, so the updates cannot disturb the scan.
        // Result column 0 is the rowid and 1 the value.
        while (read.step()) {
            Value v = converted(readValue(read, 1, from, table), from, to, 0);
            bindValue(write, 1, to.column(0), v);
            write.bind(2, read.integer(0));
            write.run();
        }
    }
    // The old table must go before the rename, which needs its name to be free.
    c.exec(sv(("DROP TABLE " + qualified(schema, table)).toUtf8()));
    // The legacy rename leaves the views that name the table alone: they find the new one.
    c.exec("PRAGMA legacy_alter_table=ON");
    try {
        c.exec(sv(("ALTER TABLE " + qualified(schema, temporary) + " RENAME TO " + quoted(table)).toUtf8()));
    } catch (...) {
        c.exec("PRAGMA legacy_alter_table=OFF");
        throw;
    }
    c.exec("PRAGMA legacy_alter_table=OFF");
    for (const QString& sql : indexes) {
        // The stored statement names no schema; it must land beside its table.
        QString create = sql;
        static const QRegularExpression head(
            QStringLiteral(R"(^\s*CREATE\s+(UNIQUE\s+)?(INDEX|TRIGGER)\s+(IF\s+NOT\s+EXISTS\s+)?)"),
            QRegularExpression::CaseInsensitiveOption);
        auto m = head.match(create);
        if (!m.hasMatch()) continue;
        // For CREATE INDEX T_A ON T (A) the match ends just before T_A, so the quoted schema and a
        // dot land in front of the index name.
        create.insert(m.capturedEnd(), quoted(schema) + '.');
        c.exec(sv(create.toUtf8()));
    }
}

} // namespace

void addColumn(Connection& c, const QString& schema, const QString& table, const ColumnDef& def) {
    Column col = columnOf(def);
    WriteScope scope(c);
    // With a constant default, ALTER TABLE changes only the schema and existing rows read the
    // default from there, so no row is copied.
    if (hasConstantDefault(col))
        c.exec(sv(
            ("ALTER TABLE " + qualified(schema, table) + " ADD COLUMN " + columnDefinition(col)).toUtf8()));
    else
        rebuild(c, schema, table, nullptr, &def); // SQLite adds no column whose default is an expression
    scope.commit();
}

// The column is found by name without regard to case and takes the spelling of `def`. A name the
// table lacks would only copy the table as it is. A value that cannot be converted throws before
// the commit.
void changeColumn(Connection& c, const QString& schema, const QString& table, const ColumnDef& def) {
    WriteScope scope(c);
    rebuild(c, schema, table, &def, nullptr);
    scope.commit();
}

// True when the table was created or anything in it was changed.
bool upgradeTable(Connection& c, const QString& schema, const TableDef& def) {
    WriteScope scope(c);
    QString table = qs(def.name);
    LayoutPtr layout = readLayout(c, schema, table, &def);
    bool any = false;
    if (!layout) {
        createTable(c, schema, def);
        scope.commit();
        return true;
    }
    // The layout is a snapshot from before the loop; its indexes refer to that snapshot, not to
    // the table as it changes. Stored columns that the declaration does not name are not visited
    // and so stay.
    for (const ColumnDef& d : def.columns) {
        int i = layout->indexOf(qs(d.name));
        if (i < 0) {
            addColumn(c, schema, table, d);
            any = true;
            continue;
        }
        const Column& now = layout->column(i);
        Column want = columnOf(d);
        // Any difference counts, a narrower width too. Each value then goes through converted, and
        // one that does not fit ends the upgrade with an error.
        if (now.foreign || now.kind != want.kind || now.width != want.width ||
            now.decimals != want.decimals) {
            changeColumn(c, schema, table, d);
            any = true;
        }
    }
    QByteArray count =
        ("SELECT count(*) FROM " + quoted(schema) + ".sqlite_master WHERE type='index' AND tbl_name=?1")
            .toUtf8();
    auto indexCount = [&] {
        Statement st = c.prepare(sv(count));
        st.bind(1, table).step();
        return st.integer(0);
    };
    // Counted after the column changes, since a rebuild drops and recreates indexes. createIndexes
    // reports nothing itself, so a higher count afterwards shows that it added some.
    auto before = indexCount();
    createIndexes(c, schema, def);
    any = any || indexCount() != before;
    scope.commit();
    return any;
}

// ---- Conversion between kinds

namespace {

// Being noreturn, it may end a branch of a function that has to return a value. The last else
// expects a bool: a further alternative in Value needs its own branch here, or std::get throws
// instead.
[[noreturn]] void cannot(const Value& v, const Column& from, const Layout& to, int column) {
    QString shown;
    if (auto* s = std::get_if<QString>(&v))
        shown = *s;
    else if (auto* d = std::get_if<Decimal>(&v))
        shown = QString::fromStdString(d->toString());
    else if (auto* t = std::get_if<QDate>(&v))
        shown = t->toString(Qt::ISODate);
    else
        shown = std::get<bool>(v) ? QStringLiteral("T") : QStringLiteral("F");
    throw Error(ErrorCode::Value,
                QStringLiteral("Vrednosti \"%1\" stolpca %2 ni mogoče pretvoriti v stolpec %3 tabele %4")
                    .arg(shown, from.name, to.column(column).name, to.table()),
                {}, to.table());
}

// Trimming serves the parsing only; text columns receive the text with its spaces. Blank text is
// no error for a number or a date: it gives a default Decimal or a null date.
Value fromText(const QString& text, const Column& from, const Layout& to, int column) {
    QString t = text.trimmed();
    switch (to.column(column).kind) {
    case Kind::Char:
    case Kind::Memo:
        return text;
    case Kind::Numeric: {
        if (t.isEmpty()) return Decimal();
        auto d = Decimal::parse(t.toStdString());
        if (!d) cannot(text, from, to, column);
        return *d;
    }
    case Kind::Date: {
        if (t.isEmpty()) return QDate();
        // The separators keep the three patterns apart, so text in one form is not misread as
        // another. The first is the ISO form that asText writes.
        for (const char* f : {"yyyy-MM-dd", "d.M.yyyy", "yyyyMMdd"})
            if (QDate d = QDate::fromString(t, QLatin1String(f)); d.isValid()) return d;
        cannot(text, from, to, column);
    }
    case Kind::Logical:
        // T, t and 1 are true; other text, blank included, is false and raises no error.
        return t == QLatin1String("T") || t == QLatin1String("t") || t == QLatin1String("1");
    }
    cannot(text, from, to, column);
}

// Numbers are written with the source column's decimals, so 12 from a column with 2 decimals reads
// 12.00. A null date becomes empty text, which fromText turns back into a null date.
QString asText(const Value& v, const Column& from) {
    if (auto* s = std::get_if<QString>(&v)) return *s;
    if (auto* d = std::get_if<Decimal>(&v)) return QString::fromStdString(d->toString(from.decimals));
    if (auto* t = std::get_if<QDate>(&v)) return t->isNull() ? QString() : t->toString(Qt::ISODate);
    return std::get<bool>(v) ? QStringLiteral("T") : QStringLiteral("F");
}

} // namespace

Value converted(const Value& v, const Column& from, const Layout& to, int column) {
    Kind target = to.column(column).kind;
    Value out;
    bool text = target == Kind::Char || target == Kind::Memo;
    // The order of the cases matters. Equal kinds, and Char with Memo, pass the value on
    // unchanged, except that a foreign column's value is parsed again from its text. Next any kind
    // can become text, and text or foreign values are parsed. Of the remaining pairs only logical
    // to number is defined, as 1 or 0; a number to a date, for example, throws.
    if (from.kind == target || (text && (from.kind == Kind::Char || from.kind == Kind::Memo)))
        out = from.foreign ? fromText(asText(v, from), from, to, column) : v;
    else if (text)
        out = asText(v, from);
    else if (from.kind == Kind::Char || from.kind == Kind::Memo || from.foreign)
        out = fromText(asText(v, from), from, to, column);
    else if (from.kind == Kind::Logical && target == Kind::Numeric)
        out = Decimal(std::get<bool>(v) ? 1 : 0);
    else
        cannot(v, from, to, column);
    // Whatever the path, the result must fit the target column. The error from fitted is replaced
    // so that the message shows the original value and its source column.
    try {
        return fitted(to, column, out);
    } catch (const Error&) {
        cannot(v, from, to, column);
    }
}

} // namespace zop::store
