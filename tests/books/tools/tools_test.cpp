// The data tools over a fresh installation: re-indexing, the counters, write-off, backup, restore.
#include "../console/firm.h"
#include "books/numbers.h"
#include "books/setup/archiver.h"
#include "books/tools/backup.h"
#include "books/tools/counters.h"
#include "books/tools/reindex.h"
#include "books/tools/restore.h"
#include "books/tools/write_off.h"
#include "dbf/record.h"
#include "dbf/table.h"
#include "store/sqlite_table.h"
#include "store/table_lock.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace zop::books::test {
namespace {

using namespace books::tools;

// Fixture for the tools. The connection `c` and the year folder `data()` come from FirmTest; the
// helpers here read results back as text, play another station, and write delivery notes.
class ToolsTest : public FirmTest {
protected:
    // Each row becomes one string with its cells joined by '|', so a whole result can be compared
    // with a list: the row (1, 20, 'tuje 2') reads "1|20|tuje 2". Numbers appear as stored, so
    // 12.34 kept in hundredths reads 1234.
    std::vector<QString> column(const char* sql) {
        std::vector<QString> out;
        store::Statement st = c->prepare(sql);
        while (st.step()) {
            QStringList cells;
            for (int i = 0; i < st.columnCount(); ++i)
                cells << st.text(i);
            out.push_back(cells.join('|'));
        }
        return out;
    }
    // Another station's hold on a table of a database file.
    std::unique_ptr<store::TableLock> held(const QString& schema, const char* table) {
        // The lock is taken on the database file by its path, apart from the connection, which is
        // how it can stand for a second station. A shared hold is enough to stop a tool that needs
        // the table alone. The caller must keep the pointer for as long as the hold should last.
        auto l = std::make_unique<store::TableLock>(c->file(schema), QLatin1String(table));
        EXPECT_TRUE(l->tryUse(store::Use::Shared));
        return l;
    }
    // Writes for each number one header in dobapart and two lines of 1.000 A1 in dobaarti, so
    // notes({1, 2, 3}) gives three headers and six lines.
    void notes(std::initializer_list<int> numbers) {
        for (int n : numbers) {
            store::Statement h = c->prepare("INSERT INTO dobapart (sif_dok, sif_pp) VALUES (?1, 'K1')");
            h.bind(1, n).run();
            for (int line = 0; line < 2; ++line) {
                store::Statement l =
                    c->prepare("INSERT INTO dobaarti (sif_dok, sif_ar, kolicina) VALUES (?1, 'A1', 1000)");
                l.bind(1, n).run();
            }
        }
    }
};

// ---- Re-indexing

TEST_F(ToolsTest, ReindexingClosesTheGapsInOrderAndKeepsColumnsItDoesNotKnow) {
    // The added column stands in the table only, not in the program's table definitions. A rebuild
    // that copied just the defined columns would lose its texts.
    c->exec("ALTER TABLE main.teme ADD COLUMN opomba_tuja TEXT NOT NULL DEFAULT ''");
    // Rows 1 to 6 get the numbers 10 to 60. Deleting 10, 30 and 40 leaves rows 2, 5 and 6, which
    // packing must renumber to 1, 2 and 3 in the same order, each with its own text.
    for (int i = 1; i <= 6; ++i) {
        store::Statement st =
            c->prepare("INSERT INTO teme (sif_dok, sif_ar, opomba_tuja) VALUES (?1, 'A1', ?2)");
        st.bind(1, i * 10).bind(2, QStringLiteral("tuje %1").arg(i)).run();
    }
    c->exec("DELETE FROM teme WHERE sif_dok IN (10, 30, 40)");
    // The gap here is at the very start, so A2 has to move up to row 1.
    c->exec("DELETE FROM sifranti.arti WHERE sif_ar = 'A1'");
    std::vector<std::pair<int, int>> steps;
    ReindexCalls calls;
    calls.progress = [&](int done, int total) { steps.emplace_back(done, total); };
    ReindexResult r = reindex(*c, calls);
    EXPECT_FALSE(r.aborted);
    EXPECT_EQ(r.skipped, 0);
    // Tables without gaps are counted as well: the sum is that of all tables in both databases.
    EXPECT_EQ(r.packed, int(tablesOf(*c, "main").size() + tablesOf(*c, "sifranti").size()));
    EXPECT_EQ(column("SELECT rowid, sif_dok, opomba_tuja FROM teme ORDER BY rowid"),
              (std::vector<QString>{"1|20|tuje 2", "2|50|tuje 5", "3|60|tuje 6"}));
    EXPECT_EQ(column("SELECT rowid, sif_ar FROM sifranti.arti"), std::vector<QString>{"1|A2"});
    // The indexes agree with the rows, and are there still.
    EXPECT_EQ(column("PRAGMA main.integrity_check"), std::vector<QString>{"ok"});
    EXPECT_EQ(column("PRAGMA sifranti.integrity_check"), std::vector<QString>{"ok"});
    // INDEXED BY makes SQLite refuse the statement when the named index does not exist, where a
    // plain query would quietly scan the table. The query therefore proves that the index was made
    // again after packing.
    EXPECT_EQ(column("SELECT sif_dok FROM teme INDEXED BY teme_sif_dok WHERE sif_dok > 30"),
              (std::vector<QString>{"50", "60"}));
    // Fatal, because back() on an empty vector is undefined.
    ASSERT_FALSE(steps.empty());
    // The total in the last report is that of sifranti alone, not of both databases together, and
    // sifranti is the one that ends the run.
    EXPECT_EQ(steps.back(),
              std::make_pair(int(tablesOf(*c, "sifranti").size()), int(tablesOf(*c, "sifranti").size())));
}

// A table another holds: Abort ends the run there, Retry really tries again, Ignore leaves it.
TEST_F(ToolsTest, ATableInUseIsAskedAbout) {
    // The test relies on tablesOf giving the order in which the tables are packed. It needs one
    // table before dobapart and one after it; the two assertions stop the test if a change of
    // schema moves them.
    const QStringList order = tablesOf(*c, "main");
    const QString before = order.front(), after = QStringLiteral("teme");
    ASSERT_LT(order.indexOf(before), order.indexOf("dobapart"));
    ASSERT_GT(order.indexOf(after), order.indexOf("dobapart"));
    // A gap at the start of a table: its first row is 1 again once it is packed.
    auto gap = [&](const QString& table) {
        // Two rows are added and the lowest is deleted, so the first row is never 1 afterwards,
        // whatever the round before left. An empty table gets rows 1 and 2 and keeps 2; one packed
        // down to row 1 gets 2 and 3 and keeps those; one left at row 2 gets 3 and 4 and keeps
        // those.
        c->exec(("INSERT INTO main." + table + " DEFAULT VALUES").toStdString());
        c->exec(("INSERT INTO main." + table + " DEFAULT VALUES").toStdString());
        c->exec(("DELETE FROM main." + table + " WHERE rowid = (SELECT min(rowid) FROM main." + table + ")")
                    .toStdString());
    };
    auto first = [&](const QString& table) {
        return one(("SELECT min(rowid) FROM main." + table).toUtf8().constData());
    };
    // Each answer gets a round of its own with fresh gaps and a fresh hold on dobapart. The rounds
    // share the tables, which is why the checks look only at whether the first row is 1.
    for (InUse answer : {InUse::Abort, InUse::Retry, InUse::Ignore}) {
        for (const QString& t : {before, QString("dobapart"), after})
            gap(t);
        auto other = held("main", "dobapart");
        QStringList asked;
        ReindexCalls calls;
        // On Retry the hold is let go inside the callback, before the answer is returned, so the
        // next attempt finds the table free. With the hold kept, Retry would lead to the same
        // question again.
        calls.inUse = [&](const QString& table) {
            asked << table;
            if (answer == InUse::Retry) other->release(); // the other station let go meanwhile
            return answer;
        };
        ReindexResult r = reindex(*c, calls);
        // Asked once in every round: Retry succeeds at the second attempt, and neither Abort nor
        // Ignore comes back to the table.
        EXPECT_EQ(asked, QStringList{"dobapart"});
        EXPECT_EQ(r.aborted, answer == InUse::Abort);
        // A table packed before the busy one stays packed even after Abort; the run is not undone
        // as a whole.
        EXPECT_EQ(first(before), "1") << int(answer);
        EXPECT_EQ(first("dobapart") == "1", answer == InUse::Retry) << int(answer);
        // Ignore goes on to the tables behind the busy one, Abort does not reach them.
        EXPECT_EQ(first(after) == "1", answer != InUse::Abort) << int(answer);
    }
}

// ---- Counters

TEST_F(ToolsTest, ACounterIsNeverSetBelowANumberInUseNorOverAnotherStationsRaise) {
    c->exec("INSERT INTO dobapart (sif_dok) VALUES (7), (12)");
    std::vector<Counter> k = readCounters(*c);
    // Gives a reference into k, so assigning to `now` edits the list that is handed to
    // writeCounters. k itself is captured by reference, so the same lambda serves after k is read
    // again below. An unknown type throws, as there is no element to refer to.
    auto at = [&](const char* type) -> Counter& {
        for (Counter& x : k)
            if (x.type == QLatin1String(type)) return x;
        throw std::logic_error(type);
    };
    EXPECT_EQ(highestInUse(*c, "DOBA"), 12);
    // 11 lies below note 12, which exists, so DOBA is refused. PRED with 100 would pass alone, and
    // shows that one refusal holds back the whole batch.
    at("DOBA").now = 11;
    at("PRED").now = 100;
    EXPECT_EQ(writeCounters(*c, k), QStringList{"DOBA: številka 12 je že v rabi"});
    EXPECT_EQ(one("SELECT sif_dok FROM stev WHERE sif_tip = 'PRED'"), "0") << "none of a refused batch";

    // 12 is accepted although it is in use: the counter holds the last number given, not the next.
    // Only PRED is refused now, because k still comes from the first reading, when its stored
    // value was 0, while the table says 3.
    at("DOBA").now = 12;
    c->exec("UPDATE stev SET sif_dok = 3 WHERE sif_tip = 'PRED'"); // another station took a number
    EXPECT_EQ(writeCounters(*c, k), QStringList{"PRED: druga postaja je medtem dala številko 3"});

    // Reading again takes in the other station's 3, so the same comparison no longer finds a
    // difference.
    k = readCounters(*c);
    at("DOBA").now = 100;
    at("PRED").now = 3;
    EXPECT_TRUE(writeCounters(*c, k).isEmpty());
    EXPECT_EQ(one("SELECT sif_dok FROM stev WHERE sif_tip = 'DOBA'"), "100");
    // The number taken is the stored one plus one: 100 gives 101.
    EXPECT_EQ(takeNumber(*c, "DOBA"), 101);
}

// ---- Write-off

TEST_F(ToolsTest, WritingOffMarksTheChosenNotesAndNothingElse) {
    notes({1, 2, 3});
    // A receipt line for the same article, there to show that a table of another kind of document
    // is not touched.
    c->exec("INSERT INTO prevarti (sif_dok, sif_ar, kolicina) VALUES (5, 'A1', 1000)");
    // Whole rows are kept from before the write-off, so a change in any column would show, not
    // just in the quantity.
    const auto lines = column("SELECT * FROM dobaarti");
    const auto receipts = column("SELECT * FROM prevarti");
    EXPECT_EQ(notesToWriteOff(*c), (std::vector<std::int64_t>{1, 2, 3}));
    // Given out of order and with 2 left out between them, so the notes are found by their number,
    // not by position or as a range.
    WriteOff w = writeOff(*c, {3, 1});
    EXPECT_TRUE(w.done);
    EXPECT_EQ(column("SELECT sif_dok, odpisan FROM dobapart ORDER BY sif_dok"),
              (std::vector<QString>{"1|1", "2|0", "3|1"}));
    EXPECT_EQ(column("SELECT * FROM dobaarti"), lines);
    EXPECT_EQ(column("SELECT * FROM prevarti"), receipts);
    EXPECT_EQ(notesToWriteOff(*c), std::vector<std::int64_t>{2});
}

TEST_F(ToolsTest, AWriteOffIsWholeOrNothing) {
    notes({1, 2});
    // Note 2's header went meanwhile: its lines cannot be written off, nor then note 1's.
    c->exec("DELETE FROM dobapart WHERE sif_dok = 2");
    // Note 1 alone could be written off. That it still reads 0 afterwards shows that nothing of a
    // refused batch is kept; `refused` names the note that stopped it.
    WriteOff w = writeOff(*c, {1, 2});
    EXPECT_FALSE(w.done);
    EXPECT_EQ(w.refused, 2);
    EXPECT_EQ(one("SELECT odpisan FROM dobapart WHERE sif_dok = 1"), "0");

    // Note 1 still has its header and lines, so only the hold on teme can stop the write-off here.
    // A busy table is told by an exception, unlike a note that cannot be written off, which comes
    // back in the result.
    auto other = held("main", "teme");
    try {
        writeOff(*c, {1});
        // Reached only if writeOff returned. It records the failure without throwing, so the
        // handler below does not swallow it.
        ADD_FAILURE() << "teme is in use";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains("teme")) << e.message().toStdString();
    }
    EXPECT_EQ(one("SELECT odpisan FROM dobapart WHERE sif_dok = 1"), "0");
}

