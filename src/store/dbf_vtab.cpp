/*
 * Lets SQL read a DBF file through SQLite's virtual-table callbacks. On creation, connect reads
 * the field list and declares matching columns; a cursor then opens the file for itself, filter
 * places it on a record and next moves it on, both by way of settle, which passes over deleted
 * records. The column callback turns the cursor's current record into SQL values with the column
 * list kept in the VTab. Failures to open the file or read a record are caught as Error and handed
 * to SQLite as messages, because an exception must not pass through its C code. A connection needs
 * registerDbfModule before attachFreeTable can create a table on it.
 */
#include "store/dbf_vtab.h"

#include "core/error.h"
#include "dbf/table.h"
#include "store/dbf_table.h"
#include "store/sqlite.h"
#include "store/stored.h"

#include <cstring>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace zop::store {

namespace {

struct VTab : sqlite3_vtab {
    QString path;
    // Same order as the file's fields: the column callback uses one index for this list and for
    // the record's values.
    std::vector<Column> columns;
};

struct Cursor : sqlite3_vtab_cursor {
    std::unique_ptr<dbf::Table> table;
    // The current record number, counted from 1 and also given out as the rowid. The count is
    // taken in filter, so a scan does not reach records appended after it began.
    std::uint32_t number = 0, count = 0;
    dbf::Record record;
    bool eof = true;
};

int failed(sqlite3_vtab* v, const QString& message) {
    // SQLite frees this message itself, so it must come from sqlite3_mprintf, and an earlier one
    // has to be released before it is replaced.
    sqlite3_free(v->zErrMsg);
    v->zErrMsg = sqlite3_mprintf("%s", message.toUtf8().constData());
    return SQLITE_ERROR;
}

// SQLite hands module arguments over as raw text, quotes included: 'a''b.dbf' becomes a'b.dbf.
// This undoes the doubling done in attachFreeTable.
QString dequoted(const char* arg) {
    QString s = QString::fromUtf8(arg).trimmed();
    if (s.size() >= 2 && (s.front() == '\'' || s.front() == '"') && s.back() == s.front()) {
        QChar q = s.front();
        s = s.mid(1, s.size() - 2);
        s.replace(QString(2, q), QString(q));
    }
    return s;
}

// The table opened in connect is closed again there and each cursor opens its own, so two cursors
// of a self-join keep separate positions.
std::unique_ptr<dbf::Table> openShared(const QString& path) {
    dbf::OpenOptions o;
    o.readOnly = true;
    o.wait = true;
    return std::make_unique<dbf::Table>(dbf::Table::open(path, o));
}

// SQLite puts the module, schema and table names before the module's own arguments, so an argc of
// 4 means exactly one argument, the path in argv[3]. The unique_ptr frees the VTab on the error
// returns; ownership passes to SQLite only at the end.
int connect(sqlite3* db, void*, int argc, const char* const* argv, sqlite3_vtab** out, char** error) {
    // A stored schema is written by whoever can write the file: it may not read files through us.
    if (argc != 4 || std::strcmp(argv[1], "temp") != 0) {
        *error = sqlite3_mprintf("dbf: only a temporary table over one file");
        return SQLITE_ERROR;
    }
    auto v = std::make_unique<VTab>();
    v->path = dequoted(argv[3]);
    QStringList declared;
    try {
        auto t = openShared(v->path);
        for (const dbf::Field& f : t->fields()) {
            v->columns.push_back(columnOfField(f));
            const Column& c = v->columns.back();
            // A foreign field is declared TEXT because its values are given out as descriptions,
            // not in their own type.
            declared << quoted(c.name) + ' ' + (c.foreign ? QStringLiteral("TEXT") : sqlType(c));
        }
    } catch (const Error& e) {
        *error = sqlite3_mprintf("%s", e.message().toUtf8().constData());
        return SQLITE_ERROR;
    }
    int rc = sqlite3_declare_vtab(db, ("CREATE TABLE x(" + declared.join(", ") + ")").toUtf8().constData());
    if (rc != SQLITE_OK) { // fields that make no table (two of one name)
        *error = sqlite3_mprintf("%s", sqlite3_errmsg(db));
        return rc;
    }
    // Keeps views and triggers of a stored schema from using the table. SQLite accepts this call
    // only while xCreate or xConnect is running.
    sqlite3_vtab_config(db, SQLITE_VTAB_DIRECTONLY);
    *out = v.release();
    return SQLITE_OK;
}

int disconnect(sqlite3_vtab* v) {
    delete static_cast<VTab*>(v);
    return SQLITE_OK;
}

int bestIndex(sqlite3_vtab*, sqlite3_index_info* info) {
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        // Column -1 is the rowid. An unusable constraint has to be passed over: its value comes
        // from a table that the plan under test has not reached yet.
        if (c.usable && c.iColumn == -1 && c.op == SQLITE_INDEX_CONSTRAINT_EQ) {
            info->idxNum = 1; // one record, by its number
            info->aConstraintUsage[i].argvIndex = 1;
            info->aConstraintUsage[i].omit = 1;
            info->estimatedCost = 1;
            info->estimatedRows = 1;
            info->idxFlags = SQLITE_INDEX_SCAN_UNIQUE;
            return SQLITE_OK;
        }
    }
    info->idxNum = 0;
    // A cost far above that of the lookup by number steers the planner to the lookup wherever a
    // join allows it.
    info->estimatedCost = 1e6;
    return SQLITE_OK;
}

