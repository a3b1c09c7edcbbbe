/*
 * Packs and reindexes the tables of two schemas on one connection, table by table. reindex takes
 * an exclusive lock on each table, lets the caller decide when it is in use, and hands it to pack,
 * which renumbers the rows or only rebuilds the indexes. Locks of packed tables are kept until the
 * schema is finished, and VACUUM follows only if no table was left out. Ticking keeps the caller's
 * progress running during long statements.
 */
#include "books/tools/reindex.h"

#include "store/sqlite.h"
#include "store/table_lock.h"

#include <QRegularExpression>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace zop::books::tools {

using store::Connection;
using store::quoted;
using store::Statement;

namespace {

std::string utf8(const QString& s) {
    return s.toStdString();
}

QString qualified(const QString& schema, const QString& table) {
    return quoted(schema) + '.' + quoted(table);
}

// A stored CREATE INDEX names no schema; the index must land beside its table.
QString inSchema(QString create, const QString& schema) {
    static const QRegularExpression head(
        QStringLiteral(R"(^\s*CREATE\s+(UNIQUE\s+)?INDEX\s+(IF\s+NOT\s+EXISTS\s+)?)"),
        QRegularExpression::CaseInsensitiveOption);
    // For the schema "sifranti", "CREATE UNIQUE INDEX a ON t(x)" gets the quoted schema and a dot
    // just before "a". Text that does not match comes back unchanged.
    auto m = head.match(create);
    if (m.hasMatch()) create.insert(m.capturedEnd(), quoted(schema) + '.');
    return create;
}

struct Index {
    QString name, sql;
};

// SQLite keeps no SQL text for the indexes it makes itself for UNIQUE and PRIMARY KEY. They can be
// neither dropped nor created by hand, so they are left out here and simply follow the rows.
std::vector<Index> indexesOf(Connection& c, const QString& schema, const QString& table) {
    Statement st =
        c.prepare(utf8("SELECT name, sql FROM " + quoted(schema) +
                       ".sqlite_schema WHERE type = 'index' AND tbl_name = ?1 AND sql IS NOT NULL"));
    st.bind(1, table);
    std::vector<Index> out;
    while (st.step())
        out.push_back({st.text(0), st.text(1)});
    return out;
}

std::int64_t integer(Connection& c, const QString& sql) {
    Statement st = c.prepare(utf8(sql));
    return st.step() ? st.integer(0) : 0;
}

// The rows again from record number 1 in their order, the indexes built anew over them; a table
// without gaps keeps its rows and only has its indexes rebuilt.
void pack(Connection& c, const QString& schema, const QString& table) {
    const QString t = qualified(schema, table);
    store::Transaction tx(c);
    const std::int64_t rows = integer(c, "SELECT count(*) FROM " + t);
    const std::int64_t last = integer(c, "SELECT coalesce(max(rowid), 0) FROM " + t);
    // With record numbers from 1 up, the count equals the highest only when there is no gap.
    // Numbers 1, 2, 4 give 3 against 4 and are rewritten; an empty table gives 0 and 0 and is only
    // reindexed.
    if (rows == last) {
        c.exec(utf8("REINDEX " + t));
        tx.commit();
        return;
    }
    // The definitions must be read before the drop, which removes them from the schema table.
    const std::vector<Index> indexes = indexesOf(c, schema, table);
    // A temporary table lives as long as the connection, and a leftover of this name would make
    // the CREATE fail.
    c.exec("DROP TABLE IF EXISTS temp.zop_pack");
    c.exec(utf8("CREATE TEMP TABLE zop_pack AS SELECT * FROM " + t + " ORDER BY rowid"));
    // Dropping the indexes before the refill lets each be built once over the finished rows
    // instead of being updated with every insert.
    for (const Index& i : indexes)
        c.exec(utf8("DROP INDEX " + qualified(schema, i.name)));
    c.exec(utf8("DELETE FROM " + t));
    c.exec(utf8("INSERT INTO " + t + " SELECT * FROM temp.zop_pack ORDER BY rowid"));
    c.exec("DROP TABLE temp.zop_pack");
    for (const Index& i : indexes)
        c.exec(utf8(inSchema(i.sql, schema)));
    tx.commit();
}

// While one statement runs long, the caller's progress is called again, so that it can repaint.
class Ticking {
public:
    Ticking(Connection& c, std::function<void()> tick)
        : c_(c)
        , tick_(std::move(tick)) {
        // SQLite calls back about every 200000 virtual machine steps and keeps the bare `this`, so
        // the object must stay where it is until its destructor clears the handler. A connection
        // has a single progress handler: this one replaces any set before.
        if (tick_) sqlite3_progress_handler(c_.handle(), 200000, &Ticking::call, this);
    }
    ~Ticking() { sqlite3_progress_handler(c_.handle(), 0, nullptr, nullptr); }

private:
    static int call(void* self) {
        // This runs in the middle of a statement, so the tick must not use the connection.
        // Returning anything but 0 would interrupt the statement.
        static_cast<Ticking*>(self)->tick_();
        return 0;
    }
    Connection& c_;
    std::function<void()> tick_;
};

} // namespace