// ---- Backup

TEST_F(ToolsTest, ABackupUnpacksIntoAnInstallationThatOpens) {
    // The mark to look for in the unpacked copy.
    c->exec("INSERT INTO dobapart (sif_dok, sif_pp) VALUES (41, 'K1')");
    // The name is year, month and day without separators, 29 December 2026 giving 20261229, and a
    // folder that already ends in a backslash gets no second one. The ending .zip is not part of
    // the name.
    EXPECT_EQ(archiveName("d:\\shr\\", QDate(2026, 12, 29)), "d:\\shr\\20261229");
    QDir(dir.path()).mkpath("shr");
    const QString archive = archiveName(dir.path() + "/shr", QDate(2026, 12, 29));
    backUp(installation->resolve(setup::archiverPath), data(), archive);
    ASSERT_TRUE(QFile::exists(archive + ".zip"));

    // A second installation whose year folder is the archive's content.
    QTemporaryDir other;
    // The second installation supplies everything outside the year folder. The files of its own
    // year are removed first, so what is opened below can come only from the archive; unzip would
    // also stop to ask before overwriting a file.
    setup::Options o;
    o.year = "2026";
    setup::createInstallation(other.path(), o);
    QDir year(other.path() + "/2026");
    for (const QString& f : year.entryList(QDir::Files))
        year.remove(f);
    QProcess unzip;
    // An outside program unpacks the archive straight into the year folder, so the files must lie
    // at the top of the archive, without a folder around them.
    unzip.start("unzip", {"-q", archive + ".zip", "-d", year.path()});
    ASSERT_TRUE(unzip.waitForFinished());
    EXPECT_EQ(unzip.exitCode(), 0);
    EXPECT_TRUE(year.entryList(QDir::Files).contains("zop.dbc"));
    store::Installation restored(other.path());
    auto rc = restored.connect(other.path() + "/2026");
    store::Statement st = rc->prepare("SELECT sif_pp FROM dobapart WHERE sif_dok = 41");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.text(0), "K1");
}

