/*
 * Turns operations on one table of an attached database into SQL, and the result rows back into
 * Row values. Selects, counts and column walks take their WHERE and ORDER BY from query(), which
 * yields the text and a list of values that bindAll() binds by position. Full rows come with the
 * record number first and the columns after it in layout order. Updates send only the changed
 * columns, and a merging one also checks what is stored. Statements from the connection's cache
 * are shared, so a read has to leave them reset.
 */
#include "store/sqlite_table.h"

#include "core/error.h"
#include "store/ddl.h"
#include "store/sqlite.h"
#include "store/stored.h"
#include "store/table_lock.h"

#include <algorithm>

namespace zop::store {

namespace {

QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}
std::string_view sv(const QByteArray& b) {
    return {b.constData(), size_t(b.size())};
}

// A value for one column, or one of the caller's own SQL values.
struct Bound {
    const Column* column;
    Value value;
    std::variant<QString, std::int64_t> raw;
};

void bindAll(Statement& st, const std::vector<Bound>& bound) {
    for (size_t i = 0; i < bound.size(); ++i) {
        int n = int(i) + 1;
        if (bound[i].column)
            bindValue(st, n, *bound[i].column, bound[i].value);
        else if (auto* s = std::get_if<QString>(&bound[i].raw))
            st.bind(n, *s);
        else
            st.bind(n, std::get<std::int64_t>(bound[i].raw));
    }
}

// A cached statement is reset when the call ends, however it ends, so no read lock outlives it.
struct ResetAtEnd {
    Statement& st;
    ~ResetAtEnd() { st.reset(); }
};

// Reading a whole table in the order of an index seeks every row's page, and out of rowid order
// the same page many times. While it runs the schema's page cache may hold all of the file, so
// each page is read from the disk once; afterwards it shrinks back and frees what it took.
class WholeFileCache {
public:
    WholeFileCache(Connection& c, const QString& schema)
        : c_(c)
        , schema_(quoted(schema).toUtf8())
        , was_(pragma("cache_size")) {
        // A negative size is in KiB, a positive one in pages.
        const std::int64_t pageSize = std::max<std::int64_t>(pragma("page_size"), 512);
        // -2000 with pages of 4096 bytes gives 2000 * 1024 / 4096 = 500 pages: a file of 3000
        // pages raises the cache to 3000, one of 400 leaves it alone.
        const std::int64_t held = was_ < 0 ? -was_ * 1024 / pageSize : was_;
        const std::int64_t file = std::min<std::int64_t>(pragma("page_count"), maxPages);
        grown_ = file > held;
        if (grown_) set(file);
    }
    ~WholeFileCache() {
        if (grown_) set(was_);
    }

private:
    static constexpr std::int64_t maxPages = 1 << 16;

    std::int64_t pragma(const char* name) {
        Statement st = c_.prepare(sv("PRAGMA " + schema_ + '.' + name));
        return st.step() ? st.integer(0) : 0;
    }
    void set(std::int64_t size) {
        c_.exec(sv("PRAGMA " + schema_ + ".cache_size=" + QByteArray::number(size)));
    }

    Connection& c_;
    QByteArray schema_;
    std::int64_t was_;
    bool grown_ = false;
};

} // namespace

QString schemaOf(Home home) {
    switch (home) {
    case Home::Sifranti:
        return QStringLiteral("sifranti");
    case Home::Jt:
        return QStringLiteral("jt");
    case Home::Ulb:
        return QStringLiteral("ulb");
    case Home::Zop:
    case Home::Free:
        break;
    }
    return QStringLiteral("main");
}

