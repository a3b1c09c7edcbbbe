/*
 * Tests SqliteTable against an article table that two connections share: reading in key order and
 * in pages, filters, and updates that meet another station's change. The fixture loads seven rows
 * through one connection. The update tests then read the same row through both, change it through
 * the second and update the now outdated copy through the first. Most results are checked again in
 * plain SQL, where decimals appear as scaled integers.
 */
#include "core/error.h"
#include "store/ddl.h"
#include "store/fixture.h"
#include "store/sqlite_table.h"
#include "testschema/columns.h"
#include "testschema/tables.h"

namespace zop::store::test {
namespace {

Decimal d(const char* s) {
    return Decimal::mustParse(s);
}

class TableTest : public StoreTest {
protected:
    void SetUp() override {
        a = station();
        createTable(*a, "sifranti", tables::arti);
        b = station();
        ta = std::make_unique<SqliteTable>(*a, tables::arti);
        tb = std::make_unique<SqliteTable>(*b, tables::arti);
        // Inserted in this order into an empty table, the rows get record numbers 1 to 7 for codes
        // 10 to 16, and the tests read them by these numbers. Names repeat to create ties, and
        // some begin with Č or Š to test the sorting.
        const char* rows[][3] = {{"10", "Vijak", "A"}, {"11", "Matica", "A"}, {"12", "Čep", "B"},
                                 {"13", "Vijak", "B"}, {"14", "Ščit", "A"},   {"15", "Vijak", "A"},
                                 {"16", "cev", "B"}};
        for (auto& r : rows) {
            Row row = ta->blank({2026, 1, 1});
            row.set(col::sif_ar, r[0]);
            row.set(col::naz_ar, r[1]);
            row.set(col::sif_gr, r[2]);
            row.set(col::sta_ar, d("10"));
            ta->insert(row);
        }
    }
    static QStringList codes(const std::vector<Row>& rows) {
        QStringList out;
        for (const Row& r : rows)
            out << r[col::sif_ar];
        return out;
    }
    // Declared before the tables built on them, so the tables are destroyed first.
    std::unique_ptr<Connection> a, b;
    std::unique_ptr<SqliteTable> ta, tb;
};

TEST_F(TableTest, SelectFiltersOrdersAndPagesByKey) {
    Select all;
    all.order = "sif_gr+naz_ar";
    // Group A comes first, with the two rows named Vijak in the order of their record numbers, 10
    // before 15. In group B, cev sorts before Čep although it begins with a small letter.
    const QStringList ordered = {"11", "14", "10", "15", "16", "12", "13"};
    EXPECT_EQ(codes(ta->select(all)), ordered);

    // A grid reads three rows at a time, on from the last one shown; equal names keep their order.
    for (bool backward : {false, true}) {
        QStringList paged;
        Select page = all;
        page.limit = 3;
        page.backward = backward;
        // Lives outside the loop because page.after points into it, while the rows of each page
        // are gone after their round.
        std::optional<Row> last;
        if (backward) last = ta->read(4); // the last in this order: code 13
        // The row given as after is not returned itself, so the starting row is added by hand; six
        // more follow in two pages.
        if (backward) paged << (*last)[col::sif_ar];
        for (;;) {
            page.after = last ? &*last : nullptr;
            auto rows = ta->select(page);
            // Seven rows read forward come as 3, 3 and 1; an empty page ends the loop.
            if (rows.empty()) break;
            paged += codes(rows);
            last = rows.back();
        }
        QStringList want = ordered;
        if (backward) std::reverse(want.begin(), want.end());
        EXPECT_EQ(paged, want) << backward;
    }

    Select some;
    // In group A the name Matica sorts before N and drops out, which leaves Ščit and the two rows
    // named Vijak.
    some.where(col::sif_gr, Condition::Eq, QString("A")).where(col::naz_ar, Condition::Ge, QString("N"));
    some.order = "naz_ar";
    EXPECT_EQ(codes(ta->select(some)), QStringList({"14", "10", "15"}));
    EXPECT_EQ(ta->count(some), 3);
    // Applied on top of the conditions above and respected by count, which falls from 3 to 2.
    some.predicate = [](const Row& r) { return r[col::sif_ar] != "14"; };
    EXPECT_EQ(ta->count(some), 2);

    // One column read whole comes in the same order, with room for the whole file while it runs.
    a->exec("PRAGMA sifranti.cache_size=1");
    QStringList names, cacheWhileRead;
    ta->eachValue(all, ta->layout()->indexOf(col::naz_ar), [&](const Value& v) {
        names << std::get<QString>(v).trimmed();
        cacheWhileRead << one(*a, "PRAGMA sifranti.cache_size");
    });
    EXPECT_EQ(names, QStringList({"Matica", "Ščit", "Vijak", "Vijak", "cev", "Čep", "Vijak"}));
    // The cache was set to one page beforehand. During the read it must equal the file's page
    // count, and afterwards it must be back at 1.
    EXPECT_EQ(cacheWhileRead.first(), one(*a, "PRAGMA sifranti.page_count"));
    EXPECT_EQ(one(*a, "PRAGMA sifranti.cache_size"), "1");

    Select prefix;
    prefix.where(col::sif_ar, Condition::StartsWith, QString("1"));
    // The ?1 means the first entry of sqlValues, even with another condition beside it. All seven
    // codes begin with 1 and all prices are still 0.
    prefix.sql = "cena = ?1";
    prefix.sqlValues = {std::int64_t(0)};
    EXPECT_EQ(ta->count(prefix), 7);
}

TEST_F(TableTest, AMergeThatMeetsAnotherWritersChangeWritesNothing) {
    // Both copies are read before either is written, so mine still holds the old price when it is
    // merged.
    Row mine = *ta->read(1), theirs = *tb->read(1);
    theirs.set(col::cena, d("5.00"));
    ASSERT_TRUE(tb->update(theirs));

    mine.set(col::naz_ar, "Vijak M6");
    mine.set(col::cena, d("6.00"));
    mine.set(col::sta_ar, d("15"));
    UpdateResult r = ta->update(mine, Update::Merge);
    EXPECT_EQ(r.status, UpdateResult::Conflict);
    // Only the price was changed on both sides. Name and stock alone could have been merged, but
    // one conflict holds back the whole row.
    EXPECT_EQ(r.columns, QStringList{"cena"});
    EXPECT_EQ(one(*a, "SELECT naz_ar || ' ' || cena || ' ' || sta_ar FROM sifranti.arti WHERE rowid = 1"),
              "Vijak 500 10000");
    EXPECT_TRUE(mine.changed(ta->layout()->indexOf(col::naz_ar))); // what was typed is still there
}

TEST_F(TableTest, AMergeWritesStockAsADifferenceToWhatIsStoredNow) {
    Row mine = *ta->read(2), theirs = *tb->read(2);
    theirs.set(col::sta_ar, d("4")); // another station issued 6 of the 10
    ASSERT_TRUE(tb->update(theirs, Update::Merge));
    mine.set(col::sta_ar, d("13.5")); // this one received 3.5
    mine.set(col::naz_ar, "Matica M6");
    ASSERT_TRUE(ta->update(mine, Update::Merge));
    // The stored 4 plus the difference of 13.5 - 10 gives 7.5. The row itself takes over this
    // result and no longer counts as changed.
    EXPECT_EQ(mine[col::sta_ar], d("7.5"));
    EXPECT_FALSE(mine.anyChanged());
    EXPECT_EQ(one(*b, "SELECT sta_ar || ' ' || naz_ar FROM sifranti.arti WHERE rowid = 2"), "7500 Matica M6");

    // A sum too wide for the column fails the write as a whole.
    a->exec("UPDATE sifranti.arti SET sta_ar = 999999999999999000 WHERE rowid = 3");
    Row full = *ta->read(3), other = *tb->read(3);
    other.set(col::sta_ar, other[col::sta_ar] + d("0.5"));
    ASSERT_TRUE(tb->update(other, Update::Merge));
    // Alone this gives 999999999999999.999, which still fits. Added to the 0.5 already stored by
    // the other station it gives 1000000000000000.499, one digit too many, so the failure shows
    // only against the current value.
    full.set(col::sta_ar, full[col::sta_ar] + d("0.999"));
    full.set(col::naz_ar, "Preveč");
    EXPECT_THROW(ta->update(full, Update::Merge), Error);
    // The name was changed in the same update and must not be written either.
    EXPECT_EQ(one(*a, "SELECT sta_ar || ' ' || naz_ar FROM sifranti.arti WHERE rowid = 3"),
              "999999999999999500 Čep");
}

TEST_F(TableTest, ARemovedRowIsReportedMissingAndLeavesAGap) {
    // Read before the removal, so the updates below work with a copy of a row that no longer
    // exists.
    Row r = *ta->read(4);
    EXPECT_TRUE(tb->remove(4));
    EXPECT_FALSE(tb->remove(4));
    r.set(col::cena, d("1"));
    EXPECT_EQ(ta->update(r, Update::Merge).status, UpdateResult::Missing);
    EXPECT_EQ(ta->update(r).status, UpdateResult::Missing);
    EXPECT_FALSE(ta->read(4));
    Row added = ta->blank({2026, 1, 1});
    ta->insert(added);
    // The new row comes after the last one, 7, and does not take over the freed number 4. The
    // count is again seven: one removed, one added.
    EXPECT_EQ(added.recno(), 8);
    EXPECT_EQ(ta->count(), 7);
}

} // namespace
} // namespace zop::store::test
