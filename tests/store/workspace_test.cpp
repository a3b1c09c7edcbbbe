/*
 * Drives Workspace cursors through held edits, savepoints, undo and save, and checks both what the
 * workspace shows and what the store holds. Most tests fill the tables, open a Receipt on one
 * connection, change rows through its cursors and then read the store through raw SQL. The other
 * connection plays the second station, whose writes land between the reading of a row and its
 * save. Raw SQL shows scaled integers: quantities in thousandths, so 6 reads 6000, and amounts in
 * hundredths, so 9.99 reads 999.
 */
#include "core/error.h"
#include "store/dbf_table.h"
#include "store/workspace_fixture.h"

namespace zop::store::test {
namespace {

// Lists the lines the cursor shows for its current header, in cursor order, as code and quantity
// without decimals, so one comparison checks membership, order and held quantities together.
QStringList linesOf(Cursor& lines) {
    QStringList out;
    lines.forEach([&](const Row& r) {
        out << r[col::sif_ar] + ' ' + QString::fromStdString(r[col::kolicina].toString(0));
    });
    return out;
}

TEST_F(WorkspaceTest, HeldChangesOverlayTheStoredRowsAndTheStoreStaysAsItWas) {
    header(1);
    header(2);
    article("A", "10");
    line(1, "A", "1");
    std::int64_t second = line(1, "B", "2");
    // A line of document 2 stands between those of document 1, so the record numbers of one
    // document are not consecutive and the lines must be picked by sif_dok.
    line(2, "C", "9");
    std::int64_t third = line(1, "C", "3");

    Receipt r(*a, today);
    ASSERT_EQ(r.header[col::sif_dok], Decimal(1));
    ASSERT_TRUE(r.lines.goTo(second));
    r.lines.set(col::kolicina, d("5"));
    ASSERT_TRUE(r.lines.goTo(third));
    r.lines.remove();
    EXPECT_TRUE(r.lines.atEnd()); // it was the document's last line
    r.lines.append([](Row& l) {
        l.set(col::sif_ar, "A");
        l.set(col::kolicina, d("7"));
    });

    // The held view is 1 + 5 + 7 = 13: B raised from 2 to 5, C removed, a second A added. The
    // store still has 1 + 2 + 3 = 6, read as 6000.
    EXPECT_EQ(linesOf(r.lines), QStringList({"A 1", "B 5", "A 7"})); // added lines after the stored ones
    EXPECT_EQ(r.lines.sum(col::kolicina), d("13"));
    EXPECT_EQ(one(*b, "SELECT sum(kolicina) FROM prevarti WHERE sif_dok = 1"), "6000");
    ASSERT_TRUE(r.lines.goTo(second));
    // A changed row keeps the value it was read with beside the held one: 2 here, while the cursor
    // shows 5.
    EXPECT_EQ(r.lines.row().original(r.lines.layout()->indexOf(col::kolicina)), Value(d("2")));

    // The lines follow the header away and back, the held ones with them.
    ASSERT_TRUE(r.header.next());
    EXPECT_EQ(linesOf(r.lines), QStringList({"C 9"}));
    ASSERT_TRUE(r.header.previous());
    EXPECT_EQ(r.lines.sum(col::kolicina), d("13"));

    // A lookup reads the article as this workspace holds it, from any line that names it.
    r.lines.first();
    r.article.set(col::sta_ar, d("11"));
    r.lines.last();
    EXPECT_EQ(r.lines[col::kolicina], d("7"));
    EXPECT_EQ(r.article[col::sta_ar], d("11"));
    EXPECT_EQ(one(*b, "SELECT sta_ar FROM sifranti.arti"), "10000");
}

TEST_F(WorkspaceTest, MovesStopAtTheEndsAndDeletingTheLastRowLeavesTheCursorPastTheEnd) {
    header(1);
    line(1, "A", "1");
    line(1, "B", "2");
    line(1, "C", "3");
    Receipt r(*a, today);
    // A move that finds no row returns false and leaves the cursor on the row it had, here the
    // first line.
    EXPECT_FALSE(r.lines.previous());
    EXPECT_EQ(r.lines[col::sif_ar], "A");
    r.lines.remove(); // from the middle on to the next
    EXPECT_EQ(r.lines[col::sif_ar], "B");
    ASSERT_TRUE(r.lines.last());
    EXPECT_FALSE(r.lines.next());
    EXPECT_EQ(r.lines[col::sif_ar], "C");
    // With the last line gone there is no row to stand on, so row() throws and next() stays put.
    // previous() is the way back and lands on B, the one line left.
    r.lines.remove();
    EXPECT_TRUE(r.lines.atEnd());
    EXPECT_THROW(r.lines.row(), Error);
    EXPECT_FALSE(r.lines.next());
    EXPECT_TRUE(r.lines.atEnd());
    ASSERT_TRUE(r.lines.previous());
    EXPECT_EQ(r.lines[col::sif_ar], "B");
}

TEST_F(WorkspaceTest, ASavepointRolledBackRestoresLinesAndArticlesAndOneReleasedKeepsThem) {
    header(1);
    article("A", "10", "100");
    Receipt r(*a, today);
    {
        // Stock goes from 10 to 12 under the outer savepoint and to 15 under the inner one.
        // Rolling back the inner one must return the stock to 12 and also undo the 9 typed over
        // the first line, which was added before the inner savepoint began.
        auto outer = r.ws.savepoint();
        r.addLine("A", "2", "10");
        {
            auto inner = r.ws.savepoint();
            r.addLine("A", "3", "10");
            r.lines.first();
            r.lines.set(col::kolicina, d("9"));
            inner.rollback();
        }
        EXPECT_EQ(linesOf(r.lines), QStringList({"A 2"}));
        EXPECT_EQ(r.lines[col::kolicina], d("2"));
        EXPECT_EQ(r.article[col::sta_ar], d("12"));
        outer.release();
    }
    {
        // Neither released nor rolled back by name: leaving the scope discards what came after the
        // savepoint, so the line of 4 and its stock disappear. The value stays 100 + 2 * 10 = 120.
        auto closedWithoutWriting = r.ws.savepoint();
        r.addLine("A", "4", "10");
    }
    EXPECT_EQ(linesOf(r.lines), QStringList({"A 2"}));
    EXPECT_EQ(r.article[col::vre_nab], d("120"));

    ASSERT_TRUE(r.save());
    EXPECT_EQ(one(*b, "SELECT count(*) || ' ' || sum(kolicina) FROM prevarti"), "1 2000");
    // Stock 12, value 120 and average 120 / 12 = 10, in thousandths and hundredths.
    EXPECT_EQ(one(*b, "SELECT sta_ar || ' ' || vre_nab || ' ' || povcena_ar FROM sifranti.arti"),
              "12000 12000 1000");
    EXPECT_FALSE(r.lines.isAdded()); // read again from the store, under its record number
    EXPECT_EQ(r.lines.recno(), 1);
}

TEST_F(WorkspaceTest, StockDeltasOfTwoStationsBothLandAndTheAverageFollowsWhatIsStored) {
    header(1);
    header(2);
    article("A", "10", "100");
    Receipt first(*a, today), second(*b, today);
    // The second station works on document 2, so the two receipts share the article but no header
    // or line.
    second.header.last();
    first.addLine("A", "5", "20");
    second.addLine("A", "5", "40");
    EXPECT_EQ(first.article[col::povcena_ar], d("13.33")); // 200 / 15, as this station sees it

    ASSERT_TRUE(first.save());
    ASSERT_TRUE(second.save());
    // Both stations started from stock 10 and value 100. The store ends with 10 + 5 + 5 = 20
    // pieces worth 100 + 100 + 200 = 400, so each save added its difference instead of writing its
    // own total of 15. The average is 400 / 20 = 20.
    EXPECT_EQ(one(*a, "SELECT sta_ar || ' ' || sta_nab || ' ' || vre_nab || ' ' || povcena_ar FROM "
                      "sifranti.arti"),
              "20000 20000 40000 2000");
    // After its save the second station sees the merged stock, not the 15 it had held.
    EXPECT_EQ(second.article[col::sta_ar], d("20"));
    EXPECT_FALSE(second.ws.holdsChanges());
}

TEST_F(WorkspaceTest, AColumnAnotherStationChangedMeanwhileStopsTheSaveWithEverythingStillHeld) {
    // Each case changes one article column from the other station while this one holds a new name
    // and a stock raised by 1. Only a column set to a plain value on both sides conflicts; stock
    // merges as a difference.
    struct Case {
        const char* code;
        std::function<void(Row&)> theirs;
        QString conflict; // empty: the Save goes through
    };
    const Case cases[] = {
        {"NAME", [](Row& r) { r.set(col::naz_ar, "Njihovo ime"); }, "naz_ar"},
        {"PRICE", [](Row& r) { r.set(col::mpcena_ar, d("9.99")); }, ""},
        {"STOCK", [](Row& r) { r.set(col::sta_ar, d("100")); }, ""},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Each case gets its own document, and header.last() below moves to the newest, since
        // documents of earlier cases stay in the store.
        header(++number);
        std::int64_t art = article(c.code);
        Receipt mine(*a, today);
        mine.header.last();
        mine.addLine(c.code, "1", "5");
        mine.article.set(col::naz_ar, "Moje ime");
        change(*b, tables::arti, art, c.theirs);

        SaveResult r = mine.save();
        // Read after the save, so it shows what the save left in the store and not what the window
        // holds.
        Row now = stored(*b, tables::arti, art);
        if (c.conflict.isEmpty()) {
            ASSERT_TRUE(r) << r.message().toStdString();
            EXPECT_EQ(now[col::naz_ar], "Moje ime");
            continue;
        }
        ASSERT_FALSE(r);
        EXPECT_EQ(r.table, "arti");
        EXPECT_EQ(r.recno, art);
        EXPECT_EQ(r.column, c.conflict);
        EXPECT_TRUE(r.message().contains(c.conflict));
        // The plan names prevarti before arti, yet a refusal over the article must leave no line
        // of this document behind.
        EXPECT_EQ(one(*b, "SELECT count(*) FROM prevarti WHERE sif_dok = " + QByteArray::number(number)),
                  "0");
        // The store still has stock 0, while the window goes on showing its held 1.
        EXPECT_EQ(now[col::sta_ar], Decimal());
        EXPECT_TRUE(mine.ws.holdsChanges()); // the window stays in its edit state with all it typed
        EXPECT_EQ(linesOf(mine.lines), QStringList({QString(c.code) + " 1"}));
        EXPECT_EQ(mine.article[col::naz_ar], "Moje ime");
        EXPECT_EQ(mine.article[col::sta_ar], d("1"));
    }
    // Where only deltas and other columns met, both stations' changes are there.
    EXPECT_EQ(one(*a, "SELECT sta_ar || ' ' || mpcena_ar FROM sifranti.arti WHERE sif_ar = 'STOCK'"),
              "101000 0");
    // The price 9.99 set by the other station survives beside this station's stock of 1, since the
    // save did not write back the price it had read.
    EXPECT_EQ(one(*a, "SELECT sta_ar || ' ' || mpcena_ar FROM sifranti.arti WHERE sif_ar = 'PRICE'"),
              "1000 999");
}

TEST_F(WorkspaceTest, ARowGoneOrChangedUnderAHeldChangeOrDeletionStopsTheSave) {
    header(1);
    std::int64_t changedHere = line(1, "A", "1"), deletedHere = line(1, "B", "2");
    Receipt mine(*a, today);
    ASSERT_TRUE(mine.lines.goTo(changedHere));
    mine.lines.set(col::naz_ar, "Moje");
    ASSERT_TRUE(mine.lines.goTo(deletedHere));
    mine.lines.remove();

    // Another station changes the line deleted here: the deletion would lose what it wrote.
    change(*b, tables::prevarti, deletedHere, [](Row& r) { r.set(col::cena, d("4")); });
    SaveResult r = mine.save();
    ASSERT_FALSE(r);
    EXPECT_EQ(r.recno, deletedHere);
    EXPECT_EQ(r.column, "cena");

    // Another station deletes the line changed here.
    mine.ws.undo();
    mine.lines.goTo(changedHere);
    mine.lines.set(col::naz_ar, "Moje");
    SqliteTable(*b, tables::prevarti).remove(changedHere);
    r = mine.save();
    ASSERT_FALSE(r);
    EXPECT_EQ(r.recno, changedHere);
    // With the whole row gone there is no column to name: the column stays empty and the record
    // number tells which row it was.
    EXPECT_EQ(r.column, "");
    EXPECT_TRUE(r.message().contains("ni več"));
    // Only the line whose deletion was refused is left.
    EXPECT_EQ(count(*b, tables::prevarti), 1);

    // Another station deletes the line deleted here too: what went with it (its stock given back)
    // would count twice.
    mine.ws.undo();
    ASSERT_TRUE(mine.lines.goTo(deletedHere));
    mine.lines.remove();
    SqliteTable(*b, tables::prevarti).remove(deletedHere);
    r = mine.save();
    ASSERT_FALSE(r);
    EXPECT_EQ(r.recno, deletedHere);
    EXPECT_EQ(r.column, "");
}

TEST_F(WorkspaceTest, ACodeStoredMeanwhileByAnotherStationRefusesTheSaveWithEverythingStillHeld) {
    header(1);
    Receipt mine(*a, today);
    mine.header.set(col::prevzel, "Moje");
    // A second cursor on arti in the same workspace, apart from the one that follows the lines, so
    // an article can be added without any line naming it.
    Cursor& articles = mine.ws.open(tables::arti);
    articles.append([](Row& r) { r.set(col::sif_ar, "NOVI"); });
    article("NOVI"); // the same code, stored first by the other station

    SaveResult r = mine.save();
    ASSERT_FALSE(r);
    // The code is free when the article is appended and taken by the time of the save, so the
    // clash shows only when the row is written.
    EXPECT_EQ(r.status, SaveResult::Duplicate);
    EXPECT_EQ(r.table, "arti");
    EXPECT_EQ(one(*b, "SELECT count(*) FROM sifranti.arti"), "1");
    // The header has no conflict of its own, but the save is all or nothing across tables.
    EXPECT_EQ(one(*b, "SELECT prevzel FROM prevpart"), ""); // the header's change waited with it
    EXPECT_TRUE(mine.ws.holdsChanges());
    EXPECT_TRUE(articles.isAdded());
}

TEST_F(WorkspaceTest, AListOfOneColumnReadsOnlyThatColumnOfTheStoredRowsAndTheHeldRowsWhole) {
    article("A", "3"); // its stock is not read
    article("B", "5");
    Workspace ws(*a, today);
    Cursor& articles = ws.open(tables::arti).orderBy("sif_ar");
    // find() looks the value up in the cursor's order column, so orderBy("sif_ar") has to come
    // first.
    articles.find(Value(QStringLiteral("B")));
    articles.set(col::naz_ar, "Drugi");
    QStringList seen;
    // The second argument names the columns to read. A stored row gives blanks for the others
    // without any error, so A shows stock 0 although 3 is stored. A caller must list every column
    // its function uses.
    articles.forEach(
        [&](const Row& r) {
            seen << r[col::naz_ar] + '/' + QString::fromStdString(r[col::sta_ar].toString(0));
        },
        {"naz_ar"});
    EXPECT_EQ(seen, QStringList({"Artikel A/0", "Drugi/5"})); // the held row whole, the stored one its name
}

TEST_F(WorkspaceTest, ALockFlagSetByAnotherStationMeanwhileRefusesTheSave) {
    article("A", "10");
    int number = 0;
    // The same three columns that Receipt::plan() guards on prevpart; a guard added there needs
    // its name here to be tested.
    for (const char* flag : {"knjizen", "prenos_jt", "prenos_pr"}) {
        SCOPED_TRACE(flag);
        // A fresh header for each flag, as the one before it stays locked in the store.
        std::int64_t h = header(++number);
        Receipt mine(*a, today);
        ASSERT_TRUE(mine.header.goTo(h));
        // No header column is changed here. hold() takes the header in hand as it is, and the
        // refusal below names it although this station typed nothing into it.
        mine.header.hold();
        mine.addLine("A", "1", "5");
        change(*b, tables::prevpart, h,
               [&](Row& r) { r.setValue(r.layout()->indexOf(QString(flag)), Value(true)); });

        SaveResult r = mine.save();
        ASSERT_FALSE(r);
        EXPECT_EQ(r.table, "prevpart");
        EXPECT_EQ(r.recno, h);
        EXPECT_EQ(r.column, flag);
        // Neither the line nor the raised stock got through, so the stock is still 10 for the next
        // flag.
        EXPECT_EQ(count(*b, tables::prevarti), 0);
        EXPECT_EQ(one(*b, "SELECT sta_ar FROM sifranti.arti"), "10000");
        EXPECT_TRUE(mine.ws.holdsChanges());
    }
    // Unlocked, the same Save goes through.
    std::int64_t h = header(++number);
    Receipt mine(*a, today);
    ASSERT_TRUE(mine.header.goTo(h));
    mine.header.set(col::znesek, d("5"));
    mine.addLine("A", "1", "5");
    EXPECT_TRUE(mine.save());
}

TEST_F(WorkspaceTest, UndoDiscardsEveryHeldChangeButNotWhatWasWrittenAtOnce) {
    header(1);
    std::int64_t kept = line(1, "A", "1");
    article("A", "10");
    insert(*a, tables::stev, [](Row& r) { r.set(col::sif_tip, "PREV"); });
    createFreeTable(path("nalepke.dbf"), tables::nalepke);

    Receipt r(*a, today);
    // Cursors from openAtOnce write each change to their table directly, outside what save() and
    // undo() handle. The label table is a DBF file, and the workspace takes ownership of the table
    // object.
    Cursor& counter = r.ws.openAtOnce(tables::stev);
    Cursor& labels = r.ws.openAtOnce(std::make_unique<DbfTable>(path("nalepke.dbf"), &tables::nalepke));
    counter.set(col::sif_dok, Decimal(5));
    labels.append([](Row& l) {
        l.set(col::sif_ar, "A");
        l.set(col::kolicina, Decimal(1));
    });
    // Both writes are visible from outside before any save.
    EXPECT_EQ(one(*b, "SELECT sif_dok FROM stev"), "5");
    EXPECT_EQ(DbfTable(path("nalepke.dbf"), &tables::nalepke).count(), 1);
    r.header.set(col::stev_racu, "R-17");
    r.addLine("A", "2", "3");
    r.lines.first();
    r.lines.remove();

    // Held at this point are a changed header, an added line with stock 12, and the deletion of
    // the stored line. All of it goes, while the counter and the label stay.
    r.ws.undo();
    EXPECT_FALSE(r.ws.holdsChanges());
    EXPECT_EQ(linesOf(r.lines), QStringList({"A 1"}));
    EXPECT_EQ(r.lines.recno(), kept);
    EXPECT_EQ(r.article[col::sta_ar], d("10"));
    EXPECT_EQ(r.header[col::stev_racu], "");
    EXPECT_EQ(counter[col::sif_dok], Decimal(5));
    EXPECT_EQ(labels.count(), 1);
    // A save with nothing held succeeds and leaves the store as it was.
    ASSERT_TRUE(r.save());
    EXPECT_EQ(one(*b, "SELECT count(*) || ' ' || sum(kolicina) || ' ' || stev.sif_dok FROM prevarti, stev"),
              "1 1000 5");
}

TEST_F(WorkspaceTest, ACopyViewChangesTheLineItWasReadFromEvenAmongLookAlikes) {
    insert(*a, tables::naropart, [](Row& r) {
        r.set(col::sif_dok, Decimal(7));
        r.set(col::sif_pp, "DOB1");
    });
    // The two order lines are equal in every column, so only the record number tells them apart.
    std::int64_t lines[2];
    for (auto& l : lines)
        l = insert(*a, tables::naroarti, [](Row& r) {
            r.set(col::sif_dok, Decimal(7));
            r.set(col::sif_ar, "A");
            r.set(col::kolicina, d("10"));
            r.set(col::odprema, d("4"));
        });
    // A temporary view exists only for the connection that made it, so both stations create it. It
    // carries the line's rowid as rid, which leads a change back to its line.
    for (Connection* c : {a.get(), b.get()})
        c->exec("CREATE TEMP VIEW naroizdo AS SELECT l.rowid AS rid, l.*, h.sif_pp, h.datum_dok "
                "FROM naroarti l JOIN naropart h ON h.sif_dok = l.sif_dok");
    const ViewDef view{"naroizdo", "temp", "rid", &tables::naroarti, {"odprema"}};

    Workspace first(*a, today), second(*b, today);
    // sif_pp comes from the joined header, so a view can be filtered by a column that the lines
    // themselves do not store.
    Cursor& mine = first.openView(view).orderBy("sif_dok").where(col::sif_pp, Condition::Eq, QString("DOB1"));
    Cursor& theirs = second.openView(view).orderBy("sif_dok");
    EXPECT_EQ(mine.count(), 2);
    ASSERT_TRUE(mine.goTo(lines[1]));
    mine.set(col::odprema, mine[col::odprema] + d("6"));
    ASSERT_TRUE(theirs.goTo(lines[1]));
    theirs.set(col::odprema, theirs[col::odprema] + d("2"));
    EXPECT_THROW(mine.set(col::cena, d("3")), Error); // not one of the view's updatable columns
    EXPECT_THROW(mine.append(), Error);
    // The untouched line's 4 plus the held 10.
    EXPECT_EQ(mine.sum(col::odprema), d("14"));

    ASSERT_TRUE(first.save());
    ASSERT_TRUE(second.save());
    // The first line keeps 4. The second gets both differences, 4 + 6 + 2 = 12, although the
    // stations held 10 and 6.
    EXPECT_EQ(one(*a, "SELECT group_concat(odprema, ' ') FROM (SELECT odprema FROM naroarti ORDER BY rowid)"),
              "4000 12000");
    EXPECT_EQ(mine[col::odprema], d("10")); // read again after its own Save
    theirs.refresh();
    EXPECT_EQ(theirs[col::odprema], d("12"));
}

TEST_F(WorkspaceTest, ACursorPagesABigTableByKeyWithoutLoadingIt) {
    const int articles = 200000;
    {
        // One transaction around the loop, as a commit for each of the 200000 rows would make the
        // test very slow.
        Transaction tx(*a);
        Statement add = a->prepare("INSERT INTO sifranti.arti (sif_ar, naz_ar) VALUES (?1, ?2)");
        // Codes are the even numbers padded to seven digits, from 0000000 to 0399998. The odd ones
        // stay free for a held article to fall between two stored ones.
        for (int i = 0; i < articles; ++i)
            add.bind(1, QStringLiteral("%1").arg(i * 2, 7, 10, QLatin1Char('0')))
                .bind(2, QStringLiteral("Artikel %1").arg(i))
                .run();
        tx.commit();
    }
    Workspace ws(*a, today);
    Cursor& c = ws.open(tables::arti).orderBy("sif_ar");
    // Captures the cursor by reference, so each call reads the row it stands on at that moment.
    auto code = [&c] { return c[col::sif_ar]; };
    EXPECT_EQ(code(), "0000000");
    c.next();
    EXPECT_EQ(code(), "0000002");
    c.last();
    EXPECT_EQ(code(), "0399998");
    c.previous();
    EXPECT_EQ(code(), "0399996");

    // A held article between two stored ones, and a held deletion, are met in their places.
    ASSERT_TRUE(c.goTo(100001));
    EXPECT_EQ(code(), "0200000");
    c.append([](Row& r) { r.set(col::sif_ar, "0200001"); });
    c.previous();
    EXPECT_EQ(code(), "0200000");
    c.next();
    EXPECT_EQ(code(), "0200001");
    c.next();
    EXPECT_EQ(code(), "0200002");
    // Removing 0200002 moves on to 0200004, and the step back passes over the deleted code to the
    // held 0200001.
    c.remove();
    EXPECT_EQ(code(), "0200004");
    c.previous();
    EXPECT_EQ(code(), "0200001");
    // The bound is on rows read, not on time: a cursor that loaded the table would read 200000.
    EXPECT_LT(c.rowsRead(), 40);

    c.where(col::sif_ar, Condition::StartsWith, QString("02000"));
    EXPECT_EQ(c.count(), 50); // 0200000 to 0200098, one added, one deleted
    EXPECT_LT(c.rowsRead(), 150);

    // Opened, ordered and filtered in steps, a cursor reads nothing until it is asked for a row,
    // and then the one row it stands on.
    Cursor& d = ws.open(tables::arti);
    d.orderBy("sif_ar").where(col::sif_ar, Condition::Ge, QString("03")).clearWhere();
    d.where(col::sif_ar, Condition::StartsWith, QString("0300"));
    EXPECT_EQ(d.rowsRead(), 0);
    EXPECT_EQ(d[col::sif_ar], "0300000");
    EXPECT_EQ(d.rowsRead(), 1);
}

} // namespace
} // namespace zop::store::test