TEST_F(ToolsTest, AnArchiverThatFailsOrIsMissingIsSaid) {
    const QString failing = dir.path() + "/slab-zip";
    QFile f(failing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\necho disk poln >&2\nexit 5\n");
    // Closed before it is run: the text must have reached the disk, and Linux refuses to execute a
    // file that is still open for writing.
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    // The second path leads to no file at all, so the program cannot even be started. That is a
    // different failure from a program that ran and returned an error code.
    struct Case {
        QString archiver, says;
    } cases[] = {{failing, "koda 5): disk poln"}, {dir.path() + "/ni-ga", "Arhivirnika"}};
    for (const Case& k : cases) {
        try {
            backUp(k.archiver, data(), dir.path() + "/20261229");
            ADD_FAILURE() << k.archiver.toStdString();
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(k.says)) << e.message().toStdString();
        }
    }
    EXPECT_FALSE(QFile::exists(dir.path() + "/20261229.zip"));
}

// ---- Restore

class RestoreTest : public ToolsTest {
protected:
    // Gives each of the two tables one old row, which every test then looks for: gone after a good
    // restore, still there after a failed one. The added column opis gets into the backup files
    // too, since backup() reads the columns from the live table.
    void SetUp() override {
        ToolsTest::SetUp();
        c->exec("ALTER TABLE jt.sikopl ADD COLUMN opis TEXT NOT NULL DEFAULT ''");
        c->exec("DELETE FROM jt.sikopl");
        c->exec("INSERT INTO jt.promsa (zap_st, sif_kon, debet) VALUES (1, '120', 500)");
        c->exec("INSERT INTO jt.sikopl (sif_sikon, naz_sikon) VALUES ('12', 'Kupci')");
        folder = dir.path() + "/mp";
        QDir().mkpath(folder);
    }
    // The table's columns as a DBF, less `without`; each row's values by column name.
    QString backup(const char* schema, const char* table, const char* name,
                   std::vector<std::vector<std::pair<const char*, dbf::Value>>> rows,
                   const QString& without = {}) {
        // Taking the columns from the table itself keeps the file in step with the schema, so a
        // difference exists only where `without` asks for one.
        store::SqliteTable t(*c, schema, table);
        QList<dbf::FieldSpec> fields;
        for (const store::Column& col : t.layout()->columns()) {
            if (col.name == without) continue;
            // The value of the kind picks the letter, so the letters must stand in the order of
            // the enumerators. A kind added in the middle would shift the types of those after it.
            const char type = "CNDLM"[int(col.kind)];
            // A DBF fixes these widths itself: eight digits for a date, one character for a
            // logical value, ten for the reference into the memo file.
            const int width = col.kind == Kind::Date      ? 8
                              : col.kind == Kind::Logical ? 1
                              : col.kind == Kind::Memo    ? 10
                                                          : col.width;
            // DBF field names hold at most ten characters. debet is widened to 20 so that the
            // absurd value further down fits the file, 12345678901234567.50 being exactly 20
            // characters, and it is the restore that has to refuse it.
            fields << dbf::FieldSpec{col.name.left(10), type, col.name == "debet" ? 20 : width, col.decimals};
        }
        const QString path = folder + '/' + name + ".MP";
        // May be called again for a name already written, as the spoiled cases do after good();
        // the later file takes the place of the earlier.
        dbf::Table f = dbf::Table::create(path, fields);
        for (auto& values : rows) {
            // Fields that a row does not name stay blank in the record.
            dbf::Record r = f.blank();
            for (auto& [column, v] : values)
                r.set(QString::fromLatin1(column), v);
            f.append(r);
        }
        return path;
    }
    // Two sound files. The second Promsa row leaves out sif_kon and debet, to show what blank
    // fields turn into.
    void good() {
        backup(
            "jt", "promsa", "Promsa",
            {{{"zap_st", Decimal(7)}, {"sif_kon", QString("1200")}, {"debet", Decimal::mustParse("12.34")}},
             {{"zap_st", Decimal(8)}, {"tekst", QString("Račun 8")}}});
        backup("jt", "sikopl", "siKopl",
               {{{"sif_sikon", QString("76")}, {"opis", QString("Prihodki od prodaje")}}});
    }
    QString folder;
};

