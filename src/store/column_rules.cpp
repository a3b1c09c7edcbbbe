/*
 * Checks the values a SQL statement writes, from inside SQLite's pre-update hook, against table
 * layouts read beforehand. `refresh` fills the map of layouts with ordinary queries; the hook then
 * looks its table up there and passes the changed values to `hold`, which throws for one that the
 * column cannot take. The exception ends in the hook: it is kept as the refusal and the running
 * statement is interrupted, so the cause is found in `refusal()`.
 */
#include "store/column_rules.h"

#include "store/ddl.h"
#include "store/sqlite.h"

#define SQLITE_ENABLE_PREUPDATE_HOOK // the system's library has it; its header declares it only so
#include <sqlite3.h>

namespace zop::store {

namespace {

QString key(const QString& schema, const QString& table) {
    return schema.toLower() + QLatin1Char('.') + table.toLower();
}

QString textOf(sqlite3_value* v) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

// Types are compared before contents, so the integer 1 and the text '1' differ and the new value
// goes on to be checked.
bool same(sqlite3_value* a, sqlite3_value* b) {
    int type = sqlite3_value_type(a);
    if (type != sqlite3_value_type(b)) return false;
    switch (type) {
    case SQLITE_NULL:
        return true;
    case SQLITE_INTEGER:
        return sqlite3_value_int64(a) == sqlite3_value_int64(b);
    case SQLITE_FLOAT:
        return sqlite3_value_double(a) == sqlite3_value_double(b);
    default: {
        const void* pa = sqlite3_value_blob(a);
        const void* pb = sqlite3_value_blob(b);
        int n = sqlite3_value_bytes(a);
        // SQLite may give a null pointer for an empty blob, so a length of 0 is settled before
        // memcmp is reached.
        return n == sqlite3_value_bytes(b) && (n == 0 || memcmp(pa, pb, size_t(n)) == 0);
    }
    }
}

// The value as the program would have stored it into the column, held to the column by `fitted`.
void hold(const Layout& layout, int i, sqlite3_value* v) {
    const Column& c = layout.column(i);
    if (c.foreign) return;
    const int type = sqlite3_value_type(v);
    const QString shown = type == SQLITE_BLOB ? QStringLiteral("(blob)") : textOf(v);
    switch (c.kind) {
    case Kind::Numeric:
        // A NULL is refused here as well, since it has a type of its own; the same goes for the
        // other kinds below.
        if (type != SQLITE_INTEGER) refuseValue(layout, i, shown);
        fitted(layout, i, Decimal::fromStored(sqlite3_value_int64(v), c.decimals));
        return;
    case Kind::Char:
    case Kind::Memo:
        if (type != SQLITE_TEXT) refuseValue(layout, i, shown);
        fitted(layout, i, shown);
        return;
    case Kind::Date: {
        if (type != SQLITE_TEXT) refuseValue(layout, i, shown);
        if (shown.isEmpty()) return;
        QDate d = QDate::fromString(shown, Qt::ISODate);
        // Writing the date back and comparing demands the exact YYYY-MM-DD spelling, where parsing
        // alone could let a looser one through.
        if (!d.isValid() || d.toString(Qt::ISODate) != shown) refuseValue(layout, i, shown);
        fitted(layout, i, d);
        return;
    }
    case Kind::Logical:
        if (type != SQLITE_INTEGER || (sqlite3_value_int64(v) != 0 && sqlite3_value_int64(v) != 1))
            refuseValue(layout, i, shown);
        return;
    }
}

} // namespace

ColumnRules::ColumnRules(Connection& c)
    : c_(c) {
    refresh();
    // A connection has one such hook, which now holds a bare pointer to this object: hence no
    // copying, and a destructor that takes the hook out.
    sqlite3_preupdate_hook(c_.handle(), &ColumnRules::changing, this);
}

ColumnRules::~ColumnRules() {
    sqlite3_preupdate_hook(c_.handle(), nullptr, nullptr);
}

void ColumnRules::refresh() {
    const QStringList schemas = c_.schemas() << QStringLiteral("temp");
    for (const QString& schema : schemas) {
        Statement version = c_.prepare(("PRAGMA " + quoted(schema) + ".schema_version").toStdString());
        long long now = version.step() ? version.integer(0) : 0;
        auto known = versions_.find(schema);
        // A schema met for the first time has no entry and is read even when its version is 0.
        if (known != versions_.end() && known->second == now) continue;
        versions_[schema] = now;
        Statement tables = c_.prepare(
            ("SELECT name FROM " + quoted(schema) + ".sqlite_master WHERE type = 'table'").toStdString());
        while (tables.step()) {
            QString table = tables.text(0);
            if (LayoutPtr layout = readLayout(c_, schema, table)) layouts_[key(schema, table)] = layout;
        }
    }
}

// SQLite asks this before each row it inserts, changes or deletes: nothing may touch the
// connection here, so the tables' columns are read beforehand.
void ColumnRules::changing(void* self, sqlite3* db, int op, const char* schema, const char* table, long long,
                           long long) {
    auto& rules = *static_cast<ColumnRules*>(self);
    // Once a value is refused, later rows pass unchecked, so the first cause is the one kept. A
    // deletion writes no values.
    if (rules.refusal_ || op == SQLITE_DELETE) return;
    auto it = rules.layouts_.find(key(QString::fromUtf8(schema), QString::fromUtf8(table)));
    if (it == rules.layouts_.end()) return;
    // No exception may unwind through SQLite's C code, so it is stored here and the statement is
    // stopped by an interrupt instead.
    try {
        rules.check(db, op, *it->second);
    } catch (const Error& e) {
        rules.refusal_ = e;
        sqlite3_interrupt(db);
    }
}

void ColumnRules::check(sqlite3* db, int op, const Layout& layout) {
    const int n = std::min(sqlite3_preupdate_count(db), layout.size());
    for (int i = 0; i < n; ++i) {
        sqlite3_value* now = nullptr;
        if (sqlite3_preupdate_new(db, i, &now) != SQLITE_OK || !now) continue;
        sqlite3_value* before = nullptr;
        // An insert has no old values to compare with, so each of its columns goes to `hold`.
        if (op == SQLITE_UPDATE && sqlite3_preupdate_old(db, i, &before) == SQLITE_OK && before &&
            same(before, now))
            continue;
        hold(layout, i, now);
    }
}

} // namespace zop::store
