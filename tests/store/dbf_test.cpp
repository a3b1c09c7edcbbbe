/*
 * Holds free tables, kept in .dbf files, to the behaviour of SQLite tables. One fixture fills a
 * table of each kind with the same rows, then puts the same selects, pages and merging updates to
 * both and compares codes together with record numbers. The remaining tests deal with free tables
 * alone: exclusive use against a second open table, creation by several threads at once, an
 * upgrade to a newer definition, and reading through SQL. Every test gets a new temporary folder
 * from the store fixture, so file names may repeat between tests.
 */
#include "core/error.h"
#include "dbf/table.h"
#include "store/dbf_table.h"
#include "store/dbf_vtab.h"
#include "store/ddl.h"
#include "store/fixture.h"
#include "store/sqlite_table.h"
#include "testschema/columns.h"
#include "testschema/tables.h"

#include <QDir>
#include <QFile>
#include <thread>

namespace zop::store::test {
namespace {

Decimal d(const char* s) {
    return Decimal::mustParse(s);
}

// The same rows in a SQLite table and in a free table: every question gets the same answer.
class BothStores : public StoreTest {
protected:
    void SetUp() override {
        c = station();
        createTable(*c, "sifranti", tables::arti);
        createFreeTable(path("arti.dbf"), tables::arti);
        // The order matters to the tests: index 0 is the SQLite table and index 1 the free table.
        stores.push_back(std::make_unique<SqliteTable>(*c, tables::arti));
        stores.push_back(std::make_unique<DbfTable>(path("arti.dbf"), &tables::arti));
        // Vijak stands at records 1 and 6 and vijak at 4, so a sort by name has a run of three
        // equal keys in which only the record number decides.
        const char* rows[][3] = {{"10", "Vijak", "A"}, {"11", "Matica", "A"}, {"12", "Čep", "B"},
                                 {"13", "vijak", "B"}, {"14", "Ščit", "A"},   {"15", "Vijak", "A"},
                                 {"16", "cev", "B"},   {"17", "Žebelj", "B"}};
        for (auto& t : stores) {
            for (auto& r : rows) {
                Row row = t->blank({2026, 1, 1});
                row.set(col::sif_ar, r[0]);
                row.set(col::naz_ar, r[1]);
                row.set(col::sif_gr, r[2]);
                row.set(col::sta_ar, d("10"));
                t->insert(row);
            }
            // Record 3 (Čep) goes from both stores. Later records keep their numbers, so the
            // expected strings jump from 2 to 4.
            ASSERT_TRUE(t->remove(3)); // a gap
        }
    }
    // Each row becomes code@record, for example 10@1. Two stores that return the right codes under
    // different record numbers therefore still count as different.
    static QStringList codes(const std::vector<Row>& rows) {
        QStringList out;
        for (const Row& r : rows)
            out << r[col::sif_ar] + '@' + QString::number(r.recno());
        return out;
    }
    // Declared before the stores because members are destroyed in reverse order: the SQLite table
    // works on this connection and has to go first.
    std::unique_ptr<Connection> c;
    std::vector<std::unique_ptr<Table>> stores;
};

TEST_F(BothStores, AnswerEveryQueryAlike) {
    std::vector<Select> queries(5);
    queries[0].order = "naz_ar";
    queries[1].order = "sif_gr+naz_ar";
    // The limit cuts exactly at the end of group A, whose four rows sort as records 2, 5, 1, 6.
    queries[1].limit = 4;
    queries[2]
        .where(col::naz_ar, Condition::Ge, QString("Matica"))
        .where(col::sif_gr, Condition::Ne, QString("B"));
    queries[2].order = "naz_ar";
    queries[3]
        .where(col::sif_ar, Condition::StartsWith, QString("1"))
        .where(col::naz_ar, Condition::Eq, QString("Vijak"));
    queries[4].order = "sif_gr+naz_ar";
    // Reverses a two-column order, so the groups and the names within them both have to come back
    // from the end.
    queries[4].backward = true;
    for (size_t q = 0; q < queries.size(); ++q) {
        QStringList sqlite = codes(stores[0]->select(queries[q])), dbf = codes(stores[1]->select(queries[q]));
        EXPECT_EQ(sqlite, dbf) << "query " << q;
        EXPECT_EQ(stores[0]->count(queries[q]), stores[1]->count(queries[q])) << "query " << q;
    }
    // Comparing the stores with each other would pass if both sorted wrongly, so one order is
    // spelled out. Case does not count: 10@1, 13@4 and 15@6 are equal names in record order.
    EXPECT_EQ(codes(stores[0]->select(queries[0])).join(' '),
              "16@7 11@2 14@5 10@1 13@4 15@6 17@8"); // Č after c, Š after s, Ž at the end
    EXPECT_FALSE(stores[1]->read(3));

    // Paging by key, from the middle of a run of equal names.
    for (auto& t : stores) {
        Select page;
        page.order = "naz_ar";
        page.limit = 2;
        // The page starts after a whole row, not after a name. Record 1 is the first of the three
        // equal names, so the next two are records 4 and 6; going on by name alone would skip them
        // and land on Žebelj.
        Row from = *t->read(1);
        page.after = &from;
        EXPECT_EQ(codes(t->select(page)).join(' '), "13@4 15@6") << t->name().toStdString();
    }
}

TEST_F(BothStores, MergeConflictsAndDifferencesAlike) {
    for (auto& t : stores) {
        // Both copies are read before either is written, as when two stations edit the same
        // record.
        Row mine = *t->read(2), theirs = *t->read(2);
        theirs.set(col::sta_ar, d("4"));
        theirs.set(col::cena, d("2.50"));
        ASSERT_TRUE(t->update(theirs, Update::Merge));
        mine.set(col::sta_ar, d("13"));
        ASSERT_TRUE(t->update(mine, Update::Merge)) << t->name().toStdString();
        // A merge applies this column as a difference. Both copies began at 10, theirs stored 4,
        // and mine went to 13, which is +3, so the table holds 4 + 3 = 7 and the row passed in is
        // brought up to that value.
        EXPECT_EQ(mine[col::sta_ar], d("7"));
        mine.set(col::cena, d("3"));
        mine.set(col::naz_ar, "Matica M8");
        // Kept as a copy so that the refused update works on a row that has a changed price of 3
        // and a changed name, while the table moves on to 2.75 underneath it.
        Row stale = mine;
        theirs = *t->read(2);
        theirs.set(col::cena, d("2.75"));
        ASSERT_TRUE(t->update(theirs));
        UpdateResult r = t->update(stale, Update::Merge);
        EXPECT_EQ(r.status, UpdateResult::Conflict);
        // Only the price was changed on both sides, so it alone is named. The name was changed on
        // one side and is no conflict.
        EXPECT_EQ(r.columns, QStringList{"cena"});
        Row now = *t->read(2);
        // A conflict refuses the row as a whole: the new name is not written either, although
        // nothing stood against it.
        EXPECT_EQ(now[col::naz_ar], "Matica");
        EXPECT_EQ(now[col::cena], d("2.75"));
        EXPECT_EQ(now[col::sta_ar], d("7"));
    }
}

TEST_F(StoreTest, AFreeTableIsExclusiveOnlyWhenNoOneElseHasItOpen) {
    createFreeTable(path("nalepke.dbf"), tables::prevarti);
    // Opening a table already holds it Shared. Two objects on one file count as two users even
    // within one process, which lets the test do without a second one.
    DbfTable mine(path("nalepke.dbf")), other(path("nalepke.dbf"));
    EXPECT_FALSE(mine.tryUse(Use::Exclusive));
    EXPECT_EQ(mine.held(), Use::Shared); // still open as before
    try {
        useExclusively({&mine});
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), ErrorCode::InUse);
        // The error carries the table's name taken from the file, as this table was opened without
        // a definition.
        EXPECT_EQ(e.table(), "nalepke");
    }
    other.release();
    EXPECT_TRUE(mine.tryUse(Use::Exclusive));
    EXPECT_FALSE(other.tryUse(Use::Shared));
}