SqliteTable::SqliteTable(Connection& c, const QString& schema, const QString& table, const TableDef* declared,
                         const QString& identity)
    : c_(c)
    , schema_(schema)
    , table_(table.toLower())
    , identity_(identity) {
    if (!c.hasSchema(schema))
        throw Error(ErrorCode::Schema, QStringLiteral("Baza %1 ni odprta").arg(schema), {}, table_);
    layout_ = readLayout(c, schema, table_, declared);
    if (!layout_)
        throw Error(ErrorCode::Schema, QStringLiteral("Tabele %1 ni v bazi %2").arg(table_, c.file(schema)),
                    {}, table_);
    qualified_ = quoted(schema) + '.' + quoted(table_);
    QStringList names;
    for (const Column& col : layout_->columns())
        names << quoted(col.name);
    // Result column i + 1 is layout column i, behind the record number; rowOf() relies on this
    // order.
    columnList_ = names.join(", ");
}

SqliteTable::SqliteTable(Connection& c, const TableDef& def)
    : SqliteTable(c, schemaOf(def.home), qs(def.name), &def) {
    if (def.home == Home::Free)
        throw Error(ErrorCode::Schema, QStringLiteral("Tabela %1 je prosta tabela").arg(table_), {}, table_);
}

SqliteTable::~SqliteTable() = default;

Row SqliteTable::rowOf(const Statement& st) const {
    std::vector<Value> values;
    values.reserve(size_t(layout_->size()));
    for (int i = 0; i < layout_->size(); ++i)
        values.push_back(readValue(st, i + 1, layout_->column(i), table_));
    return Row(layout_, st.integer(0), std::move(values));
}

std::optional<Row> SqliteTable::read(std::int64_t recno) {
    Statement& st = c_.cached(sv(
        ("SELECT " + identity_ + ", " + columnList_ + " FROM " + qualified_ + " WHERE " + identity_ + " = ?1")
            .toUtf8()));
    st.bind(1, recno);
    std::optional<Row> row;
    if (st.step()) row = rowOf(st);
    st.reset();
    return row;
}

struct SqliteTable::Query {
    QString sql;
    std::vector<Bound> bound;
};

// Without `ordered` the order, the start row and the limit are all left out, as count() needs.
SqliteTable::Query SqliteTable::query(const Select& s, const QString& what, bool ordered) const {
    Query q;
    auto parameter = [&q](const Column* c, Value v) {
        q.bound.push_back({c, std::move(v), {}});
        return QStringLiteral("?%1").arg(q.bound.size());
    };
    // The caller's values come first, so ?1 and ?2 in its own SQL keep their meaning; after two of
    // them the first condition gets ?3.
    for (const auto& raw : s.sqlValues)
        q.bound.push_back({nullptr, {}, raw});
    QStringList where;
    // Without the parentheses an OR in the caller's SQL would reach past the ANDs joined to it.
    if (!s.sql.isEmpty()) where << '(' + s.sql + ')';
    for (const Condition& cond : s.conditions) {
        int i = layout_->indexOf(cond.column);
        if (i < 0)
            throw Error(ErrorCode::Schema,
                        QStringLiteral("Tabela %1 nima stolpca %2").arg(table_, cond.column), {}, table_);
        const Column* col = &layout_->column(i);
        Value v = fitted(*layout_, i, cond.value); // as stored: rounded, trimmed
        QString term = quoted(col->name);
        switch (cond.op) {
        case Condition::Eq:
            where << term + " = " + parameter(col, v);
            break;
        case Condition::Ne:
            where << term + " <> " + parameter(col, v);
            break;
        // A prefix written as a range, which an index can serve: "ab" runs from 'ab' to below 'ab'
        // followed by U+10FFFF, the highest code point, so "abc" is in and "ac" is not. The
        // placeholder appears twice but is bound once.
        case Condition::StartsWith: {
            QString p = parameter(col, v);
            where << QStringLiteral("(%1 >= %2 AND %1 < %2 || char(1114111))").arg(term, p);
            break;
        }
        // Indexed by the operator's value, so the array has to follow the order of the enum. Both
        // sides pass through the order term, so a bound on a name column cuts where ORDER BY does.
        default: {
            static const char* ops[] = {"", "", " < ", " <= ", " > ", " >= "};
            where << orderTerm(*col) + QLatin1String(ops[cond.op]) +
                         orderTermOfParameter(*col, parameter(col, v));
        }
        }
    }
    QStringList terms, keys;
    if (ordered) {
        for (const QString& name : s.order.split(QLatin1Char('+'), Qt::SkipEmptyParts)) {
            int i = layout_->indexOf(name.trimmed());
            if (i < 0)
                throw Error(ErrorCode::Schema, QStringLiteral("Tabela %1 nima stolpca %2").arg(table_, name),
                            {}, table_);
            const Column* col = &layout_->column(i);
            terms << orderTerm(*col);
            if (s.after) keys << orderTermOfParameter(*col, parameter(col, s.after->value(i)));
        }
        // The record number as last term makes the order total: rows with equal keys have fixed
        // places, and the next page neither repeats nor skips one.
        terms << identity_;
        // After a row with a = 5 and record 12 the test is (a, rowid) > (5, 12): record 13 with a
        // = 5 follows, record 11 does not. The keys are taken from that row, so its order columns
        // must have been read.
        if (s.after) {
            keys << parameter(nullptr, {});
            q.bound.back().raw = s.after->recno();
            where << QStringLiteral("(%1) %2 (%3)")
                         .arg(terms.join(", "), s.backward ? "<" : ">", keys.join(", "));
            // The same bound on the first term alone: SQLite ranges over an index on an expression
            // (a name's key) only so; the row value alone would scan the index from its start.
            where << QStringLiteral("%1 %2 %3").arg(terms.front(), s.backward ? "<=" : ">=", keys.front());
        }
    }
    q.sql = "SELECT " + what + " FROM " + qualified_;
    if (!where.isEmpty()) q.sql += " WHERE " + where.join(" AND ");
    if (ordered) {
        // DESC has to follow every term, or the order would not match the row comparison. A
        // backward page therefore comes out in descending order.
        QString dir = s.backward ? QStringLiteral(" DESC") : QString();
        q.sql += " ORDER BY " + terms.join(dir + ", ") + dir;
        // A predicate drops rows only after SQLite has returned them; with a LIMIT here a page
        // could come out short. select() counts the kept rows instead.
        if (s.limit >= 0 && !s.predicate) q.sql += QStringLiteral(" LIMIT %1").arg(s.limit);
    }
    return q;
}