QStringList tablesOf(Connection& c, const QString& schema) {
    // In LIKE a bare underscore matches any character; escaped, it leaves out just the names
    // starting with "sqlite_", which SQLite reserves for itself.
    Statement st = c.prepare(utf8("SELECT name FROM " + quoted(schema) +
                                  ".sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE "
                                  "'\\' ORDER BY rowid"));
    QStringList out;
    while (st.step())
        out << st.text(0);
    return out;
}

ReindexResult reindex(Connection& c, const ReindexCalls& calls) {
    ReindexResult result;
    for (const QString& schema : {QStringLiteral("main"), QStringLiteral("sifranti")}) {
        if (!c.hasSchema(schema)) continue;
        const QStringList tables = tablesOf(c, schema);
        const int total = int(tables.size());
        int done = 0;
        if (calls.progress) calls.progress(0, total);
        // The lambda reads `done` by reference, so a tick reports the current count. The object
        // outlives the loop, so VACUUM ticks as well.
        Ticking ticking(c, calls.progress ? std::function<void()>([&] { calls.progress(done, total); })
                                          : std::function<void()>());
        // Held until the file is compacted: no station reads a table while its rows move.
        std::vector<std::unique_ptr<store::TableLock>> held;
        bool whole = true;
        for (const QString& table : tables) {
            auto lock = std::make_unique<store::TableLock>(c.file(schema), table);
            InUse answer = InUse::Retry;
            while (!lock->tryUse(store::Use::Exclusive)) {
                // Without a callback a table in use is skipped, since retrying with nobody to ask
                // could go on endlessly.
                answer = calls.inUse ? calls.inUse(table) : InUse::Ignore;
                if (answer != InUse::Retry) break;
            }
            // Tables packed before an abort stay packed, as each was committed by itself. Their
            // locks are released on return, and this schema is not vacuumed.
            if (answer == InUse::Abort && !lock->held()) {
                result.aborted = true;
                return result;
            }
            bool packed = false;
            if (lock->held()) try {
                    pack(c, schema, table);
                    packed = true;
                } catch (const Error& e) {
                    if (calls.failed) calls.failed(e);
                }
            if (packed) {
                held.push_back(std::move(lock));
                ++result.packed;
            } else {
                // The lock of a skipped or failed table is released at the end of this pass, so
                // the schema is no longer wholly held and must not be vacuumed.
                whole = false;
                ++result.skipped;
            }
            ++done;
            if (calls.progress) calls.progress(done, total);
        }
        // The file gives back the freed pages only when no table of it is in use elsewhere.
        if (whole) c.exec(utf8("VACUUM " + quoted(schema)));
    }
    return result;
}

} // namespace zop::books::tools
