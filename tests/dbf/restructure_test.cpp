/*
 * Tests changes to the structure of an existing table: columns added, removed, renamed and resized
 * with rows, memos and deletion marks kept. The other half makes such changes fail, through values
 * that no longer fit, a full disk or missing write permission. The full-disk and folder-permission
 * tests run in a forked child, so that limits and user changes end with it. After a failed change
 * the old files must be byte for byte the same and no .novo file may remain.
 */
#include "core/error.h"
#include "support.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zop;
using namespace zop::dbf;
using namespace zop::dbf::test;

namespace {

// A file that cannot be opened reads as empty, so comparing with an earlier copy also notices a
// file that has disappeared.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Structure : public TempDir {
protected:
    // Values are derived from the row number so that a row can be checked on its own: row 5 has
    // code A5, price 6.25 and memo "opomba 5". Row 10 is marked deleted. The local Table closes at
    // the end, leaving the file free for exclusive use.
    void SetUp() override {
        path = file(QStringLiteral("ARTI.DBF"));
        Table t = Table::create(path, {{QStringLiteral("sif_ar"), 'C', 13},
                                       {QStringLiteral("naz_ar"), 'C', 30},
                                       {QStringLiteral("cena"), 'N', 19, 2},
                                       {QStringLiteral("opombe_ar"), 'M'}});
        for (int i = 1; i <= 50; ++i) {
            Record r = t.blank();
            r.set(u"sif_ar", QStringLiteral("A%1").arg(i));
            // Row 37 gets a name of 29 characters, which fits the 30 of the column but not the 20
            // tried in a later test.
            r.set(u"naz_ar", i == 37 ? QStringLiteral("Zelo dolgo ime artikla št. 37")
                                     : QStringLiteral("Čaj %1").arg(i));
            r.set(u"cena", Decimal::fromScaled(i * 125, 2));
            r.set(u"opombe_ar", QStringLiteral("opomba %1").arg(i));
            t.append(r);
        }
        t.setDeleted(10, true);
    }
    // Expects record numbers unchanged, since the row number is what each value is computed from.
    // The name column is passed in because one test renames it.
    void expectRowsKept(const Table& t, const QString& nameColumn) {
        ASSERT_EQ(t.recordCount(), 50u);
        t.scan([&](const Record& r) {
            const int i = int(r.number());
            EXPECT_EQ(r.isDeleted(), i == 10);
            EXPECT_EQ(r.text(u"sif_ar"), QStringLiteral("A%1").arg(i));
            EXPECT_EQ(r.text(nameColumn).isEmpty(), false);
            EXPECT_EQ(r.number(u"cena"), Decimal::fromScaled(i * 125, 2));
            EXPECT_EQ(r.text(u"opombe_ar"), QStringLiteral("opomba %1").arg(i));
            return true;
        });
    }
    QStringList leftovers() const {
        return QDir(dir_.path()).entryList(QDir::Files).filter(QStringLiteral(".novo"));
    }
    QString path;
};

TEST_F(Structure, AddRemoveRenameResizeKeepTheRowsAndMemos) {
    Table t = Table::open(path, {.access = Access::Exclusive});
    t.addColumn({QStringLiteral("zaloga"), 'N', 12, 3});
    // Rows that existed before the column was added read as zero.
    EXPECT_EQ(t.read(5).number(u"zaloga"), Decimal(0));
    t.renameColumn(u"naz_ar", QStringLiteral("naziv"));
    t.resizeColumn(u"naziv", 40);
    expectRowsKept(t, QStringLiteral("naziv"));
    EXPECT_EQ(t.read(37).text(u"naziv"), QStringLiteral("Zelo dolgo ime artikla št. 37"));
    t.removeColumn(u"zaloga");
    EXPECT_EQ(t.indexOf(u"zaloga"), -1);
    EXPECT_EQ(t.fields()[t.indexOf(u"naziv")].width, 40);
    expectRowsKept(t, QStringLiteral("naziv"));
    const QString memo = t.memoPath();
    t.removeColumn(u"opombe_ar");
    // Without a memo column the table also goes back to version 0x03, the plain format without a
    // memo file.
    EXPECT_FALSE(QFile::exists(memo)) << "the last memo column took its file along";
    EXPECT_EQ(t.format().version, 0x03);
    EXPECT_TRUE(leftovers().isEmpty());
    const QJsonObject py = runPython({QStringLiteral("dump"), path});
    // Python sees 49 of the 50 rows because row 10 is marked deleted.
    EXPECT_EQ(py[QStringLiteral("rows")].toArray().size(), 49);
}

TEST_F(Structure, AValueThatNoLongerFitsLeavesTheOldFilesUntouched) {
    // Copies are taken before the attempts, since each failed change is compared with this same
    // state.
    const QByteArray table = contents(path), memo = contents(file(QStringLiteral("ARTI.FPT")));
    Table t = Table::open(path, {.access = Access::Exclusive});
    // Both resizes fail on the data and not on the definition: row 37 has a 29-character name for
    // 20 places, and prices from row 8 on, 10.00, need five places where the new width has four.
    struct Case {
        const char* name;
        std::function<void()> change;
        QString column;
    } cases[] = {
        {"text", [&] { t.resizeColumn(u"naz_ar", 20); }, QStringLiteral("naz_ar")},
        {"number", [&] { t.resizeColumn(u"cena", 4, 2); }, QStringLiteral("cena")},
        {"unknown column", [&] { t.renameColumn(u"ni_ga", QStringLiteral("x")); }, QStringLiteral("ni_ga")},
    };
    for (const Case& c : cases) {
        try {
            c.change();
            ADD_FAILURE() << c.name << ": changed";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(c.column)) << e.message().toStdString();
            EXPECT_EQ(e.table(), path);
        }
        EXPECT_EQ(contents(path), table) << c.name;
        EXPECT_EQ(contents(file(QStringLiteral("ARTI.FPT"))), memo) << c.name;
        EXPECT_TRUE(leftovers().isEmpty()) << c.name;
    }
    // The Table object must still work after the failures, with its columns and rows as before.
    expectRowsKept(t, QStringLiteral("naz_ar"));
}

