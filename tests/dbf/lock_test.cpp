/*
 * Tests locking at two levels: FileLock on byte ranges of a file, and Table, which is opened
 * shared or for exclusive use. Conflicts are tried between handles in one process and between
 * forked processes. The child processes report through a pipe or their exit status, because a
 * failed expectation inside them would not reach the parent.
 */
#include "core/error.h"
#include "core/file_lock.h"
#include "support.h"

#include <QSet>
#include <sys/wait.h>
#include <unistd.h>

using namespace zop;
using namespace zop::dbf;
using namespace zop::dbf::test;

namespace {

using Mode = FileLock::Mode;

class Locks : public TempDir {};

// Classic POSIX record locks belong to the process and would let the second handle through, so
// this fails if FileLock is ever built on them.
TEST_F(Locks, TwoOpensInOneProcessConflictAsTwoStationsWould) {
    const QString path = file(QStringLiteral("zop.lock"));
    struct Case {
        Mode first, second;
        bool granted;
    } cases[] = {{Mode::Shared, Mode::Shared, true},
                 {Mode::Shared, Mode::Exclusive, false},
                 {Mode::Exclusive, Mode::Shared, false},
                 {Mode::Exclusive, Mode::Exclusive, false}};
    for (const Case& c : cases) {
        // a and b cover the same byte 100, while elsewhere covers only byte 101 of the same file.
        FileLock a(path, 100, 1), b(path, 100, 1), elsewhere(path, 101, 1);
        ASSERT_TRUE(a.tryLock(c.first));
        EXPECT_EQ(b.tryLock(c.second), c.granted);
        EXPECT_TRUE(elsewhere.tryLock(Mode::Exclusive)) << "another range is free";
        a.unlock();
        // In the shared pair b already holds the lock, so this also checks that asking again is
        // granted.
        EXPECT_TRUE(b.tryLock(c.second)) << "free once released";
    }
}

TEST_F(Locks, DieWithTheirProcessAndWaitersGetThem) {
    const QString path = file(QStringLiteral("zop.lock"));
    // The pipe carries one byte from the child once it holds the lock; without it the parent might
    // try first and get the lock itself.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        FileLock held(path, 7, 1);
        held.lock(Mode::Exclusive);
        (void)!write(ready[1], "x", 1);
        // Leaves the parent time to see the lock refused and start waiting before it disappears.
        usleep(200 * 1000);
        _exit(0); // no unlock: the kernel drops it with the process
    }
    char x;
    ASSERT_EQ(read(ready[0], &x, 1), 1);
    FileLock mine(path, 7, 1);
    EXPECT_FALSE(mine.tryLock(Mode::Shared));
    mine.lock(Mode::Shared); // waits for the child to end
    EXPECT_TRUE(mine.isLocked());
    int status = 0;
    waitpid(child, &status, 0);
    int polls = 0;
    FileLock other(path, 7, 1);
    // Two shared locks go together, so this succeeds although mine is still held.
    EXPECT_TRUE(other.lock(Mode::Shared, [&] { return ++polls < 3; }));
    // mine stays locked, so exclusive use cannot be granted. The callback keeps the wait going
    // while it returns true, and lock returns false once the count reaches 6.
    EXPECT_FALSE(other.lock(
        Mode::Exclusive, [&] { return ++polls < 6; }, std::chrono::milliseconds(1)));
    close(ready[0]);
    close(ready[1]);
}

TEST_F(Locks, TableOpenedSharedOrInExclusiveUse) {
    const QString path = file(QStringLiteral("NALEPKE.DBF"));
    { Table::create(path, {{QStringLiteral("sif_ar"), 'C', 13}}); }
    {
        Table a = Table::open(path), b = Table::open(path);
        try {
            Table::open(path, {.access = Access::Exclusive});
            ADD_FAILURE() << "exclusive use granted beside two shared opens";
        } catch (const Error& e) {
            EXPECT_EQ(e.code(), ErrorCode::InUse);
            EXPECT_EQ(e.table(), path);
        }
        // b still has the table open, so a cannot move up to exclusive use.
        EXPECT_THROW(a.pack(), Error) << "pack needs the table to itself";
        EXPECT_EQ(a.recordCount(), 0u);
    }
    Table only = Table::open(path, {.access = Access::Exclusive});
    EXPECT_THROW(Table::open(path, {.readOnly = true}), Error);
    // zap rewrites the file, and exclusive use must carry over to the new one; the open below
    // would succeed if the lock had stayed with the old file.
    only.zap();
    EXPECT_THROW(Table::open(path), Error) << "the rewritten file is held as the old one was";
}

TEST_F(Locks, SharedTableTakesExclusiveUseForAPackAndGivesItBack) {
    const QString path = file(QStringLiteral("t.dbf"));
    { Table::create(path, {{QStringLiteral("n"), 'N', 5}}); }
    Table t = Table::open(path);
    Record r = t.blank();
    t.append(r);
    // Record numbers start at 1. pack then drops the marked row, which leaves the table empty.
    t.setDeleted(1, true);
    t.pack();
    EXPECT_EQ(t.recordCount(), 0u);
    // Throws if t kept its exclusive use after packing.
    EXPECT_NO_THROW(Table::open(path)) << "back to shared after the pack";
}

TEST_F(Locks, TwoProcessesAppendingAtOnceLoseNoRow) {
    const QString path = file(QStringLiteral("TEMP.DBF"));
    {
        Table::create(
            path,
            {{QStringLiteral("who"), 'N', 2}, {QStringLiteral("i"), 'N', 6}, {QStringLiteral("op"), 'M'}});
    }
    constexpr int perProcess = 300;
    pid_t children[2];
    for (int who = 0; who < 2; ++who) {
        children[who] = fork();
        if (children[who] == 0) {
            int code = 0;
            try {
                // Opened after the fork, so each child has a file handle and locks of its own.
                // With wait set, a child that finds the table busy waits for its turn instead of
                // failing.
                Table t = Table::open(path, {.wait = true, .durable = false});
                for (int i = 0; i < perProcess; ++i) {
                    Record r = t.blank();
                    r.set(u"who", Decimal(who));
                    r.set(u"i", Decimal(i));
                    // The memo repeats the key of its row, such as 1/17, so a memo block handed
                    // out twice shows up as a mismatch in the scan below.
                    r.set(u"op", QStringLiteral("%1/%2").arg(who).arg(i));
                    t.append(r);
                }
            } catch (const Error& e) {
                fprintf(stderr, "%s\n", qPrintable(e.message()));
                code = 1;
            }
            // _exit leaves without running the destructors and exit handlers copied from the
            // parent by fork.
            _exit(code);
        }
    }
    for (pid_t c : children) {
        int status = 0;
        waitpid(c, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    Table t = Table::open(path);
    ASSERT_EQ(t.recordCount(), 2u * perProcess);
    QSet<QString> seen;
    t.scan([&](const Record& r) {
        const QString key = QStringLiteral("%1/%2")
                                .arg(QString::fromStdString(r.number(u"who").toString()))
                                .arg(QString::fromStdString(r.number(u"i").toString()));
        EXPECT_EQ(r.text(u"op"), key) << "a memo was overwritten by the other process";
        seen.insert(key);
        return true;
    });
    // The row count alone would miss one row written twice in place of another; 600 different keys
    // rule that out.
    EXPECT_EQ(seen.size(), 2 * perProcess);
}

} // namespace
