#include "store/sqlite.h"

#include "core/error.h"
#include "store/dbf_vtab.h"

#include <QFileInfo>
#include <QUrl>
#include <cerrno>
#include <chrono>
#include <sqlite3.h>
#include <thread>

namespace zop::store {

namespace {

WaitHook& waitHook() {
    static WaitHook hook;
    return hook;
}

// Sleeps a little longer the longer it waits, and never gives up: a busy store is waited for.
int onBusy(void* connection, int count) {
    auto* c = static_cast<Connection*>(connection);
    std::this_thread::sleep_for(std::chrono::milliseconds(count < 10 ? 2 : count < 50 ? 10 : 40));
    notifyWaiting(c->file());
    return 1;
}

ErrorCode codeOf(int rc) {
    if (rc == SQLITE_CONSTRAINT_PRIMARYKEY || rc == SQLITE_CONSTRAINT_UNIQUE) return ErrorCode::Duplicate;
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return ErrorCode::FileFormat;
    case SQLITE_FULL:
        return ErrorCode::DiskFull;
    case SQLITE_READONLY:
        return ErrorCode::ReadOnly;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM:
        return ErrorCode::File;
    default:
        return ErrorCode::Database;
    }
}

QString messageOf(int rc, const QString& detail, const QString& file) {
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
        return QStringLiteral("Datoteka %1 ni baza podatkov").arg(file);
    case SQLITE_CORRUPT:
        return QStringLiteral("Baza podatkov %1 je poškodovana ali okrnjena").arg(file);
    case SQLITE_FULL:
        return QStringLiteral("Disk je poln; baze %1 ni mogoče pisati").arg(file);
    case SQLITE_READONLY:
        return QStringLiteral("Baza podatkov %1 je samo za branje").arg(file);
    case SQLITE_CANTOPEN:
        return QStringLiteral("Ne morem odpreti baze podatkov %1").arg(file);
    default:
        return QStringLiteral("Napaka baze podatkov %1: %2").arg(file, detail);
    }
}

QString uriOf(const QString& path, Connection::Open mode) {
    const char* m = mode == Connection::Open::Create     ? "rwc"
                    : mode == Connection::Open::ReadOnly ? "ro"
                                                         : "rw";
    QString absolute = QFileInfo(path).absoluteFilePath();
    return QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(absolute, "/")) +
           QStringLiteral("?mode=") + QLatin1String(m);
}

// A station that was killed while committing to several files leaves a journal beside each one that
// names a shared super-journal. Two stations rolling back two of those journals at once may both reach
// the super-journal: the one deletes it while the other opens or deletes it too, and SQLite reports that
// as an open or I/O failure. The rollback itself is done by then, and the statement can simply run again.
bool lostRecoveryRace(int rc, sqlite3* db) {
    return rc == SQLITE_IOERR_DELETE_NOENT ||
           ((rc & 0xff) == SQLITE_CANTOPEN && sqlite3_system_errno(db) == ENOENT);
}

// Preparing reads the schema, so it takes the first lock and may meet that race as well.
int prepareStatement(sqlite3* db, std::string_view sql, sqlite3_stmt** st, const char** tail) {
    int rc = sqlite3_prepare_v2(db, sql.data(), int(sql.size()), st, tail);
    for (int again = 0; again < 5 && lostRecoveryRace(rc, db); ++again)
        rc = sqlite3_prepare_v2(db, sql.data(), int(sql.size()), st, tail);
    return rc;
}

std::string_view view(const QByteArray& b) {
    return {b.constData(), size_t(b.size())};
}

} // namespace

void setWaitHook(WaitHook hook) {
    waitHook() = std::move(hook);
}

void notifyWaiting(const QString& file) {
    if (auto& hook = waitHook()) hook(file);
}