// In a child whose files may not grow past their present size: every write past it fails as on a
// full disk. Returns the error code the child met, or -1 when nothing failed.
int underFullDisk(const std::function<void()>& work) {
    // Forked because the lowered limit would otherwise stay with the test program and break the
    // tests after it.
    const pid_t child = fork();
    if (child == 0) {
        // By default SIGXFSZ kills the process. Once it is ignored, the write itself fails with an
        // error that the program can handle.
        signal(SIGXFSZ, SIG_IGN);
        int code = -1;
        try {
            work();
        } catch (const Error& e) {
            // DiskFull is reported as 100, so the parent can tell it from the plain number of a
            // different error.
            code = e.code() == ErrorCode::DiskFull ? 100 : e.number();
        }
        // An exit status cannot be negative, so -1 for no failure travels as 0 and is turned back
        // into -1 by the parent.
        _exit(code < 0 ? 0 : code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) != 0 ? WEXITSTATUS(status) : -1;
}

void limitFileSize(qint64 bytes) {
    // Soft and hard limit are set together.
    struct rlimit rl {
        rlim_t(bytes), rlim_t(bytes)
    };
    setrlimit(RLIMIT_FSIZE, &rl);
}

TEST_F(Structure, FullDiskIsAnErrorAndWritesNothingHalf) {
    const QByteArray table = contents(path), memo = contents(file(QStringLiteral("ARTI.FPT")));
    // Leaves 100 bytes of room above the larger file, so a small write could still succeed.
    const qint64 limit = qMax(table.size(), memo.size()) + 100;
    EXPECT_EQ(underFullDisk([&] {
                  Table t = Table::open(path);
                  // Set only after opening, so that the limit meets the append and not the open.
                  limitFileSize(limit);
                  // A row takes 1 + 13 + 30 + 19 + 10 = 73 bytes and 40 of them 2920. The first
                  // would fit under the limit and the rest not, so a partly written batch has to
                  // be undone.
                  std::vector<Record> rows(40, t.blank());
                  t.append(rows);
              }),
              100);
    EXPECT_EQ(contents(path), table);
    EXPECT_EQ(underFullDisk([&] {
                  Table t = Table::open(path, {.access = Access::Exclusive});
                  limitFileSize(limit);
                  // 200 more bytes in each of 50 rows add 10000, far over the limit. The failure
                  // therefore comes while the new table is being written, and the old one must
                  // still be in place.
                  t.addColumn({QStringLiteral("dolgo"), 'C', 200});
              }),
              100);
    EXPECT_EQ(contents(path), table);
    EXPECT_EQ(contents(file(QStringLiteral("ARTI.FPT"))), memo);
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(Structure, ReadOnlyOpenAndMissingFolderNameTheFile) {
    Table t = Table::open(path, {.readOnly = true});
    Record r = t.read(1);
    // Changing a record works in memory even for a read-only table; the refusal comes when it is
    // written.
    r.set(u"naz_ar", QStringLiteral("x"));
    try {
        t.write(r);
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), ErrorCode::ReadOnly);
        EXPECT_EQ(e.table(), path);
    }
    const QString nowhere = file(QStringLiteral("ni/TEMP.DBF"));
    try {
        Table::create(nowhere, {{QStringLiteral("a"), 'C', 1}});
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_EQ(e.table(), nowhere);
    }
}

TEST_F(Structure, ReadOnlyFolderIsAnErrorNamingTheFile) {
    const QString folder = file(QStringLiteral("ro"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString table = folder + QStringLiteral("/TEMP.DBF");
    { Table::create(table, {{QStringLiteral("a"), 'C', 1}}); }
    // The child may run as another user, who needs read and search permission on the parent folder
    // to reach the table.
    QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                           QFileDevice::ExeOther);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                      QFileDevice::ExeOther);
    // The table itself stays writable for everyone, so opening it succeeds and the folder, where
    // no new file can be made, is what stops the change.
    QFile::setPermissions(table, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther |
                                     QFileDevice::WriteOther);
    const pid_t child = fork();
    if (child == 0) {
        // A root process ignores these permissions, so the child first becomes an unprivileged
        // user. For other users the short-circuit skips setuid.
        if (geteuid() == 0 && setuid(65534) != 0) _exit(1); // root would write anyway
        // The exit code tells what went wrong: 2 when adding the column did not throw, 3 when the
        // error had the wrong code or file, 4 when the new table was created and 5 when that
        // failed with a different error. 0 means both were refused as ReadOnly.
        int code = 2;
        try {
            Table t = Table::open(table, {.access = Access::Exclusive});
            t.addColumn({QStringLiteral("b"), 'C', 1});
        } catch (const Error& e) {
            code = e.code() == ErrorCode::ReadOnly && e.table() == table ? 0 : 3;
        }
        try {
            Table::create(folder + QStringLiteral("/NOVA.DBF"), {{QStringLiteral("a"), 'C', 1}});
            // Keeps the first failure, so a problem with addColumn is not covered by the result of
            // create.
            code = code ? code : 4;
        } catch (const Error& e) {
            code = code ? code : e.code() == ErrorCode::ReadOnly ? 0 : 5;
        }
        _exit(code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Gives the owner write permission back, without which the files in the folder could not be
    // deleted afterwards.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace
