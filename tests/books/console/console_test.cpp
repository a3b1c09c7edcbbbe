// The console's rules on a real installation: what each level may do, the passwords that nobody
// reads, numbers at their true value, and the history.
#include "books/console/console.h"
#include "books/console/sql_text.h"
#include "firm.h"
#include "store/sqlite.h"

#include <thread>

namespace zop::books::console {
namespace {

using test::FirmTest;

// The fixture puts a Console on the installation's station and gives it a made-up set of windows,
// so a test can type lines as a user of a chosen level and see which windows were asked for.
class ConsoleTest : public FirmTest {
protected:
    // A Console is built afresh for each line, so history and a whileRunning callback do not carry
    // over between calls. What the line wrote to the database does. Tests that need two lines on
    // the same console build their own.
    Output run(const QString& line, int level) {
        logIn(level);
        Console console(*station, windows);
        return console.enter(line);
    }
    Output run(const QString& line) { return run(line, 5); }

    // Each window the console opens is added as name|argument, in the order of opening; a line
    // that is turned down must leave nothing here.
    QStringList opened;
    // The first function looks a window up and the second opens it. In an entry, true means the
    // level beside it is enough; false means level 5 is needed whatever the number says, which is
    // why isci_ar with level 1 is still refused at level 3. An unknown name gives nullopt and the
    // line fails.
    Windows windows{
        [](const QString& name) -> std::optional<WindowEntry> {
            if (name == QLatin1String("prev")) return WindowEntry{true, 2};
            if (name == QLatin1String("siupor")) return WindowEntry{true, 5};
            if (name == QLatin1String("doba")) return WindowEntry{true, 1};
            if (name == QLatin1String("isci_ar")) return WindowEntry{false, 1};
            return std::nullopt;
        },
        [this](const QString& name, const QString& argument) { opened << name + '|' + argument; }};
};

// Every kind of statement at every level: 0 means nobody, whatever the level.
TEST_F(ConsoleTest, GivesNobodyMoreThanTheirLevel) {
    // Views made outside the console, by another program or an administrator, over the passwords.
    c->exec("CREATE TEMP VIEW gesla AS SELECT sif_up, ges_up AS g FROM upor");
    // Unlike the temporary view above, which hides the column behind the name g, this one stays in
    // the sifranti schema. Both must be caught by what they read, since neither the view's name
    // nor g says anything about ges_up.
    c->exec("CREATE VIEW sifranti.uporabniki AS SELECT * FROM upor");
    struct Case {
        const char* sql;
        // The lowest level at which the statement is allowed.
        int level;
    } cases[] = {
        {"SELECT sif_ar, naz_ar FROM arti", 1},
        {"SELECT count(*) FROM upor", 1},
        {"SELECT sif_up, naz_up, sto_up FROM sifranti.upor ORDER BY sif_up", 1},
        {"PRAGMA sifranti.table_info(upor)", 1},
        {"SELECT * FROM stev WHERE sif_tip = 'PREV'", 1},
        {"EXPLAIN QUERY PLAN SELECT * FROM arti", 1},
        {"UPDATE arti SET naz_ar = 'Čaj' WHERE sif_ar = 'A1'", 5},
        {"INSERT INTO grup (sif_gr, naz_gr) VALUES ('ZZ', 'Nova')", 5},
        {"DELETE FROM arti WHERE sif_ar = 'nobena'", 5},
        {"REPLACE INTO stm (sif_sm, naz_sm) VALUES ('9', 'Skladišče')", 5},
        {"CREATE TABLE pomozna (a)", 5},
        {"CREATE TEMP VIEW cene AS SELECT sif_ar, pcena_ar FROM arti", 5},
        {"CREATE INDEX sifranti.arti_polica ON arti (polica)", 5},
        {"SELECT 1; UPDATE arti SET polica = 'A'", 5},
        // Never, for anyone.
        {"BEGIN", 0},
        {"SAVEPOINT s", 0},
        {"ATTACH ':memory:' AS druga", 0},
        {"DETACH sifranti", 0},
        {"PRAGMA journal_mode=WAL", 0},
        {"SELECT load_extension('x')", 0},
        {"SELECT ges_up FROM upor", 0},
        {"SELECT * FROM upor", 0},
        {"SELECT * FROM sifranti.upor", 0},
        {"select \"GES_UP\" from UPOR", 0},
        {"SELECT [ges_up] FROM upor", 0},
        {"SELECT u.ges_up FROM upor AS u", 0},
        {"SELECT upor.* FROM upor", 0},
        {"SELECT length(ges_up) FROM upor", 0},
        {"SELECT group_concat(ges_up, ',') FROM upor", 0},
        {"SELECT count(*) FROM upor WHERE ges_up LIKE 'a%'", 0},
        {"SELECT sif_up FROM upor ORDER BY ges_up", 0},
        {"SELECT (SELECT ges_up FROM upor LIMIT 1)", 0},
        {"SELECT * FROM (SELECT * FROM upor)", 0},
        {"WITH x AS (SELECT * FROM upor) SELECT count(*) FROM x", 0},
        {"SELECT a.sif_up FROM upor a JOIN upor b ON a.ges_up = b.ges_up", 0},
        {"SELECT * FROM gesla", 0},
        {"SELECT sif_up FROM gesla", 0},
        {"SELECT * FROM uporabniki", 0},
        {"UPDATE upor SET naz_up = ges_up", 0},
        {"UPDATE upor SET ges_up = 'geslo'", 0},
        {"INSERT INTO grup (sif_gr, naz_gr) SELECT sif_up, ges_up FROM upor", 0},
        {"CREATE TABLE kopija AS SELECT * FROM upor", 0},
        {"ALTER TABLE upor RENAME COLUMN ges_up TO geslo", 0},
        {"CREATE TEMP TRIGGER t AFTER UPDATE ON upor BEGIN SELECT 1; END", 0},
    };
    // Level 5 comes once and the table, index and view are created at that level alone. A second
    // pass with the same rights would meet names that already exist and end as Failed, not Shown.
    for (int level : {1, 2, 3, 5})
        for (const Case& k : cases) {
            // An UPDATE with level 5 is expected to be refused at 1, 2 and 3 and to pass at 5.
            // With level 0 the first condition is false, so refusal is expected even at 5.
            bool allowed = k.level > 0 && level >= k.level;
            Output out = run(QString::fromUtf8(k.sql), level);
            // The comparison works both ways: a forbidden statement that passes and an allowed one
            // that is refused both break it.
            EXPECT_EQ(out.kind == Output::Refused, !allowed)
                << k.sql << " at level " << level << ": " << out.text.toStdString();
            // A refusal has to be a decision of the console, not an SQL error that happens to stop
            // the statement. A new case must therefore be valid SQL against this schema, or it
            // fails here at the levels that allow it.
            EXPECT_NE(out.kind, Output::Failed) << k.sql << ": " << out.text.toStdString();
            // Below level 5 a write may be refused for the level before the passwords are reached.
            if (QByteArray(k.sql).contains("ges_up") && level == 5) {
                // The user is told which column stood in the way. The search is case-sensitive, so
                // the statement spelled with GES_UP does not come this far.
                EXPECT_TRUE(out.text.contains(QLatin1String("ges_up"))) << k.sql;
            }
        }
    // The refused writes left nothing behind; level 5 wrote once.
    EXPECT_EQ(one("SELECT count(*) FROM sifranti.grup WHERE sif_gr = 'ZZ'"), "1");
    // The A comes from the line that starts with SELECT 1. Its second statement needs level 5, so
    // the whole line is refused below that, though the SELECT alone would pass.
    EXPECT_EQ(one("SELECT polica FROM sifranti.arti WHERE sif_ar = 'A1'"), "A");
    // The run's own reads are not gated once the console is done.
    EXPECT_EQ(one("SELECT count(ges_up) FROM sifranti.upor"), "2");
}

// OPEN in capitals is Refused at level 3 and not Failed, which shows that the command word is
// recognised in either case and the window found before the level is weighed.
TEST_F(ConsoleTest, OpensWindowsAtTheirMenuLevelAndTheOthersAtFive) {
    struct Case {
        const char* line;
        int level;
        Output::Kind kind;
    } cases[] = {
        {"open prev", 1, Output::Refused},     {"open prev", 2, Output::Shown},
        {"OPEN siupor", 3, Output::Refused},   {"open siupor", 5, Output::Shown},
        {"open doba 1042", 1, Output::Shown},  {"open isci_ar", 3, Output::Refused},
        {"open isci_ar A1", 5, Output::Shown}, {"open nobeno", 5, Output::Failed},
        {"open", 5, Output::Failed},
    };
    for (const Case& k : cases) {
        Output out = run(QString::fromUtf8(k.line), k.level);
        EXPECT_EQ(out.kind, k.kind) << k.line << " at level " << k.level << ": " << out.text.toStdString();
    }
    // The four Shown cases, in their order. A window opened without an argument gets an empty one,
    // hence the bare stroke after prev and siupor.
    EXPECT_EQ(opened, (QStringList{"prev|", "siupor|", "doba|1042", "isci_ar|A1"}));
}

TEST_F(ConsoleTest, ShowsAndTakesNumbersAtTheirTrueValue) {
    // Reads the column directly, past the console's conversion, so it gives the whole number that
    // is stored: 1250 for a price of 12.50, 10500 for a stock of 10.500.
    auto stored = [&](const char* column, const char* code) {
        return one(QStringLiteral("SELECT %1 FROM sifranti.arti WHERE sif_ar = '%2'")
                       .arg(QLatin1String(column), QLatin1String(code))
                       .toUtf8()
                       .constData());
    };
    // The decimals follow the column and not the heading: sta_ar shown as zaloga keeps its three
    // places, also when read through the alias a.
    Output shown = run("SELECT sif_ar, pcena_ar, a.sta_ar AS zaloga FROM arti a ORDER BY sif_ar");
    EXPECT_EQ(shown.text, "sif_ar pcena_ar zaloga\n"
                          "------ -------- ------\n"
                          "A1        12.50 10.500\n"
                          "A2         0.99  0.000\n"
                          "(2 vrstici)");

    // The writes run in this order and build on each other. Doubling A1's 12.50 stores 2500, so
    // the next one adds 0.01 to 25.00 and stores 2501. B3 takes B1's 3.5 plus 1, stored as 450.
    // Its stock is then the sum over the B rows, 1.25 + 2 + its own 0, stored as 3250. Halves
    // round away from zero: 12.345 becomes 1235 and -0.005 becomes -1.
    struct Case {
        const char* line;
        const char* column;
        const char* code;
        const char* stored;
    } writes[] = {
        {"UPDATE arti SET pcena_ar = 12.5 WHERE sif_ar = 'A2'", "pcena_ar", "A2", "1250"},
        {"UPDATE arti SET pcena_ar = 12.345 WHERE sif_ar = 'A2'", "pcena_ar", "A2", "1235"},
        {"update arti set pcena_ar = -0.005, rabat = '7.5' where sif_ar = 'A2'", "pcena_ar", "A2", "-1"},
        {"UPDATE arti SET pcena_ar = pcena_ar * 2 WHERE sif_ar = 'A1'", "pcena_ar", "A1", "2500"},
        {"UPDATE arti SET mpcena_ar = pcena_ar + 0.01 WHERE pcena_ar < 100 AND sif_ar = 'A1'", "mpcena_ar",
         "A1", "2501"},
        {"INSERT INTO arti (sif_ar, naz_ar, pcena_ar, sta_ar) VALUES ('B1', 'Kava', 3.5, 1.25), ('B2', 'x', "
         "1, 2)",
         "sta_ar", "B1", "1250"},
        {"INSERT INTO arti (sif_ar, pcena_ar) SELECT 'B3', pcena_ar + 1 FROM arti WHERE sif_ar = 'B1'",
         "pcena_ar", "B3", "450"},
        {"UPDATE arti SET sta_ar = (SELECT sum(sta_ar) FROM arti AS x WHERE x.sif_ar LIKE 'B%') WHERE sif_ar "
         "= 'B3'",
         "sta_ar", "B3", "3250"},
    };
    for (const Case& w : writes) {
        Output out = run(QString::fromUtf8(w.line));
        EXPECT_EQ(out.kind, Output::Shown) << w.line << ": " << out.text.toStdString();
        EXPECT_EQ(stored(w.column, w.code), QString::fromUtf8(w.stored)) << w.line;
    }
    // The second column of the third write: 7.5 given as text is scaled just like a number.
    EXPECT_EQ(stored("rabat", "A2"), "750");
    EXPECT_EQ(run("SELECT pcena_ar * 2 FROM arti WHERE sif_ar = 'A1'").text.section('\n', 2, 2).trimmed(),
              "50");
    EXPECT_EQ(
        run("SELECT sum(pcena_ar) FROM arti WHERE sif_ar IN ('B1', 'B3')").text.section('\n', 2, 2).trimmed(),
        "8");
    // The literal is compared at the column's true value, so 3.5 finds B1, stored as 350.
    EXPECT_EQ(run("SELECT count(*) FROM arti WHERE pcena_ar = 3.5").text.section('\n', 2, 2).trimmed(), "1");

    // Too wide for the column: refused by name, and nothing of the line is written.
    Output wide = run("UPDATE arti SET naz_ar = 'nič'; UPDATE arti SET rabat = 1234.5");
    EXPECT_EQ(wide.kind, Output::Failed);
    EXPECT_TRUE(wide.text.contains(QLatin1String("rabat"))) << wide.text.toStdString();
    // The first statement is valid by itself; the old name is still there because a later failure
    // undoes the whole line.
    EXPECT_EQ(stored("naz_ar", "A1"), "Čaj zeleni");
    // A name whose scale cannot be told is refused rather than guessed.
    c->exec("CREATE TABLE main.cene (sif_ar CHAR(13) NOT NULL DEFAULT '', pcena_ar SCALED_INT(19,4) NOT NULL "
            "DEFAULT 0)");
    // Both tables have a pcena_ar, arti with two decimals and cene with four, so the 1 could mean
    // 100 or 10000 in stored units.
    Output ambiguous = run("SELECT sif_ar FROM arti JOIN cene USING (sif_ar) WHERE pcena_ar > 1");
    EXPECT_EQ(ambiguous.kind, Output::Failed);
    EXPECT_TRUE(ambiguous.text.contains(QLatin1String("pcena_ar")));
}

// What the console writes obeys the columns as a window's values do: refused by the column's name,
// and nothing of the line written.
TEST_F(ConsoleTest, WritesOnlyWhatTheColumnsHold) {
    // One string for the table's rows, to compare before and after. quote keeps the text '1' apart
    // from the number 1 and writes NULL as a word; joined bare, a single NULL would blank out its
    // whole row.
    const char* everything =
        "SELECT group_concat(quote(sif_ar) || quote(naz_ar) || quote(pcena_ar) || "
        "quote(sta_ar) || quote(datum_atesta) || quote(veljaven_ar), ';') FROM sifranti.arti";
    const QString before = one(everything);
    struct Case {
        const char* line;
        const char* column;
    } refused[] = {
        {"UPDATE arti SET pcena_ar = 1e300 WHERE sif_ar = 'A1'", "pcena_ar"},
        {"UPDATE arti SET pcena_ar = pcena_ar * 1e20", "pcena_ar"},
        {"UPDATE arti SET sta_ar = 'abc' WHERE sif_ar = 'A1'", "sta_ar"},
        {"UPDATE arti SET sta_ar = naz_ar", "sta_ar"},
        {"UPDATE arti SET naz_ar = printf('%5000s', 'x') WHERE sif_ar = 'A2'", "naz_ar"},
        {"UPDATE arti SET datum_atesta = '2001-02-31'", "datum_atesta"},
        {"UPDATE arti SET datum_atesta = 20010203", "datum_atesta"},
        {"UPDATE arti SET veljaven_ar = 'T'", "veljaven_ar"},
        {"UPDATE arti SET polica = 'A'; INSERT INTO arti (sif_ar, naz_ar) VALUES ('B9', printf('%31s', 'y'))",
         "naz_ar"},
        {"INSERT INTO arti (sif_ar, pcena_ar) VALUES ('B8', 'x')", "pcena_ar"},
    };
    for (const Case& r : refused) {
        Output out = run(QString::fromUtf8(r.line));
        EXPECT_EQ(out.kind, Output::Failed) << r.line;
        EXPECT_TRUE(out.text.contains(QStringLiteral("stolpec %1 tabele arti").arg(QLatin1String(r.column))))
            << r.line << ": " << out.text.toStdString();
        // The limit covers the whole message, so the 5000 characters made by printf cannot be
        // echoed back in full.
        EXPECT_LE(out.text.size(), 120) << "a long value is named by its beginning";
        // Compared after each line and not once at the end, so that a failure names the statement
        // that wrote.
        EXPECT_EQ(one(everything), before) << r.line;
    }
    // What the columns hold still goes in, a row left odd by another program can still be mended.
    c->exec("UPDATE sifranti.arti SET datum_atesta = 'nekoč' WHERE sif_ar = 'A2'");
    // The second line changes the name in the row whose date is now nonsense. It passes because
    // the check falls on the columns being written, not on what the row already holds.
    for (const char* line :
         {"UPDATE arti SET datum_atesta = '2001-02-28', pcena_ar = 1.5e3 WHERE sif_ar = 'A1'",
          "UPDATE arti SET naz_ar = 'Šivanka fina' WHERE sif_ar = 'A2'"})
        EXPECT_EQ(run(QString::fromUtf8(line)).kind, Output::Shown) << line;
    // The date and the price run together: 1.5e3 is 1500.00, stored as 150000.
    EXPECT_EQ(one("SELECT datum_atesta || pcena_ar FROM sifranti.arti WHERE sif_ar = 'A1'"),
              "2001-02-28150000");
}

TEST_F(ConsoleTest, EchoesCountsAndShowsFailuresAsTheBoxWordsThem) {
    EXPECT_EQ(run("UPDATE arti SET polica = 'B'").text, "Spremenjenih vrstic: 2");
    EXPECT_EQ(run("CREATE TABLE pomozna (a)").text, "Izvedeno.");
    Output wrong = run("SELEC * FROM arti");
    EXPECT_EQ(wrong.kind, Output::Failed);
    EXPECT_TRUE(wrong.text.contains(QLatin1String("syntax error")));
    EXPECT_EQ(run("SELECT * FROM nobena").kind, Output::Failed);
}

// A query that never ends reads arti all along, holding its read lock.
const char* const endless =
    "WITH RECURSIVE r(n) AS (SELECT count(*) FROM arti UNION ALL SELECT n + 1 FROM r) SELECT count(*) FROM r";

TEST_F(ConsoleTest, ALineThatDoesNotEndIsStoppedByTheUserAndWritesNothing) {
    logIn(5);
    Console console(*station, windows);
    int asked = 0;
    // The console calls this while a statement runs and goes on as long as it gets true. The third
    // call gives false; the count staying at 3 shows that it is not asked again afterwards.
    console.whileRunning([&](std::chrono::milliseconds) { return ++asked < 3; });
    Output read = console.enter(QString::fromUtf8(endless));
    EXPECT_EQ(read.kind, Output::Stopped);
    EXPECT_EQ(read.text, "Ukaz je prekinjen.");
    EXPECT_EQ(asked, 3);
    // A write stopped in the middle of its line: nothing of the line stays, the first statement neither.
    asked = 0;
    // The first statement can finish; the endless query sits in the condition of the second, so
    // the stop comes when the line has already changed polica.
    Output write = console.enter(QStringLiteral("UPDATE arti SET polica = 'Z'; UPDATE arti SET naz_ar = 'X' "
                                                "WHERE (%1) > 0")
                                     .arg(QString::fromUtf8(endless)));
    EXPECT_EQ(write.kind, Output::Stopped);
    EXPECT_TRUE(write.text.endsWith(QStringLiteral("Ukaz je prekinjen. Nič ni zapisano.")))
        << write.text.toStdString();
    // polica is empty in both rows, so the names stand alone. Had the first statement stayed, each
    // name would be followed by a Z.
    EXPECT_EQ(one("SELECT group_concat(naz_ar || polica) FROM sifranti.arti"), "Čaj zeleni,Šivanka");
    // Stopped lines are remembered too, so the user can call them back and correct them.
    EXPECT_EQ(console.history().lines().size(), 2);
}

TEST_F(ConsoleTest, ALineKeepsAnotherStationsSaveWaitingNoLongerThanTheStoreAllows) {
    logIn(5);
    Console console(*station, windows);
    console.whileRunning([](std::chrono::milliseconds) { return true; }); // nobody stops it
    // Set in the other thread and read in this one.
    std::atomic<bool> saved = false;
    std::thread other([&] {
        // Gives the endless query time to start and take its read lock; a save that came first
        // would have nothing to wait for.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // The other station has a connection of its own, opened in its own thread, so the two meet
        // at the database's locks as separate programs would.
        auto station2 = installation->connect(data());
        store::Transaction save(*station2);
        station2->exec("UPDATE sifranti.arti SET sta_ar = sta_ar + 1000 WHERE sif_ar = 'A2'");
        save.commit(); // waits for the console's read lock to go
        saved = true;
    });
    Output out = console.enter(QString::fromUtf8(endless));
    // Joined before the checks, so the save has ended by the time its flag and the stock are read.
    other.join();
    EXPECT_EQ(out.kind, Output::Stopped);
    EXPECT_EQ(out.text, "Ukaz je ustavljen po 1,5 s, da druge postaje ne čakajo nanj.");
    EXPECT_TRUE(saved);
    // A2 started at 0 and the other station wrote in stored units, so 1000 here is a stock of
    // 1.000.
    EXPECT_EQ(one("SELECT sta_ar FROM sifranti.arti WHERE sif_ar = 'A2'"), "1000");
}

TEST_F(ConsoleTest, HistoryKeepsEachLineOnceInARowAndIgnoresQuit) {
    Console console(*station, windows);
    for (const char* line : {"SELECT 1", "SELECT 1  ", "SELECT 2", "SELECT 1", "SELEC x"})
        console.enter(QString::fromUtf8(line));
    // Trailing spaces do not make a new line, so the second entry is dropped. The later SELECT 1
    // stays because SELECT 2 came between, and a line that fails is kept as well.
    EXPECT_EQ(console.history().lines(), (QStringList{"SELECT 1", "SELECT 2", "SELECT 1", "SELEC x"}));
    for (const char* ignored : {"quit", "EXIT now", "Quit;"})
        EXPECT_EQ(console.enter(QString::fromUtf8(ignored)).kind, Output::Ignored);
    // The leading space keeps it from being taken as the quit command, so it goes on as SQL and
    // fails. It also enters the history, making five lines, while the three ignored ones do not.
    EXPECT_EQ(console.enter(QStringLiteral(" quit")).kind, Output::Failed); // run like any other line
    EXPECT_EQ(console.history().lines().size(), 5);

    // up walks towards older lines and stays on the oldest; down walks back and stays on the
    // newest. With no lines, or before the first up, there is no place to move from and the answer
    // is nullopt.
    History h;
    EXPECT_EQ(h.up(), std::nullopt);
    EXPECT_EQ(h.down(), std::nullopt);
    for (const char* line : {"a", "b", "c"})
        h.add(QString::fromUtf8(line));
    EXPECT_EQ(h.down(), std::nullopt); // just after a line has run
    EXPECT_EQ(h.up(), "c");
    EXPECT_EQ(h.up(), "b");
    EXPECT_EQ(h.up(), "a");
    EXPECT_EQ(h.up(), "a");
    EXPECT_EQ(h.down(), "b");
    EXPECT_EQ(h.down(), "c");
    EXPECT_EQ(h.down(), "c");
}

TEST(SqlText, CutsALineAsSQLiteReadsIt) {
    // Two semicolons here must not cut the line: one inside a string, one inside a comment. Only
    // the one after the line break does.
    QString line =
        QStringLiteral("SELECT 'a;b' AS \"x\"\"y\", [z], 1.5e3 -- konec; tu\n; UPDATE t SET a = ?1");
    auto tokens = tokenize(line);
    // Spaces and comments are tokens as well, so joining them all gives back the line character
    // for character.
    EXPECT_EQ(joined(tokens), line);
    auto parts = statements(tokens);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(joined(parts[0]).trimmed(), "SELECT 'a;b' AS \"x\"\"y\", [z], 1.5e3 -- konec; tu");
    std::vector<Token> names;
    for (const Token& t : parts[0])
        if (t.isName()) names.push_back(t);
    // Keywords count as names here: SELECT, AS, x"y and z. The string and the number do not. The
    // check is an ASSERT because the next lines index into the list.
    ASSERT_EQ(names.size(), 4u);
    // name() gives the name without its quotes or brackets, with a doubled quote inside turned
    // back into one.
    EXPECT_EQ(names[2].name(), "x\"y");
    EXPECT_EQ(names[3].name(), "z");
}

} // namespace
} // namespace zop::books::console
