/*
 * Finds a table by its path and keeps the objects needed to reach it. A .dbc is first looked for
 * among the schemas of the station's connection, and only when absent there is it opened on a
 * connection of its own; a path with another extension is read as a free .dbf with no connection
 * at all. That null connection is what later tells the two cases apart, in title() and reopen()
 * alike.
 */
#include "books/console/table_file.h"

#include "books/station.h"
#include "core/error.h"
#include "store/dbf_table.h"
#include "store/ddl.h"
#include "store/sqlite.h"
#include "store/sqlite_table.h"
#include "tables.h"

#include <QFileInfo>

namespace zop::books::console {

namespace {
const TableDef* declaration(const QString& name) {
    return tables::find(name.toLower().toStdString());
}
// canonicalFilePath() gives an empty string for a file that does not exist, so the absolute path
// stands in; otherwise two missing files would compare equal.
QString canonical(const QString& path) {
    QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? QFileInfo(path).absoluteFilePath() : c;
}
} // namespace

bool TableFile::isDatabase(const QString& path) {
    return path.endsWith(QLatin1String(".dbc"), Qt::CaseInsensitive);
}

store::Connection* TableFile::attached(Station& station, const QString& path, QString& schema) {
    store::Connection& c = station.connection();
    for (const QString& s : c.schemas())
        if (canonical(c.file(s)) == canonical(path)) {
            schema = s;
            return &c;
        }
    // A file opened on a connection of its own is that connection's main schema, so the caller can
    // use `schema` whichever way this ends.
    schema = QStringLiteral("main");
    return nullptr;
}

QStringList TableFile::tablesOf(Station& station, const QString& dbc) {
    QString schema;
    std::unique_ptr<store::Connection> own;
    store::Connection* c = attached(station, dbc, schema);
    if (!c) {
        own = std::make_unique<store::Connection>(dbc);
        c = own.get();
    }
    QByteArray sql = ("SELECT name FROM " + store::quoted(schema) +
                      ".sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name")
                         .toUtf8();
    store::Statement st = c->prepare({sql.constData(), size_t(sql.size())});
    QStringList out;
    while (st.step())
        out << st.text(0);
    return out;
}

TableFile::TableFile(Station& station, const QString& path, const QString& table)
    : station_(station)
    , path_(path) {
    if (isDatabase(path)) {
        connection_ = attached(station, path, schema_);
        if (!connection_) {
            own_ = std::make_unique<store::Connection>(path);
            connection_ = own_.get();
        }
        if (!store::tableExists(*connection_, schema_, table))
            throw Error(ErrorCode::Schema, QStringLiteral("Baza %1 nima tabele %2").arg(path, table), {},
                        table);
        name_ = table.toLower();
    } else {
        name_ = QFileInfo(path).completeBaseName().toLower();
    }
    reopen();
}

TableFile::~TableFile() = default;

QString TableFile::title() const {
    QString file = QFileInfo(path_).fileName();
    return isFree() ? file : QStringLiteral("%1 v %2").arg(name_, file);
}

// Only the table object goes; the connection stays open, and table() must not be called until
// reopen().
void TableFile::close() {
    table_.reset();
}

void TableFile::reopen() {
    if (isFree())
        table_ = std::make_unique<store::DbfTable>(path_, declaration(name_));
    else
        table_ = std::make_unique<store::SqliteTable>(*connection_, schema_, name_, declaration(name_));
}

} // namespace zop::books::console
