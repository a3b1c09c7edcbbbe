/*
 * Runs ad hoc SQL on a test's connection and turns the results into text to compare. The snapshot
 * first lists the schema objects with their SQL, then walks the tables found in that list, so a
 * changed definition shows as well as a changed row.
 */
#include "fixture.h"

namespace zop::books::test {

namespace {
// The view borrows the array's bytes, so callers keep the array in a named variable while the view
// is used.
std::string_view sv(const QByteArray& b) {
    return {b.constData(), size_t(b.size())};
}
} // namespace

QString InstallationTest::one(store::Connection& c, const QString& sql) {
    QByteArray b = sql.toUtf8();
    store::Statement st = c.prepare(sv(b));
    return st.step() ? st.text(0) : QString();
}

QStringList InstallationTest::column(store::Connection& c, const QString& sql) {
    QByteArray b = sql.toUtf8();
    store::Statement st = c.prepare(sv(b));
    QStringList out;
    while (st.step())
        out << st.text(0);
    return out;
}

QString InstallationTest::snapshot(store::Connection& c, const QString& schema) {
    QString out;
    QByteArray objects =
        ("SELECT type, name, sql FROM " + store::quoted(schema) + ".sqlite_master ORDER BY type, name")
            .toUtf8();
    QStringList tables;
    store::Statement st = c.prepare(sv(objects));
    while (st.step()) {
        out += st.text(0) + ' ' + st.text(1) + ": " + st.text(2) + '\n';
        if (st.text(0) == QLatin1String("table")) tables << st.text(1);
    }
    for (const QString& t : tables) {
        // The rowid is part of the text: a row deleted and inserted again under another rowid
        // counts as a change.
        QByteArray rows = ("SELECT rowid, * FROM " + store::quoted(schema) + '.' + store::quoted(t)).toUtf8();
        store::Statement r = c.prepare(sv(rows));
        while (r.step()) {
            out += t + ':';
            for (int i = 0; i < r.columnCount(); ++i)
                out += ' ' + r.text(i);
            out += '\n';
        }
    }
    return out;
}

} // namespace zop::books::test
