/*
 * Keeps view definitions as text in the main database and turns them into temporary views of a
 * connection. putView stores the text unchecked; the checks come in create, when
 * makeViewsTemporary runs through the stored list. There a failing definition is caught and
 * reported beside its name, and the loop goes on.
 */
#include "store/views.h"

#include "core/error.h"
#include "store/ddl.h"
#include "store/sqlite.h"

#include <sqlite3.h>

namespace zop::store {

namespace {

std::string_view sv(const QByteArray& b) {
    return {b.constData(), size_t(b.size())};
}

// The UNIQUE on ime is what putView's ON CONFLICT clause needs.
void ensureTable(Connection& c) {
    c.exec(sv(QStringLiteral("CREATE TABLE IF NOT EXISTS main.%1 (ime CHAR(30) NOT NULL DEFAULT '' UNIQUE, "
                             "definicija TEXT NOT NULL DEFAULT '')")
                  .arg(QLatin1String(viewTable))
                  .toUtf8()));
}

void create(Connection& c, const QString& name, const QString& select) {
    QString s = select.trimmed();
    // A closing semicolon is allowed and taken off; what follows must begin a query.
    if (s.endsWith(QLatin1Char(';'))) s.chop(1);
    if (!s.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) &&
        !s.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive))
        throw Error(ErrorCode::Schema, QStringLiteral("Pogled %1 ni poizvedba").arg(name), {}, name);
    QByteArray sql = ("CREATE TEMP VIEW " + quoted(name) + " AS " + s).toUtf8();
    // One statement only: the text comes from a shared file that others can write.
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    // Prepare compiles the first statement only and points tail at the rest. For "SELECT 1; DROP
    // TABLE x" the tail is " DROP TABLE x", so single is false and neither statement is run.
    int rc = sqlite3_prepare_v2(c.handle(), sql.constData(), int(sql.size()), &st, &tail);
    bool single = rc == SQLITE_OK && QByteArray(tail).trimmed().isEmpty();
    if (rc == SQLITE_OK && single) rc = sqlite3_step(st);
    // Finalize accepts the null statement that a failed prepare leaves.
    sqlite3_finalize(st);
    // Here rc is still SQLITE_OK because the step was skipped; that case is told apart first, so
    // the next test meets only SQLite's own errors.
    if (!single && rc == SQLITE_OK)
        throw Error(ErrorCode::Schema, QStringLiteral("Pogled %1 ima več kot en stavek").arg(name), {}, name);
    if (rc != SQLITE_DONE) c.fail(rc, "CREATE TEMP VIEW " + quoted(name).toStdString());
    // SQLite looks at the tables only when the view is read: a missing one is found now.
    try {
        // Preparing is enough to resolve every table and column; no row is read.
        c.prepare(sv(("SELECT * FROM temp." + quoted(name) + " LIMIT 0").toUtf8()));
    } catch (const Error&) {
        // The view itself was created, so it is dropped again, or a name that fails on every read
        // would stay in the connection.
        c.exec(sv(("DROP VIEW temp." + quoted(name)).toUtf8()));
        throw;
    }
}

} // namespace

void putView(Connection& c, const QString& name, const QString& select) {
    WriteScope scope(c);
    ensureTable(c);
    c.prepare(sv(QStringLiteral("INSERT INTO main.%1 (ime, definicija) VALUES (?1, ?2) "
                                "ON CONFLICT (ime) DO UPDATE SET definicija = excluded.definicija")
                     .arg(QLatin1String(viewTable))
                     .toUtf8()))
        .bind(1, name)
        .bind(2, select)
        .run();
    scope.commit();
}

std::vector<std::pair<QString, QString>> storedViews(Connection& c) {
    std::vector<std::pair<QString, QString>> out;
    if (!tableExists(c, QStringLiteral("main"), QLatin1String(viewTable))) return out;
    Statement st = c.prepare(sv(QStringLiteral("SELECT ime, definicija FROM main.%1 ORDER BY ime")
                                    .arg(QLatin1String(viewTable))
                                    .toUtf8()));
    while (st.step())
        out.emplace_back(st.text(0), st.text(1));
    return out;
}

std::vector<std::pair<QString, QString>> makeViewsTemporary(Connection& c) {
    std::vector<std::pair<QString, QString>> failed;
    // The list is complete and its statement finished before the first DROP. Views are made in
    // name order, so one that reads another kept view needs that one made already.
    for (const auto& [name, select] : storedViews(c)) {
        try {
            // Dropping first lets a repeated call on the same connection pick up a changed
            // definition.
            c.exec(sv(("DROP VIEW IF EXISTS temp." + quoted(name)).toUtf8()));
            create(c, name, select);
        } catch (const Error& e) {
            failed.emplace_back(name, e.message());
        }
    }
    return failed;
}

} // namespace zop::store