int open(sqlite3_vtab* v, sqlite3_vtab_cursor** out) {
    auto cur = std::make_unique<Cursor>();
    try {
        cur->table = openShared(static_cast<VTab*>(v)->path);
    } catch (const Error& e) {
        return failed(v, e.message());
    }
    *out = cur.release();
    return SQLITE_OK;
}

int close(sqlite3_vtab_cursor* c) {
    delete static_cast<Cursor*>(c);
    return SQLITE_OK;
}

// Moves to the first row from `number` on that is not deleted.
int settle(Cursor* c, bool single) {
    try {
        // Record numbers start at 1, so the 0 that filter sets for a rowid out of range skips the
        // loop and ends in eof.
        while (c->number >= 1 && c->number <= c->count) {
            c->record = c->table->read(c->number);
            if (!c->record.isDeleted()) {
                c->eof = false;
                return SQLITE_OK;
            }
            // A lookup must not slide on to a neighbour: if record 5 is deleted, rowid = 5 finds
            // nothing instead of record 6.
            if (single) break;
            ++c->number;
        }
    } catch (const Error& e) {
        return failed(c->pVtab, e.message());
    }
    c->eof = true;
    return SQLITE_OK;
}

int filter(sqlite3_vtab_cursor* cur, int idxNum, const char*, int, sqlite3_value** argv) {
    auto* c = static_cast<Cursor*>(cur);
    // SQLite may call filter again on the same cursor, as for the inner table of a join, so count
    // and position are set anew.
    c->count = c->table->recordCount();
    if (idxNum == 1) {
        sqlite3_int64 n = sqlite3_value_int64(argv[0]);
        // The range is tested in 64 bits before narrowing; otherwise 4294967297 would wrap to
        // record 1.
        c->number = n < 1 || n > sqlite3_int64(c->count) ? 0 : std::uint32_t(n);
        return settle(c, true);
    }
    c->number = 1;
    return settle(c, false);
}

int next(sqlite3_vtab_cursor* cur) {
    auto* c = static_cast<Cursor*>(cur);
    if (c->eof) return SQLITE_OK;
    ++c->number;
    return settle(c, false);
}

int eof(sqlite3_vtab_cursor* cur) {
    return static_cast<Cursor*>(cur)->eof;
}