std::vector<Row> SqliteTable::select(const Select& s) {
    if (!s.only.isEmpty() && !s.predicate) return selectOnly(s);
    Query q = query(s, identity_ + ", " + columnList_, true);
    // A cursor's page is the same few statements over and over; a predicate may read the store
    // itself, so its select keeps a statement of its own.
    std::optional<Statement> own;
    if (s.predicate) own.emplace(c_.prepare(sv(q.sql.toUtf8())));
    Statement& st = own ? *own : c_.cached(sv(q.sql.toUtf8()));
    ResetAtEnd done{st};
    bindAll(st, q.bound);
    std::vector<Row> rows;
    // Tested before the step, so nothing is fetched beyond the limit and a limit of 0 fetches
    // nothing; a negative one means no limit.
    while ((s.limit < 0 || int(rows.size()) < s.limit) && st.step()) {
        Row r = rowOf(st);
        if (!s.predicate || s.predicate(r)) rows.push_back(std::move(r));
    }
    return rows;
}

// The rows keep the full layout. Columns that were not read hold the empty value of their kind,
// which cannot be told from a stored empty one.
std::vector<Row> SqliteTable::selectOnly(const Select& s) {
    std::vector<int> read;
    QStringList names;
    for (int i = 0; i < layout_->size(); ++i)
        if (s.only.contains(layout_->column(i).name, Qt::CaseInsensitive)) {
            read.push_back(i);
            names << quoted(layout_->column(i).name);
        }
    Query q = query(s, identity_ + ", " + names.join(", "), true);
    Statement& st = c_.cached(sv(q.sql.toUtf8()));
    ResetAtEnd done{st};
    bindAll(st, q.bound);
    std::vector<Row> rows;
    while ((s.limit < 0 || int(rows.size()) < s.limit) && st.step()) {
        std::vector<Value> values;
        values.reserve(size_t(layout_->size()));
        for (const Column& c : layout_->columns())
            values.push_back(emptyValue(c.kind));
        for (size_t k = 0; k < read.size(); ++k)
            values[size_t(read[k])] = readValue(st, int(k) + 1, layout_->column(read[k]), table_);
        rows.emplace_back(layout_, st.integer(0), std::move(values));
    }
    return rows;
}