QString quoted(const QString& identifier) {
    QString s = identifier;
    return QLatin1Char('"') + s.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// ---- Connection

Connection::Connection(const QString& path, Open mode) {
    int flags = SQLITE_OPEN_URI | SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_NOMUTEX;
    flags |= mode == Open::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (mode == Open::Create) flags |= SQLITE_OPEN_CREATE;
    QByteArray uri = uriOf(path, mode).toUtf8();
    int rc = sqlite3_open_v2(uri.constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        QString detail = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString();
        sqlite3_close(db_);
        db_ = nullptr;
        throw Error(codeOf(rc), messageOf(rc, detail, path), QStringLiteral("open"), path);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_handler(db_, onBusy, this);
    // Others can write these files: nothing in their schema may run functions with side effects.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_FKEY, 0, nullptr);
    registerDbfModule(db_);
    schemas_ << QStringLiteral("main");
    files_ << path;
    try {
        exec("PRAGMA cell_size_check=ON");
        setUp(QStringLiteral("main"), path);
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

Connection::~Connection() {
    cache_.clear();
    if (db_) sqlite3_close_v2(db_);
}

void Connection::setUp(const QString& schema, const QString& path) {
    QString s = quoted(schema);
    // Reading the schema first: a file that is not a database, or is cut short, fails here by name.
    QByteArray probe = ("SELECT count(*) FROM " + s + ".sqlite_master").toUtf8();
    sqlite3_stmt* st = nullptr;
    int rc = prepareStatement(db_, view(probe), &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        for (int again = 0; again < 5 && lostRecoveryRace(rc, db_); ++again) {
            sqlite3_reset(st);
            rc = sqlite3_step(st);
        }
        if (rc == SQLITE_ROW) rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_OK) fail(rc, view(probe), path);
    if (!sqlite3_db_readonly(db_, schema.toUtf8().constData())) {
        Statement journal = prepare(view(("PRAGMA " + s + ".journal_mode=DELETE").toUtf8()));
        if (!journal.step() || journal.text(0).compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
            throw Error(ErrorCode::Database,
                        QStringLiteral("Baze podatkov %1 ni mogoče preklopiti na navadni dnevnik").arg(path),
                        QStringLiteral("PRAGMA journal_mode=DELETE"), path);
    }
    exec(view(("PRAGMA " + s + ".synchronous=FULL").toUtf8()));
}

void Connection::attach(const QString& path, const QString& name, Open mode) {
    if (mode != Open::Create && !QFileInfo::exists(path))
        throw Error(ErrorCode::File, messageOf(SQLITE_CANTOPEN, {}, path), QStringLiteral("ATTACH"), path);
    // Its failure is the attached file's, not the main one's.
    constexpr std::string_view sql = "ATTACH ?1 AS ?2";
    sqlite3_stmt* st = nullptr;
    QByteArray uri = uriOf(path, mode).toUtf8(), schema = name.toUtf8();
    int rc = sqlite3_prepare_v2(db_, sql.data(), int(sql.size()), &st, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(st, 1, uri.constData(), int(uri.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, schema.constData(), int(schema.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(st);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_OK) fail(rc, sql, path);
    schemas_ << name;
    files_ << path;
    try {
        setUp(name, path);
    } catch (...) {
        schemas_.removeLast();
        files_.removeLast();
        sqlite3_exec(db_, ("DETACH " + quoted(name)).toUtf8().constData(), nullptr, nullptr, nullptr);
        throw;
    }
}

bool Connection::hasSchema(const QString& name) const {
    // The temporary schema holds the views across files that every connection makes.
    return schemas_.contains(name) || name == QLatin1String("temp");
}

QString Connection::file(const QString& schema) const {
    qsizetype i = schemas_.indexOf(schema);
    return i < 0 ? QString() : files_[i];
}

Statement Connection::prepare(std::string_view sql) {
    return Statement(*this, sql);
}

Statement& Connection::cached(std::string_view sql) {
    auto it = cache_.find(std::string(sql));
    if (it == cache_.end())
        it = cache_.emplace(std::string(sql), std::make_unique<Statement>(*this, sql)).first;
    it->second->reset();
    return *it->second;
}

void Connection::exec(std::string_view sql) {
    prepare(sql).run();
}

std::int64_t Connection::lastRowid() const {
    return sqlite3_last_insert_rowid(db_);
}

int Connection::changes() const {
    return sqlite3_changes(db_);
}

bool Connection::inTransaction() const {
    return !sqlite3_get_autocommit(db_);
}

// The attached file a failure of a statement is about: a read-only one for a refused write, a
// damaged one for damage; the main one when none can be told.
QString Connection::culprit(int rc) const {
    const int kind = rc & 0xff;
    auto fine = [this](const QString& schema, const char* probe) {
        QByteArray sql = QString::fromLatin1(probe).arg(quoted(schema)).toUtf8();
        sqlite3_stmt* st = nullptr;
        bool ok = sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &st, nullptr) == SQLITE_OK &&
                  sqlite3_step(st) == SQLITE_ROW &&
                  (sqlite3_column_type(st, 0) == SQLITE_INTEGER ||
                   qstricmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok") == 0);
        sqlite3_finalize(st);
        return ok;
    };
    if (kind == SQLITE_READONLY) {
        for (qsizetype i = 0; i < schemas_.size(); ++i)
            if (sqlite3_db_readonly(db_, schemas_[i].toUtf8().constData()) == 1) return files_[i];
    } else if (kind == SQLITE_CORRUPT || kind == SQLITE_NOTADB) {
        for (qsizetype i = 0; i < schemas_.size(); ++i)
            if (!fine(schemas_[i], "SELECT count(*) FROM %1.sqlite_master")) return files_[i];
        for (qsizetype i = 1; i < schemas_.size(); ++i) // the attached ones are the smaller
            if (!fine(schemas_[i], "PRAGMA %1.quick_check(1)")) return files_[i];
    }
    return files_.value(0);
}

void Connection::fail(int rc, std::string_view sql, const QString& file) const {
    const QString detail = QString::fromUtf8(sqlite3_errmsg(db_));
    const int errno_ = sqlite3_system_errno(db_);
    QString where = file.isEmpty() ? culprit(rc) : file; // looking may leave errors of its own
    QString message = messageOf(rc, detail, where);
    // "disk I/O error" alone cannot tell a full disk from a vanished file: keep the exact code and errno.
    if ((rc & 0xff) == SQLITE_IOERR || (rc & 0xff) == SQLITE_CANTOPEN)
        message += QStringLiteral(" (koda %1, errno %2)").arg(rc).arg(errno_);
    throw Error(codeOf(rc), message, QString::fromUtf8(sql.data(), qsizetype(sql.size())), where);
}

// ---- Statement

Statement::Statement(Connection& c, std::string_view sql)
    : c_(&c)
    , sql_(sql) {
    const char* tail = nullptr;
    int rc = prepareStatement(c.handle(), sql_, &st_, &tail);
    if (rc != SQLITE_OK) c.fail(rc, sql_);
    if (!st_) c.fail(SQLITE_MISUSE, sql_);
}

Statement::~Statement() {
    if (st_) sqlite3_finalize(st_);
}

Statement::Statement(Statement&& o) noexcept
    : c_(o.c_)
    , st_(o.st_)
    , sql_(std::move(o.sql_)) {
    o.st_ = nullptr;
}

Statement& Statement::bind(int i, const QString& v) {
    return bind(i, view(v.toUtf8()));
}

Statement& Statement::bind(int i, std::string_view utf8) {
    int rc = sqlite3_bind_text(st_, i, utf8.data(), int(utf8.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) c_->fail(rc, sql_);
    return *this;
}

Statement& Statement::bind(int i, std::int64_t v) {
    int rc = sqlite3_bind_int64(st_, i, v);
    if (rc != SQLITE_OK) c_->fail(rc, sql_);
    return *this;
}

bool Statement::step() {
    // Only a statement that has not yet begun: a hot journal is rolled back while taking the first lock.
    bool fresh = !sqlite3_stmt_busy(st_);
    bool wasInTransaction = c_->inTransaction();
    int rc = sqlite3_step(st_);
    for (int again = 0;
         fresh && again < 5 && lostRecoveryRace(rc, c_->handle()) && c_->inTransaction() == wasInTransaction;
         ++again) {
        sqlite3_reset(st_);
        rc = sqlite3_step(st_);
    }
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    sqlite3_reset(st_); // the message stays; the locks of a lone statement go
    c_->fail(rc, sql_);
}

void Statement::run() {
    while (step()) {
    }
    reset();
}

void Statement::reset() {
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
}

int Statement::columnCount() const {
    return sqlite3_column_count(st_);
}

QString Statement::columnName(int i) const {
    return QString::fromUtf8(sqlite3_column_name(st_, i));
}

QString Statement::declaredType(int i) const {
    const char* t = sqlite3_column_decltype(st_, i);
    return t ? QString::fromUtf8(t) : QString();
}

bool Statement::isNull(int i) const {
    return sqlite3_column_type(st_, i) == SQLITE_NULL;
}

bool Statement::isInteger(int i) const {
    return sqlite3_column_type(st_, i) == SQLITE_INTEGER;
}

QString Statement::text(int i) const {
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, i));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(st_, i)) : QString();
}

std::string_view Statement::utf8(int i) const {
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, i));
    return p ? std::string_view(p, size_t(sqlite3_column_bytes(st_, i))) : std::string_view();
}

std::int64_t Statement::integer(int i) const {
    return sqlite3_column_int64(st_, i);
}

// ---- Transactions

Transaction::Transaction(Connection& c)
    : c_(c) {
    c_.exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    // SQLite may have rolled back already (a full disk, an I/O error).
    if (open_ && c_.inTransaction()) sqlite3_exec(c_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit() {
    c_.exec("COMMIT");
    open_ = false;
}

namespace {
int savepointCounter = 0;
}

Savepoint::Savepoint(Connection& c)
    : c_(c)
    , name_(QStringLiteral("zop_sp%1").arg(++savepointCounter)) {
    c_.exec(view(("SAVEPOINT " + name_).toUtf8()));
}

Savepoint::~Savepoint() {
    if (!open_ || !c_.inTransaction()) return;
    QByteArray undo = ("ROLLBACK TO " + name_ + "; RELEASE " + name_).toUtf8();
    sqlite3_exec(c_.handle(), undo.constData(), nullptr, nullptr, nullptr);
}

void Savepoint::release() {
    c_.exec(view(("RELEASE " + name_).toUtf8()));
    open_ = false;
}

void Savepoint::rollback() {
    c_.exec(view(("ROLLBACK TO " + name_).toUtf8()));
}

WriteScope::WriteScope(Connection& c) {
    if (!c.inTransaction()) {
        tx_ = std::make_unique<Transaction>(c);
        return;
    }
    // A write inside a reader's transaction would have to raise its locks, which SQLite refuses
    // rather than risk a deadlock; writers begin IMMEDIATE.
    for (const QString& s : c.schemas())
        if (sqlite3_txn_state(c.handle(), s.toUtf8().constData()) == SQLITE_TXN_READ)
            throw Error(ErrorCode::Database, QStringLiteral("Pisanje v bralni transakciji"),
                        QStringLiteral("SAVEPOINT"), c.file(s));
    sp_ = std::make_unique<Savepoint>(c);
}

void WriteScope::commit() {
    if (tx_) tx_->commit();
    if (sp_) sp_->release();
}

ReadTransaction::ReadTransaction(Connection& c)
    : c_(c) {
    c_.exec("BEGIN DEFERRED");
    try {
        for (const QString& s : c_.schemas()) {
            Statement touch =
                c_.prepare(view(("SELECT 1 FROM " + quoted(s) + ".sqlite_master LIMIT 1").toUtf8()));
            touch.step();
        }
    } catch (...) {
        sqlite3_exec(c_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

ReadTransaction::~ReadTransaction() {
    if (c_.inTransaction() && sqlite3_exec(c_.handle(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(c_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

} // namespace zop::store