void resultText(sqlite3_context* ctx, const QString& s) {
    QByteArray b = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which die with `b` on return.
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

int column(sqlite3_vtab_cursor* cur, sqlite3_context* ctx, int i) {
    auto* c = static_cast<Cursor*>(cur);
    const Column& col = static_cast<VTab*>(cur->pVtab)->columns[size_t(i)];
    try {
        dbf::Value v = c->record.value(i);
        if (col.foreign) {
            resultText(ctx, dbf::describe(v));
        } else if (auto* s = std::get_if<QString>(&v)) {
            resultText(ctx, *s);
        } else if (auto* d = std::get_if<Decimal>(&v)) {
            // Given out as a scaled integer: 12.5 in a column with 2 decimals is 1250.
            sqlite3_result_int64(ctx, d->scaledTo(col.decimals));
        } else if (auto* t = std::get_if<QDate>(&v)) {
            // An empty date comes out as empty text, not as NULL.
            resultText(ctx, t->isNull() ? QString() : t->toString(Qt::ISODate));
        } else if (auto* b = std::get_if<bool>(&v)) {
            sqlite3_result_int(ctx, *b ? 1 : 0);
        } else {
            resultText(ctx, dbf::describe(v));
        }
    } catch (const Error& e) {
        sqlite3_result_error(ctx, e.message().toUtf8().constData(), -1);
    }
    return SQLITE_OK;
}

int rowid(sqlite3_vtab_cursor* cur, sqlite3_int64* out) {
    *out = static_cast<Cursor*>(cur)->number;
    return SQLITE_OK;
}

// One function serves xCreate and xConnect, since there is nothing to make on disk. This also lets
// SQLite try the module name itself as a table, which connect refuses for want of a path. The null
// xUpdate makes the tables read-only.
const sqlite3_module module = {
    .iVersion = 0,
    .xCreate = connect,
    .xConnect = connect,
    .xBestIndex = bestIndex,
    .xDisconnect = disconnect,
    .xDestroy = disconnect,
    .xOpen = open,
    .xClose = close,
    .xFilter = filter,
    .xNext = next,
    .xEof = eof,
    .xColumn = column,
    .xRowid = rowid,
    .xUpdate = nullptr,
    .xBegin = nullptr,
    .xSync = nullptr,
    .xCommit = nullptr,
    .xRollback = nullptr,
    .xFindFunction = nullptr,
    .xRename = nullptr,
    .xSavepoint = nullptr,
    .xRelease = nullptr,
    .xRollbackTo = nullptr,
    .xShadowName = nullptr,
};

} // namespace

void registerDbfModule(sqlite3* db) {
    sqlite3_create_module_v2(db, "dbf", &module, nullptr, nullptr);
}

void attachFreeTable(Connection& c, const QString& alias, const QString& path) {
    QString literal = path;
    literal.replace(QLatin1Char('\''), QLatin1String("''"));
    // Attaching again under the same alias replaces the earlier table. The drop comes first, so a
    // failed create leaves the alias without a table.
    c.exec(("DROP TABLE IF EXISTS temp." + quoted(alias)).toStdString());
    const QByteArray sql =
        ("CREATE VIRTUAL TABLE temp." + quoted(alias) + " USING dbf('" + literal + "')").toUtf8();
    // The table's own failure names the table, not the database it is attached to.
    char* error = nullptr;
    if (int rc = sqlite3_exec(c.handle(), sql.constData(), nullptr, nullptr, &error); rc != SQLITE_OK) {
        // The text is copied into the QString before the buffer is freed; when SQLite left no
        // message, the result code's general text stands in.
        const QString detail = QString::fromUtf8(error ? error : sqlite3_errstr(rc));
        sqlite3_free(error);
        throw Error(ErrorCode::FileFormat, QStringLiteral("Tabela %1 ni berljiva: %2").arg(path, detail),
                    QString::fromUtf8(sql), path);
    }
}

} // namespace zop::store
