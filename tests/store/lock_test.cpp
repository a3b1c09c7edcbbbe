/*
 * Checks table locks between processes and the byte offsets they are placed at. A forked child
 * holds one table Shared while the parent tries to take two tables Exclusive, first in vain and
 * then, with the child gone, with success. A separate lock object probes from outside what the
 * parent really holds.
 */
#include "core/error.h"
#include "store/ddl.h"
#include "store/fixture.h"
#include "store/sqlite_table.h"
#include "store/table_lock.h"
#include "testschema/tables.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace zop::store::test {
namespace {

using LockTest = StoreTest;

// A tool that needs its tables to itself says which one is in use, and takes none of them.
TEST_F(LockTest, ExclusiveUseIsRefusedWhileAnotherProcessHoldsTheTableShared) {
    auto c = station();
    createTable(*c, "sifranti", tables::arti);
    createTable(*c, "main", tables::prevarti);
    SqliteTable arti(*c, tables::arti), lines(*c, tables::prevarti);
    ASSERT_TRUE(lines.tryUse(Use::Shared));

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TableLock other(path("sifranti.dbc"), "arti");
        bool ok = other.tryUse(Use::Shared);
        (void)!write(ready[1], ok ? "1" : "0", 1);
        pause();
        // Leaves without running destructors, which would otherwise remove the test's folder that
        // the child shares with its parent.
        _exit(0);
    }
    char got = 0;
    // Blocks until the child has reported on its lock, so the attempt below cannot come too early.
    ASSERT_EQ(read(ready[0], &got, 1), 1);
    ASSERT_EQ(got, '1');

    try {
        // The free table comes first in the list and the busy one second, so the refusal has to
        // leave the first as it was found.
        useExclusively({&lines, &arti});
        FAIL() << "exclusive use while another station has the table open";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), ErrorCode::InUse);
        EXPECT_EQ(e.table(), "arti");
    }
    EXPECT_EQ(lines.held(), Use::Shared); // as before the attempt
    TableLock probe(path("zop.dbc"), "prevarti");
    // Exclusive refused and Shared granted together show that the lock on disk is Shared, not
    // merely what the object reports.
    EXPECT_FALSE(probe.tryUse(Use::Exclusive));
    EXPECT_TRUE(probe.tryUse(Use::Shared));
    // The probe's own Shared hold would block the exclusive use below.
    probe.release();

    kill(child, SIGKILL); // the lock dies with its process
    // Waits until the process is really gone, since the signal alone does not mean its lock has
    // been given up.
    waitpid(child, nullptr, 0);
    lines.release();
    useExclusively({&lines, &arti});
    EXPECT_EQ(arti.held(), Use::Exclusive);
    EXPECT_FALSE(probe.tryUse(Use::Shared));
}

TEST(TableLockRanges, DistinctNamesNeverShareARange) {
    QStringList names = {"arti",        "artI",        "prevarti",         "prevart",         "a", "b", "_",
                         "z9_z9_z9_z9", "zzzzzzzzzzz", "dolgo_ime_tabele", "dolgo_ime_tabelf"};
    std::set<std::int64_t> offsets;
    for (const QString& n : names)
        offsets.insert(TableLock::offsetOf(n));
    // SQLite takes arti and artI for the same table, so they have to share a lock: 11 names give
    // 10 offsets.
    EXPECT_EQ(offsets.size(), size_t(names.size() - 1)); // only the two spellings of arti meet
    EXPECT_GT(*offsets.begin(), 0);
}

} // namespace
} // namespace zop::store::test