void SqliteTable::eachValue(const Select& s, int column, const std::function<void(const Value&)>& visit) {
    if (s.predicate) return Table::eachValue(s, column, visit);
    Select all = s;
    all.limit = -1;
    all.after = nullptr;
    const Column& c = layout_->column(column);
    Query q = query(all, quoted(c.name), true);
    // Declared before the statement, so that the statement is gone before the cache shrinks, also
    // when `visit` throws.
    WholeFileCache roomy(c_, schema_);
    Statement st = c_.prepare(sv(q.sql.toUtf8()));
    bindAll(st, q.bound);
    while (st.step())
        visit(readValue(st, 0, c, table_));
}

std::int64_t SqliteTable::count(const Select& s) {
    if (s.predicate) {
        // A limit does not cap the count: it is cleared here, and the SQL below carries none.
        Select all = s;
        all.limit = -1;
        return std::int64_t(select(all).size());
    }
    Query q = query(s, QStringLiteral("count(*)"), false);
    Statement st = c_.prepare(sv(q.sql.toUtf8()));
    bindAll(st, q.bound);
    st.step();
    return st.integer(0);
}

void SqliteTable::insert(Row& row) {
    QStringList names, params;
    std::vector<Bound> bound;
    if (row.recno() > 0) {
        names << QStringLiteral("rowid");
        bound.push_back({nullptr, {}, row.recno()});
        params << QStringLiteral("?1");
    }
    for (int i = 0; i < layout_->size(); ++i) {
        const Column& col = layout_->column(i);
        // A column the program does not know keeps the file's own default unless it was set.
        if (col.foreign || (!col.declared && !row.changed(i))) continue;
        names << quoted(col.name);
        bound.push_back({&col, row.value(i), {}});
        params << QStringLiteral("?%1").arg(bound.size());
    }
    QString sql = names.isEmpty() ? "INSERT INTO " + qualified_ + " DEFAULT VALUES"
                                  : "INSERT INTO " + qualified_ + " (" + names.join(", ") + ") VALUES (" +
                                        params.join(", ") + ")";
    Statement& st = c_.cached(sv(sql.toUtf8()));
    bindAll(st, bound);
    st.run();
    // Read before any other insert on this connection can replace it. A failed run() throws
    // earlier and leaves the row as it was.
    row.setRecno(c_.lastRowid());
    row.markStored();
}

UpdateResult SqliteTable::update(Row& row, Update how) {
    if (how == Update::Merge) return merge(row);
    QStringList sets;
    std::vector<Bound> bound;
    for (int i = 0; i < layout_->size(); ++i) {
        if (!row.changed(i)) continue;
        bound.push_back({&layout_->column(i), row.value(i), {}});
        sets << quoted(layout_->column(i).name) + QStringLiteral(" = ?%1").arg(bound.size());
    }
    // Nothing to write, so the store is not asked and a row deleted meanwhile goes unnoticed.
    if (sets.isEmpty()) return {};
    bound.push_back({nullptr, {}, row.recno()});
    Statement& st = c_.cached(sv(("UPDATE " + qualified_ + " SET " + sets.join(", ") +
                                  QStringLiteral(" WHERE rowid = ?%1").arg(bound.size()))
                                     .toUtf8()));
    bindAll(st, bound);
    st.run();
    // SQLite counts a matched row even if its values stay the same, so 0 means that no row has
    // this record number.
    if (c_.changes() == 0) return {UpdateResult::Missing, {}};
    row.markStored();
    return {};
}