TEST_F(RestoreTest, TheChosenTablesAreRefilledTogether) {
    good();
    std::vector<int> steps;
    // Step numbers count the chosen tables, one for each, starting from 1.
    restore(*c, folder, {"siKopl", "Promsa"}, [&](int i) { steps.push_back(i); });
    // The old row 1 is gone, so the table is replaced and not added to. 12.34 arrives as 1234
    // hundredths, and the blank fields of row 8 as an empty text and 0.
    EXPECT_EQ(column("SELECT zap_st, sif_kon, debet, tekst FROM jt.promsa"),
              (std::vector<QString>{"7|1200|1234|", "8||0|Račun 8"}));
    EXPECT_EQ(column("SELECT sif_sikon, opis FROM jt.sikopl"),
              std::vector<QString>{"76|Prihodki od prodaje"});
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    // The name of a backup file decides the database its table belongs to; a name without one
    // gives an empty string, not an error.
    EXPECT_EQ(schemaOf(*c, "Part"), "sifranti");
    EXPECT_EQ(schemaOf(*c, "Obdo"), "");
}

// Whatever is wrong with one chosen file, no table changes and the message names the file.
TEST_F(RestoreTest, ABadFileChangesNothing) {
    // `spoil` runs after both sound files are written and damages one of them. It may return a
    // full path or a bare name, as only the file name is compared. An empty `says` matches any
    // message, leaving just the name to be checked.
    struct Case {
        const char* what;
        std::function<QString()> spoil; // gives the file the message must name
        const char* says;
    };
    const Case cases[] = {
        {"missing",
         [&] {
             QFile::remove(folder + "/Promsa.MP");
             return QString("Promsa.MP");
         },
         "je ni"},
        {"other columns", [&] { return backup("jt", "promsa", "Promsa", {}, "tekst"); }, "stolpc"},
        {"cut",
         [&] {
             // The header still counts two records, while the last 40 bytes of the data are gone.
             QFile f(folder + "/Promsa.MP");
             f.resize(f.size() - 40);
             return f.fileName();
         },
         ""},
        {"no memo file",
         [&] {
             // Both spellings of the ending are tried, because on a file system that tells case
             // apart only one can match; removing a file that does not exist merely returns false.
             QFile::remove(folder + "/siKopl.FPT");
             QFile::remove(folder + "/siKopl.fpt");
             return QString("siKopl.MP");
         },
         ""},
        {"absurd value",
         [&] {
             return backup("jt", "promsa", "Promsa",
                           {{{"debet", Decimal::mustParse("12345678901234567.5")}}});
         },
         "debet"},
    };
    // Both files are written anew for each case, so the damage of one does not carry over into the
    // next.
    for (const Case& k : cases) {
        good();
        const QString file = QFileInfo(k.spoil()).fileName();
        try {
            restore(*c, folder, {"siKopl", "Promsa"});
            ADD_FAILURE() << k.what;
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(file)) << k.what << ": " << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(k.says)) << k.what << ": " << e.message().toStdString();
        }
        // Both tables are checked, not only the one whose file is bad: the other, though its own
        // file is sound, must not be refilled either.
        EXPECT_EQ(column("SELECT zap_st, debet FROM jt.promsa"), std::vector<QString>{"1|500"}) << k.what;
        EXPECT_EQ(column("SELECT sif_sikon FROM jt.sikopl"), std::vector<QString>{"12"}) << k.what;
    }
}

TEST_F(RestoreTest, ATableInUseElsewhereIsNamedAndLeftAlone) {
    good();
    // Only promsa is held. sikopl is free and is named first in the call, so its unchanged row
    // shows that the restore does not refill what it can and stop at the rest.
    auto other = held("jt", "promsa");
    try {
        restore(*c, folder, {"siKopl", "Promsa"});
        ADD_FAILURE();
    } catch (const Error& e) {
        // The comparison minds case, so the message must give the name of the table, promsa, and
        // not that of the file, Promsa.
        EXPECT_TRUE(e.message().contains("promsa")) << e.message().toStdString();
    }
    EXPECT_EQ(column("SELECT sif_sikon FROM jt.sikopl"), std::vector<QString>{"12"});
}

} // namespace
} // namespace zop::books::test
