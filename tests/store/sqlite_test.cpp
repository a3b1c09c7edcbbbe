/*
 * Exercises the connection layer on real files: how they are configured, how failures name the
 * file at fault, when guards roll back, and how stations wait for, lock out and recover from one
 * another. Each call of station() gives a connection with zop.dbc as main and sifranti.dbc
 * attached, so two calls in one test act as two stations. Where a station must die or truly run in
 * parallel, the test forks and judges the child by its exit code. The recovery test also puts its
 * own VFS beneath SQLite to strike at an exact step of a commit or rollback.
 */
#include "core/error.h"
#include "store/fixture.h"

#include <QFile>
#include <cstring>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zop::store::test {
namespace {

using SqliteTest = StoreTest;

// WAL needs memory shared between its users, which stations on different computers do not have.
// Journal mode and synchronous belong to each file, so they are asked for per schema; the other
// settings hold for the connection.
TEST_F(SqliteTest, EveryFileIsSetUpForASharedFolder) {
    { // a file left in WAL mode by an outside program goes back to the rollback journal
        Connection outside(path("sifranti.dbc"), Connection::Open::Create);
        outside.exec("PRAGMA journal_mode=WAL");
        ASSERT_EQ(one(outside, "PRAGMA journal_mode"), "wal");
    }
    auto c = station();
    for (const char* schema : {"main", "sifranti"}) {
        // synchronous reads back as a number, 2 being FULL.
        EXPECT_EQ(one(*c, QByteArray("PRAGMA ") + schema + ".journal_mode"), "delete") << schema;
        EXPECT_EQ(one(*c, QByteArray("PRAGMA ") + schema + ".synchronous"), "2") << schema;
    }
    EXPECT_EQ(one(*c, "PRAGMA trusted_schema"), "0");
    EXPECT_EQ(one(*c, "PRAGMA foreign_keys"), "0");
    EXPECT_EQ(c->schemas(), QStringList({"main", "sifranti"}));
}

TEST_F(SqliteTest, ABadFileIsAnErrorNamingIt) {
    {
        Connection good(path("good.dbc"), Connection::Open::Create);
        good.exec("CREATE TABLE t(a TEXT NOT NULL DEFAULT '')");
        Transaction tx(good);
        Statement ins = good.prepare("INSERT INTO t(a) VALUES (?1)");
        // About 400,000 bytes of text, so that a third of the file still holds an intact header
        // but lacks most of the pages it refers to.
        for (int i = 0; i < 2000; ++i)
            ins.bind(1, QString(200, QChar('x' + i % 3))).run();
        tx.commit();
    }
    // The block above has closed the connection, so the bytes read here are the complete committed
    // file.
    QFile good(path("good.dbc"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    QByteArray whole = good.readAll();
    // Three kinds of damage: no SQLite header at all, a valid header on a file that is too short,
    // and 60 bytes, less than the 100 a header takes.
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"text.dbc", "This is not a database at all, only some text.\n"},
        {"cut.dbc", whole.left(whole.size() / 3)},
        {"header.dbc", whole.left(60)},
    };
    for (const Case& k : cases) {
        QFile f(path(k.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(k.bytes);
        f.close();
        // The same damage must give the same error whether the file is opened as main or attached
        // to a good connection.
        for (bool attached : {false, true}) {
            try {
                if (attached)
                    station()->attach(path(k.name), "jt");
                else
                    Connection c(path(k.name));
                ADD_FAILURE() << k.name << " opened";
            } catch (const Error& e) {
                EXPECT_EQ(e.table(), path(k.name)) << k.name;
                EXPECT_TRUE(e.message().contains(path(k.name))) << e.message().toStdString();
                EXPECT_EQ(e.code(), ErrorCode::FileFormat) << k.name;
            }
        }
    }
    // SQLite by itself would create a missing file. Here both ways of opening must refuse, and the
    // last check makes sure that no empty file was left behind by the attempt.
    EXPECT_THROW(Connection(path("missing.dbc")), Error);
    EXPECT_THROW(station()->attach(path("missing.dbc"), "ulb"), Error);
    EXPECT_FALSE(QFile::exists(path("missing.dbc")));
}

// A statement's failure names the attached file it is about, not the main one: a write refused by a
// read-only file, a read of a damaged one.
TEST_F(SqliteTest, AFailureOfAnAttachedFileNamesThatFile) {
    {
        auto c = station();
        // Stays undamaged and is read at the end to show that the connection still works for the
        // other file.
        c->exec("CREATE TABLE main.d(a TEXT NOT NULL DEFAULT '')");
        c->exec("CREATE TABLE sifranti.t(a TEXT NOT NULL DEFAULT '')");
        Transaction tx(*c);
        Statement ins = c->prepare("INSERT INTO sifranti.t(a) VALUES (?1)");
        for (int i = 0; i < 2000; ++i)
            ins.bind(1, QString(200, QChar('x' + i % 3))).run();
        tx.commit();
    }
    auto failure = [](Connection& c, const char* sql) {
        try {
            c.exec(sql);
        } catch (const Error& e) {
            return e;
        }
        return Error(ErrorCode::General, QStringLiteral("ni napake"));
    };
    {
        // Only the attached file is read-only; main stays writable, so naming main in the error
        // would be wrong.
        Connection c(path("zop.dbc"));
        c.attach(path("sifranti.dbc"), "sifranti", Connection::Open::ReadOnly);
        Error e = failure(c, "INSERT INTO sifranti.t(a) VALUES ('y')");
        EXPECT_EQ(e.code(), ErrorCode::ReadOnly);
        EXPECT_EQ(e.table(), path("sifranti.dbc"));
        EXPECT_TRUE(e.message().contains(path("sifranti.dbc"))) << e.message().toStdString();
    }
    QFile f(path("sifranti.dbc"));
    // The file is altered directly, which is possible because the connections above went out of
    // scope with their blocks.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // With SQLite's default page size of 4096, 8192 bytes cover at least one whole page wherever
    // they begin. The schema sits at the start of the file, so connecting still succeeds and only
    // the scan meets the damage.
    f.seek(f.size() / 2);
    f.write(QByteArray(8192, '\xff')); // a table page in the middle, the schema intact
    f.close();
    auto c = station();
    // The length of each value is needed, so the scan has to visit all rows and cannot miss the
    // damaged page.
    Error e = failure(*c, "SELECT count(*), max(length(a)) FROM sifranti.t");
    EXPECT_EQ(e.code(), ErrorCode::FileFormat) << e.message().toStdString();
    EXPECT_EQ(e.table(), path("sifranti.dbc"));
    EXPECT_TRUE(e.message().contains(path("sifranti.dbc"))) << e.message().toStdString();
    EXPECT_TRUE(failure(*c, "SELECT count(*) FROM main.d").message().contains("ni napake"));
}

TEST_F(SqliteTest, AFailureCarriesTheSqlButNoBoundValue) {
    auto c = station();
    c->exec("CREATE TABLE sifranti.t(a TEXT NOT NULL UNIQUE)");
    Statement ins = c->prepare("INSERT INTO sifranti.t(a) VALUES (?1)");
    ins.bind(1, QStringLiteral("skrivnost")).run();
    try {
        // The statement is bound and run again with no reset in between, which relies on run()
        // leaving it ready for new values.
        ins.bind(1, QStringLiteral("skrivnost")).run();
        FAIL() << "a duplicate was written";
    } catch (const Error& e) {
        // The SQL is reported with its placeholder. The rejected value must not show up in the
        // message, though it is what broke the UNIQUE rule.
        EXPECT_EQ(e.attempted(), "INSERT INTO sifranti.t(a) VALUES (?1)");
        EXPECT_FALSE(e.message().contains("skrivnost"));
        EXPECT_EQ(e.code(), ErrorCode::Duplicate);
    }
}

// Of the four inserts, 2 is undone by its savepoint and 4 by its transaction, while 1 and 3 are
// committed, which leaves 1,3.
TEST_F(SqliteTest, GuardsRollBackUnlessCommitted) {
    auto c = station();
    c->exec("CREATE TABLE t(a INTEGER)");
    {
        Transaction tx(*c);
        c->exec("INSERT INTO t VALUES (1)");
        {
            // Goes out of scope without release, which takes back the 2 and leaves the 1 written
            // before it in the same transaction.
            Savepoint sp(*c);
            c->exec("INSERT INTO t VALUES (2)");
        }
        Savepoint kept(*c);
        c->exec("INSERT INTO t VALUES (3)");
        kept.release();
        tx.commit();
    }
    {
        // Destroyed without commit, so the 4 is dropped.
        Transaction tx(*c);
        c->exec("INSERT INTO t VALUES (4)");
    }
    EXPECT_EQ(one(*c, "SELECT group_concat(a) FROM t"), "1,3");
    EXPECT_FALSE(c->inTransaction());
}

TEST_F(SqliteTest, AReaderHoldsEveryFileInTheWritersOrder) {
    auto c = station();
    {
        // A plain BEGIN takes no lock before the first read. No query runs here, yet both files
        // must already be in a read transaction, so the guard itself has to lock them.
        ReadTransaction read(*c);
        for (const char* s : {"main", "sifranti"})
            EXPECT_EQ(sqlite3_txn_state(c->handle(), s), SQLITE_TXN_READ) << s;
        EXPECT_THROW(WriteScope{*c}, Error); // a write would have to raise a reader's locks
    }
    // The guard has to end its transaction even after the refused write.
    EXPECT_FALSE(c->inTransaction());
}

TEST_F(SqliteTest, ABusyStoreIsWaitedForVisibly) {
    auto holder = station();
    auto waiter = station();
    holder->exec("CREATE TABLE sifranti.t(a INTEGER)");
    // Held by pointer so that the hook below can commit it from inside the other connection's
    // wait.
    auto tx = std::make_unique<Transaction>(*holder);
    holder->exec("INSERT INTO sifranti.t VALUES (1)");
    int calls = 0;
    // Both connections live on one thread, so the wait can end only if the hook itself lets the
    // holder finish; it does so on its 25th call.
    setWaitHook([&](const QString& file) {
        // Both stations write only to sifranti.dbc, but the wait is for zop.dbc: a transaction
        // locks the main file at its start, before any statement runs.
        EXPECT_EQ(file, path("zop.dbc"));
        // The other station finishes while this one waits.
        if (++calls == 25) tx->commit();
    });
    {
        Transaction mine(*waiter);
        waiter->exec("INSERT INTO sifranti.t VALUES (2)");
        mine.commit();
    }
    // The hook refers to local variables and must be removed before they go out of scope.
    setWaitHook({});
    EXPECT_GE(calls, 25);
    EXPECT_EQ(one(*waiter, "SELECT count(*) FROM sifranti.t"), "2");
}

// Two stations write documents into one file and stock into another, each in one IMMEDIATE
// transaction: no deadlock, and no row or increment is lost.
TEST_F(SqliteTest, TwoProcessesWritingTwoFilesSerialise) {
    {
        // Closed at the end of this block, because a SQLite connection must not be carried across
        // a fork.
        auto c = station();
        c->exec("CREATE TABLE dok(p INTEGER, n INTEGER)");
        c->exec("CREATE TABLE sifranti.zaloga(kol INTEGER)");
        c->exec("INSERT INTO sifranti.zaloga VALUES (0)");
    }
    constexpr int rounds = 150;
    pid_t children[2];
    for (int p = 0; p < 2; ++p) {
        children[p] = fork();
        ASSERT_GE(children[p], 0);
        if (children[p] == 0) {
            int code = 0;
            try {
                auto c = station();
                for (int i = 0; i < rounds; ++i) {
                    // The write lock has to be held before the read. If both processes could read
                    // 7 first, both would write 8 and one increment would be lost.
                    Transaction tx(*c);
                    Statement read = c->prepare("SELECT kol FROM sifranti.zaloga");
                    read.step();
                    std::int64_t kol = read.integer(0);
                    // Ends the SELECT, which would otherwise still be open when the transaction
                    // commits.
                    read.reset();
                    c->prepare("INSERT INTO dok(p, n) VALUES (?1, ?2)").bind(1, p).bind(2, i).run();
                    c->prepare("UPDATE sifranti.zaloga SET kol = ?1").bind(1, kol + 1).run();
                    tx.commit();
                }
            } catch (...) {
                code = 1;
            }
            // Leaves the child at once, without running on into the rest of the test or the test
            // runner's exit work. An exception has become code 1 by then.
            _exit(code);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    auto c = station();
    // Two processes with 150 rounds each must leave 300 rows and a stock of 300.
    EXPECT_EQ(one(*c, "SELECT count(*) FROM dok"), QString::number(2 * rounds));
    EXPECT_EQ(one(*c, "SELECT kol FROM sifranti.zaloga"), QString::number(2 * rounds));
}

// Stands in for other stations beneath SQLite: one that dies at the commit point of a commit over two
// files, and one that deletes the shared super-journal just before this process opens or deletes it.
class OtherStations {
public:
    enum Mode { None, DieAtCommit, TakeSuperJournalAtOpen, TakeSuperJournalAtDelete };
    // Copies the default VFS and replaces only two of its methods, then registers the copy as the
    // default, so connections opened from now on go through it.
    OtherStations() {
        unix_ = sqlite3_vfs_find(nullptr);
        vfs_ = *unix_;
        vfs_.zName = "zop-other-stations";
        // SQLite takes plain function pointers, so the lambdas capture nothing and find their
        // state in static members. The real method is handed unix_, not the copy.
        vfs_.xOpen = [](sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
            if (mode == TakeSuperJournalAtOpen && (flags & SQLITE_OPEN_SUPER_JOURNAL)) ::unlink(name);
            return unix_->xOpen(unix_, name, f, flags, out);
        };
        vfs_.xDelete = [](sqlite3_vfs*, const char* name, int sync) {
            // SQLite puts -mj into the names of its super-journals. Deleting that file is what
            // commits a change over several files; dying just before it leaves each file's journal
            // valid, so all of them must be rolled back.
            if (mode == DieAtCommit && std::strstr(name, "-mj")) _exit(0);
            // The real delete below then finds the file already gone, as if another station had
            // been quicker.
            if (mode == TakeSuperJournalAtDelete && std::strstr(name, "-mj")) ::unlink(name);
            return unix_->xDelete(unix_, name, sync);
        };
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~OtherStations() {
        sqlite3_vfs_unregister(&vfs_);
        // mode is static and outlives the object, so it is put back for the next one.
        mode = None;
    }
    static inline Mode mode = None;

private:
    static inline sqlite3_vfs* unix_ = nullptr;
    sqlite3_vfs vfs_{};
};

// A station killed while committing a document and its stock leaves a journal beside each file. Two
// stations that roll those back at once race for the super-journal; the one that loses goes on, whether
// it meets the journals as it connects or with a statement it had prepared before.
TEST_F(SqliteTest, AStationThatLosesTheRaceToRecoverAKilledCommitGoesOn) {
    for (auto [preparedBefore, taken] : {std::pair{false, OtherStations::TakeSuperJournalAtOpen},
                                         {true, OtherStations::TakeSuperJournalAtOpen},
                                         {false, OtherStations::TakeSuperJournalAtDelete},
                                         {true, OtherStations::TakeSuperJournalAtDelete}}) {
        SCOPED_TRACE(testing::Message()
                     << (preparedBefore ? "prepared before" : "connecting after")
                     << (taken == OtherStations::TakeSuperJournalAtOpen ? ", at open" : ", at delete"));
        // The rounds share one folder, and each has to start with new files.
        for (const char* f : {"zop.dbc", "sifranti.dbc"})
            QFile::remove(path(f));
        {
            auto c = station();
            c->exec("CREATE TABLE dok(n INTEGER)");
            c->exec("CREATE TABLE sifranti.zaloga(kol INTEGER)");
            c->exec("INSERT INTO sifranti.zaloga VALUES (0)");
        }
        // Declared before the connection and the statement, so it is destroyed after them; their
        // VFS must not disappear while they are open.
        OtherStations others;
        std::unique_ptr<Connection> c;
        std::unique_ptr<Statement> count;
        if (preparedBefore) {
            c = station();
            // Prepared while the files are still intact, so this statement first meets the
            // leftover journal when it is stepped.
            count = std::make_unique<Statement>(c->prepare("SELECT kol FROM sifranti.zaloga"));
        }
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Set after the fork, so it changes only the child's copy of the variable.
            OtherStations::mode = OtherStations::DieAtCommit;
            auto killed = station();
            Transaction tx(*killed);
            killed->exec("INSERT INTO dok VALUES (1)");
            killed->exec("UPDATE sifranti.zaloga SET kol = 1");
            tx.commit();
            // Reached only if the commit went through. Code 1 then tells the parent that the cut
            // did not happen, while the VFS exits with 0.
            _exit(1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the commit was not cut at its commit point";
        ASSERT_TRUE(QFile::exists(path("zop.dbc-journal")) && QFile::exists(path("sifranti.dbc-journal")));
        { // another station rolls back one file; the super-journal stays, as the other file's journal names
          // it
            Connection other(path(preparedBefore ? "zop.dbc" : "sifranti.dbc"));
            // The read makes SQLite roll back this one file. The choice above leaves the other
            // journal where it will be met next: at sifranti.dbc for the prepared SELECT on
            // zaloga, at zop.dbc for a new connection.
            EXPECT_EQ(one(other, "SELECT count(*) FROM sqlite_master"), "1");
        }
        // Set only now, so that the recovery by the other station just above runs undisturbed.
        OtherStations::mode = taken;
        try {
            if (preparedBefore) {
                count->step();
                EXPECT_EQ(count->text(0), "0");
                // Resets the pointer, which destroys the statement and ends its read.
                count.reset();
            } else {
                c = station();
            }
        } catch (const Error& e) {
            ADD_FAILURE() << qPrintable(e.message());
            // When connecting has failed, c is still null and the queries below could not run.
            continue;
        }
        // Neither the document nor its stock may survive: the commit was cut before its commit
        // point, so both files return to their state before it.
        EXPECT_EQ(one(*c, "SELECT count(*) FROM dok"), "0");
        EXPECT_EQ(one(*c, "SELECT kol FROM sifranti.zaloga"), "0");
        for (const char* f : {"zop.dbc-journal", "sifranti.dbc-journal"})
            EXPECT_FALSE(QFile::exists(path(f))) << f;
    }
}

} // namespace
} // namespace zop::store::test