// Stations that find a transfer file missing at the same moment each make it and append at once:
// none replaces the file another made and wrote to, so every row is there.
TEST_F(StoreTest, AFreeTableMadeWhereItIsMissingNeverReplacesOneMadeMeanwhile) {
    const QString file = path("prenos.dbf");
    const int stations = 8;
    for (int round = 0; round < 10; ++round) {
        // Each round starts with the file missing, so the threads race to create it again.
        QFile::remove(file);
        std::vector<std::thread> runs;
        for (int i = 0; i < stations; ++i)
            runs.emplace_back([&file] {
                // All eight threads expect true, so the result also covers a thread that found the
                // file already made by another. A failed assertion here ends only this thread's
                // function.
                ASSERT_TRUE(createMissingFreeTable(file, tables::prevarti));
                DbfTable t(file, &tables::prevarti);
                // If each thread kept its Shared hold from opening while it waited for Exclusive,
                // they would all wait for one another.
                t.release(); // waits holding nothing, as a station that opens it to append
                t.use(Use::Exclusive);
                Row r = t.blank({2026, 1, 1});
                t.insert(r);
            });
        for (std::thread& t : runs)
            t.join();
        EXPECT_EQ(DbfTable(file, &tables::prevarti).records(), stations) << "round " << round;
    }
    // Hidden files are listed too, so a leftover under a dotted name containing prenos would be
    // counted.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter("prenos").size(), 1)
        << "nothing made aside is left";
}

