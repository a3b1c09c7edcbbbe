/*
 * Stores and reads, per view, which table it updates, its identity column and its updatable
 * columns. The list of columns travels as one comma-joined text, so a column name must not contain
 * a comma.
 */
#include "store/view_updates.h"

#include "store/ddl.h"
#include "store/sqlite.h"

namespace zop::store {

namespace {

std::string_view sv(const QByteArray& b) {
    return {b.constData(), size_t(b.size())};
}

QString table() {
    return QStringLiteral("main.") + QLatin1String(viewUpdateTable);
}

} // namespace

void putViewUpdates(Connection& c, const QString& view, const ViewUpdates& u) {
    WriteScope scope(c);
    c.exec(sv(("CREATE TABLE IF NOT EXISTS " + table() +
               " (pogled CHAR(30) NOT NULL DEFAULT '' UNIQUE, tabela CHAR(30) NOT NULL DEFAULT '', "
               "identiteta CHAR(30) NOT NULL DEFAULT '', polja TEXT NOT NULL DEFAULT '')")
                  .toUtf8()));
    // The conflict clause relies on the UNIQUE on pogled: putting a view again replaces its other
    // three columns and adds no second row.
    c.prepare(
         sv(("INSERT INTO " + table() +
             " (pogled, tabela, identiteta, polja) VALUES (?1, ?2, ?3, ?4) ON CONFLICT (pogled) DO UPDATE "
             "SET tabela = excluded.tabela, identiteta = excluded.identiteta, polja = excluded.polja")
                .toUtf8()))
        .bind(1, view)
        .bind(2, u.table)
        .bind(3, u.identity)
        .bind(4, u.updatable.join(QLatin1Char(',')))
        .run();
    scope.commit();
}

std::optional<ViewUpdates> viewUpdates(Connection& c, const QString& view) {
    // The table exists only after a first put; preparing the query without it would fail instead
    // of answering "none".
    if (!tableExists(c, QStringLiteral("main"), QLatin1String(viewUpdateTable))) return std::nullopt;
    Statement st = c.prepare(sv(
        ("SELECT tabela, identiteta, polja FROM " + table() + " WHERE pogled = ?1 COLLATE NOCASE").toUtf8()));
    st.bind(1, view);
    if (!st.step()) return std::nullopt;
    // An empty polja gives an empty list, not a list with one empty name.
    return ViewUpdates{st.text(0), st.text(1), st.text(2).split(QLatin1Char(','), Qt::SkipEmptyParts)};
}

} // namespace zop::store
