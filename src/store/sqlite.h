#pragma once
// One thin RAII layer over SQLite's C API. Every value is a bound parameter; every failure is a
// zop::Error carrying the SQL that was attempted (never a bound value) and the file.
#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace zop::store {

// Called, over and over, while a busy store is waited for: the windows repaint there and the status
// bar says what we wait for. Process-wide; the argument names the file.
using WaitHook = std::function<void(const QString& file)>;
void setWaitHook(WaitHook hook);
void notifyWaiting(const QString& file); // for other waits: a table lock, a file lock

// The store's locks are held briefly: a Save's own transaction takes milliseconds, and what a
// person runs by hand (the console) is stopped after this, so that another station's Save never
// waits on it for longer.
inline constexpr std::chrono::milliseconds longestHold{1500};

class Statement;

class Connection {
public:
    enum class Open { ReadWrite, Create, ReadOnly };

    // Opens `path` as the main database, set up for a shared folder (rollback journal, full sync,
    // untrusted schema, no foreign keys, a busy handler that waits without limit).
    Connection(const QString& path, Open mode = Open::ReadWrite);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Attaches another database under `name`, set up the same way. Writers attach in one fixed order
    // everywhere, since that is the order SQLite locks them in.
    void attach(const QString& path, const QString& name, Open mode = Open::ReadWrite);
    bool hasSchema(const QString& name) const;
    QStringList schemas() const { return schemas_; } // in attach order, "main" first
    QString file(const QString& schema = QStringLiteral("main")) const;

    Statement prepare(std::string_view sql);
    // A statement prepared once per connection, reset for the next use: for single-row writes and
    // reads that finish within the call. Never for a select that another read may interrupt.
    Statement& cached(std::string_view sql);
    void exec(std::string_view sql); // a statement without parameters or rows
    std::int64_t lastRowid() const;
    int changes() const;
    bool inTransaction() const;

    sqlite3* handle() const { return db_; }
    // Throws the connection's last failure as an Error; `sql` is what was attempted.
    [[noreturn]] void fail(int rc, std::string_view sql, const QString& file = {}) const;

private:
    void setUp(const QString& schema, const QString& path);
    QString culprit(int rc) const;

    sqlite3* db_ = nullptr;
    QStringList schemas_, files_;
    std::unordered_map<std::string, std::unique_ptr<Statement>> cache_;
};

class Statement {
public:
    Statement(Connection& c, std::string_view sql);
    ~Statement();
    Statement(Statement&& o) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;

    // Parameters count from 1, as in SQLite.
    Statement& bind(int i, const QString& v);
    Statement& bind(int i, std::int64_t v);
    Statement& bind(int i, int v) { return bind(i, std::int64_t(v)); }
    Statement& bind(int i, std::string_view utf8);
    Statement& bind(int i, const char* utf8) { return bind(i, std::string_view(utf8)); }

    // True while there is a row to read; false when done.
    bool step();
    void run(); // steps to the end
    void reset();

    // Columns count from 0.
    int columnCount() const;
    QString columnName(int i) const;
    // The declared type of the column the result column reads, through views and subqueries; ""
    // for a computed one.
    QString declaredType(int i) const;
    bool isNull(int i) const;
    bool isInteger(int i) const;
    QString text(int i) const;
    std::string_view utf8(int i) const; // the text as stored, valid until the next step
    std::int64_t integer(int i) const;

    const std::string& sql() const { return sql_; }

private:
    Connection* c_;
    sqlite3_stmt* st_ = nullptr;
    std::string sql_;
};

// Begins IMMEDIATE (a writer takes its locks before it reads) and rolls back unless committed.
class Transaction {
public:
    explicit Transaction(Connection& c);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Connection& c_;
    bool open_ = true;
};

// Nests inside a transaction; rolls back to where it began unless released.
class Savepoint {
public:
    explicit Savepoint(Connection& c);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;
    void release();
    void rollback(); // back to where it began; it stays open

private:
    Connection& c_;
    QString name_;
    bool open_ = true;
};

// One write of the store: a savepoint inside a transaction, else a transaction of its own.
class WriteScope {
public:
    explicit WriteScope(Connection& c);
    void commit();

private:
    std::unique_ptr<Transaction> tx_;
    std::unique_ptr<Savepoint> sp_;
};

// A reader of several files: takes the shared locks of every attached database in the writers'
// order first, or a reader and a writer can each wait for the other for ever.
class ReadTransaction {
public:
    explicit ReadTransaction(Connection& c);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    Connection& c_;
};

// "name" with any '"' doubled, for identifiers that come from a declaration or a file.
QString quoted(const QString& identifier);

} // namespace zop::store