TEST_F(StoreTest, AnUpgradeOfAFreeTableAddsColumnsWithTheirDefaultsAndKeepsRows) {
    createFreeTable(path("vrste.dbf"), tables::prevarti);
    {
        DbfTable t(path("vrste.dbf"), &tables::prevarti);
        Row r = t.blank({2026, 1, 1});
        r.set(col::sif_ar, "ABC");
        r.set(col::kolicina, d("2.5"));
        t.insert(r);
    }
    // Compared with the table just made, this definition has a code of width 20, a logical column
    // that defaults to true and a memo.
    const ColumnDef columns[] = {
        {"sif_dok", Kind::Numeric, 10, 0, "", false, false},
        {"sif_ar", Kind::Char, 20, 0, "", false, false},
        {"kolicina", Kind::Numeric, 19, 4, "", false, false},
        {"velja", Kind::Logical, 1, 0, "true", true, false},
        {"opis", Kind::Memo, 10, 0, "", true, false},
    };
    const TableDef newer{"vrste", Home::Free, "vrste.dbf", columns, {}, false, ""};
    EXPECT_TRUE(upgradeFreeTable(path("vrste.dbf"), newer));
    // The second call finds nothing left to change and says so with false, so the upgrade can be
    // run repeatedly.
    EXPECT_FALSE(upgradeFreeTable(path("vrste.dbf"), newer));
    DbfTable t(path("vrste.dbf"), &newer);
    Row r = *t.read(1);
    EXPECT_EQ(r[col::sif_ar], "ABC");
    EXPECT_EQ(r[col::kolicina], d("2.5"));
    EXPECT_TRUE(r[col::velja]);
    const Column& wide = t.layout()->column(t.layout()->indexOf(col::sif_ar));
    EXPECT_EQ(wide.width, 20);
    // The text is 15 × 50 = 750 characters, far beyond the column's 10, and ends in a blank that
    // has to come back as well.
    r.set(col::opis, QString("dolgo besedilo ").repeated(50));
    ASSERT_TRUE(t.update(r));
    EXPECT_EQ((*t.read(1))[col::opis], QString("dolgo besedilo ").repeated(50));
}

TEST_F(StoreTest, SqlReadsAFreeTableWithTheStoredFormsOfSqlite) {
    QList<dbf::FieldSpec> fields = {{"sif_ar", 'C', 13, 0},
                                    {"cena", 'N', 19, 2},
                                    {"datum", 'D', 8, 0},
                                    {"velja", 'L', 1, 0},
                                    {"opis", 'M', 10, 0}};
    {
        dbf::Table t = dbf::Table::create(path("TEMP.DBF"), fields);
        for (int i = 1; i <= 3; ++i) {
            dbf::Record r = t.blank();
            r.set(u"sif_ar", QString("Š%1").arg(i));
            // Prices are -12.35, -24.70 and -37.05. With two decimals SQL shows them as whole
            // hundredths, so record 2 reads -2470.
            r.set(u"cena", Decimal::mustParse("-12.35") * Decimal(i));
            r.set(u"datum", i == 2 ? QDate() : QDate(2026, 2, i));
            r.set(u"velja", i != 1);
            r.set(u"opis", QString("opis %1").arg(i));
            t.append(r);
        }
        t.setDeleted(3, true);
    }
    auto c = station();
    attachFreeTable(*c, "temp", path("TEMP.DBF"));
    c->exec("CREATE TEMP VIEW premiki AS SELECT sif_ar, cena FROM temp WHERE velja = 0");
    // The rowid is the record number, an empty date reads as empty text, a logical as 0 or 1, and
    // the deleted record 3 is left out.
    EXPECT_EQ(one(*c, "SELECT group_concat(rowid || ':' || sif_ar || ':' || cena || ':' || datum || ':' || "
                      "velja || ':' || "
                      "opis, ' ') FROM temp"),
              "1:Š1:-1235:2026-02-01:0:opis 1 2:Š2:-2470::1:opis 2");
    EXPECT_EQ(one(*c, "SELECT sif_ar FROM temp WHERE rowid = 2"), "Š2");
    EXPECT_EQ(one(*c, "SELECT sif_ar || cena FROM premiki"), "Š1-1235");
    EXPECT_EQ(one(*c, "SELECT group_concat(type, ' ') FROM pragma_table_info('temp')"),
              "CHAR(13) SCALED_INT(19,2) DATE BOOLEAN TEXT");
    // Only a connection's own temporary tables read files: a stored schema cannot.
    QByteArray stored = ("CREATE VIRTUAL TABLE main.tuja USING dbf('" + path("TEMP.DBF") + "')").toUtf8();
    // The statement is passed as a pointer and a length, so the byte array has to outlive the
    // call.
    EXPECT_THROW(c->exec({stored.constData(), size_t(stored.size())}), Error);
}

} // namespace
} // namespace zop::store::test