// One UPDATE tests and writes at once. Delta columns are added to, so they cannot conflict; the
// other changed columns must still hold the value the row was read with, or nothing is written.
UpdateResult SqliteTable::merge(Row& row) {
    QStringList sets, checks, returned;
    std::vector<Bound> bound;
    std::vector<int> deltas, checked;
    auto parameter = [&bound](const Column* c, Value v) {
        bound.push_back({c, std::move(v), {}});
        return QStringLiteral("?%1").arg(bound.size());
    };
    for (int i = 0; i < layout_->size(); ++i) {
        if (!row.changed(i)) continue;
        const Column& col = layout_->column(i);
        QString name = quoted(col.name);
        if (isDelta(col)) {
            // Read as 10 and set to 7, with 12 stored by another station meanwhile: -3 is sent and
            // 9 results.
            Decimal difference = std::get<Decimal>(row.value(i)) - std::get<Decimal>(row.original(i));
            sets << name + " = " + name + " + " + parameter(&col, difference);
            returned << name;
            deltas.push_back(i);
        } else {
            sets << name + " = " + parameter(&col, row.value(i));
            // The original was read without trailing blanks, so padded text in the file would
            // otherwise count as a conflict.
            QString stored = col.kind == Kind::Char ? "rtrim(" + name + ", ' ')" : name;
            checks << stored + " IS " + parameter(&col, row.original(i));
            checked.push_back(i);
        }
    }
    if (sets.isEmpty()) return {};
    bound.push_back({nullptr, {}, row.recno()});
    QString sql = "UPDATE " + qualified_ + " SET " + sets.join(", ") +
                  QStringLiteral(" WHERE rowid = ?%1").arg(bound.size());
    if (!checks.isEmpty()) sql += " AND " + checks.join(" AND ");
    // A returned row shows that the UPDATE matched; without delta columns the rowid serves only
    // for that.
    sql += " RETURNING " + (returned.isEmpty() ? QStringLiteral("rowid") : returned.join(", "));

    WriteScope scope(c_);
    Statement& st = c_.cached(sv(sql.toUtf8()));
    ResetAtEnd done{st};
    bindAll(st, bound);
    if (!st.step()) {
        st.reset();
        // Either the record is gone or a checked column differs. The scope is still open, so no
        // other writer can change the row before this read; both returns leave it uncommitted.
        std::optional<Row> now = read(row.recno());
        if (!now) return {UpdateResult::Missing, {}};
        UpdateResult r{UpdateResult::Conflict, {}};
        for (int i : checked)
            if (now->value(i) != row.original(i)) r.columns << layout_->column(i).name;
        return r;
    }
    std::vector<Value> stored;
    for (size_t k = 0; k < deltas.size(); ++k) {
        Value v = readValue(st, int(k), layout_->column(deltas[k]), table_);
        stored.push_back(fitted(*layout_, deltas[k], v)); // a sum too wide for its column fails the write
    }
    // The sums above are read before this, since it steps past the row. It has to finish before
    // the commit, which SQLite refuses while a write statement is running.
    st.run();
    scope.commit();
    // Only after the commit, so a failed write leaves the row untouched. setStored() then replaces
    // the caller's 7 of the example with the 9 in the store.
    row.markStored();
    for (size_t k = 0; k < deltas.size(); ++k)
        row.setStored(deltas[k], stored[k]);
    return {};
}

// Like the other writes this goes by rowid, not by identity_.
bool SqliteTable::remove(std::int64_t recno) {
    Statement& st = c_.cached(sv(("DELETE FROM " + qualified_ + " WHERE rowid = ?1").toUtf8()));
    st.bind(1, recno).run();
    return c_.changes() > 0;
}

TableLock& SqliteTable::lock() {
    if (!lock_) lock_ = std::make_unique<TableLock>(c_.file(schema_), table_);
    return *lock_;
}

bool SqliteTable::tryUse(Use how) {
    return lock().tryUse(how);
}
void SqliteTable::use(Use how) {
    lock().use(how);
}
// Without an earlier use() or tryUse() there is nothing to release, and no lock is made for it.
void SqliteTable::release() {
    if (lock_) lock_->release();
}
std::optional<Use> SqliteTable::held() const {
    return lock_ ? lock_->held() : std::nullopt;
}

} // namespace zop::store
