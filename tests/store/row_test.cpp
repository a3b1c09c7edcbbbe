/*
 * Checks the values a row accepts and the forms they take in SQLite. The fixture makes one table
 * with columns of every kind used here and a fixed date for new rows. Values are set on a blank
 * row, inserted, and read back through the table or with plain SQL. Setting a value rounds it to
 * the column's decimals and refuses it if it is then too wide, so a bad value is caught before
 * anything is written.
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

class RowTest : public StoreTest {
protected:
    void SetUp() override {
        c = station();
        createTable(*c, "main", tables::vrste);
        t = std::make_unique<SqliteTable>(*c, tables::vrste);
    }
    std::unique_ptr<Connection> c;
    std::unique_ptr<SqliteTable> t;
    // Fixed, so that the creation date filled into a blank row can be compared exactly.
    QDate today{2026, 3, 14};
};

TEST_F(RowTest, EveryKindRoundTripsAtItsWidestValues) {
    struct Case {
        QString sif, naziv, opis;
        Decimal znesek, delez, kol, stevilo;
        QDate datum;
        bool velja;
    } cases[] = {
        {"A",
         "ČŠŽčšž",
         "vrstica 1\nvrstica 2 \"in\" 'narekovaji'  ",
         d("9999999999999999.99"),
         d("99.99"),
         d("999999999999999.999"),
         d("9999999999"),
         {9999, 12, 31},
         false},
        {"B", "", "", d("-999999999999999.99"), d("-9.99"), d("-0.001"), d("-999999999"), {1, 1, 1}, true},
        {"C", "a  b", QString(70000, 'm'), d("0"), d("0.01"), d("0"), d("0"), {}, false},
    };
    for (const Case& k : cases) {
        Row r = t->blank(today);
        r.set(col::sif, k.sif);
        r.set(col::naziv, k.naziv);
        r.set(col::opis, k.opis);
        r.set(col::znesek, k.znesek);
        r.set(col::delez, k.delez);
        r.set(col::kol, k.kol);
        r.set(col::stevilo, k.stevilo);
        r.set(col::datum, k.datum);
        r.set(col::velja, k.velja);
        t->insert(r);
        auto back = t->read(r.recno());
        ASSERT_TRUE(back) << k.sif.toStdString();
        EXPECT_EQ((*back)[col::naziv], k.naziv);
        // Long text keeps its trailing blanks and line breaks, as well as a length of 70000.
        EXPECT_EQ((*back)[col::opis], k.opis);
        EXPECT_EQ((*back)[col::znesek], k.znesek);
        EXPECT_EQ((*back)[col::delez], k.delez);
        EXPECT_EQ((*back)[col::kol], k.kol);
        EXPECT_EQ((*back)[col::stevilo], k.stevilo);
        EXPECT_EQ((*back)[col::datum], k.datum);
        EXPECT_EQ((*back)[col::velja], k.velja);
        // Never set here: the blank row took it from the date it was given.
        EXPECT_EQ((*back)[col::nastal], today);
    }
}

TEST_F(RowTest, AValueTooWideIsRefusedNamingItsColumn) {
    Row r = t->blank(today);
    struct Case {
        // The calls are kept as functions so that each one throws inside the loop, where the
        // column it names can be checked.
        std::function<void()> set;
        const char* column;
    } cases[] = {
        {[&] { r.set(col::naziv, "ČŠŽčšžX"); }, "naziv"},
        {[&] { r.set(col::znesek, d("10000000000000000")); }, "znesek"},
        {[&] { r.set(col::znesek, d("-1000000000000000")); }, "znesek"},
        {[&] { r.set(col::delez, d("99.995")); }, "delez"}, // 100.00 once rounded
        {[&] { r.set(col::delez, d("-10")); }, "delez"},
        {[&] { r.set(col::stevilo, d("10000000000")); }, "stevilo"},
        {[&] { r.set(col::kol, d("9999999999999999")); }, "kol"},
    };
    for (const Case& k : cases) {
        try {
            k.set();
            ADD_FAILURE() << k.column << " took a value too wide";
        } catch (const Error& e) {
            EXPECT_EQ(e.code(), ErrorCode::Value);
            EXPECT_TRUE(e.message().contains(k.column)) << e.message().toStdString();
        }
    }
    // All seven refusals hit the same row, so a single value that got in despite its error would
    // show here.
    EXPECT_FALSE(r.anyChanged()); // nothing was cut into the row
}

TEST_F(RowTest, SetRoundsHalfAwayFromZeroToTheColumn) {
    Row r = t->blank(today);
    // The value lies exactly halfway. It goes to 2.35, and the negative one to -2.35, not up
    // towards zero.
    r.set(col::znesek, d("2.345"));
    r.set(col::delez, d("-2.345"));
    r.set(col::kol, Decimal(10) / Decimal(3));
    EXPECT_EQ(r[col::znesek], d("2.35"));
    EXPECT_EQ(r[col::delez], d("-2.35"));
    EXPECT_EQ(r[col::kol].toString(), "3.333");
}

TEST_F(RowTest, ValuesAreStoredInTheirPlainForms) {
    Row r = t->blank(today);
    r.set(col::sif, "1");
    // The trailing blanks of a fixed-width text are dropped: AB is what gets stored.
    r.set(col::naziv, "AB   ");
    // Kept as an integer count of hundredths, -1250.
    r.set(col::znesek, d("-12.5"));
    t->insert(r);
    c->exec("INSERT INTO vrste DEFAULT VALUES"); // as an outside program adds a row
    EXPECT_EQ(one(*c,
                  "SELECT naziv || '|' || znesek || '|' || typeof(znesek) || '|' || datum || '|' || velja "
                  "FROM vrste WHERE rowid = 1"),
              "AB|-1250|integer||1");
    // Here the defaults in the schema do the work alone: today's local date, true and empty text,
    // without the program's blank row.
    EXPECT_EQ(
        one(*c,
            "SELECT nastal = date('now','localtime') AND velja = 1 AND opis = '' FROM vrste WHERE rowid = 2"),
        "1");
    EXPECT_EQ(
        one(*c, "SELECT group_concat(type, ' ') FROM pragma_table_info('vrste')"),
        "CHAR(4) CHAR(6) TEXT SCALED_INT(19,2) SCALED_INT(5,2) SCALED_INT(19,3) SCALED_INT(10,0) DATE DATE "
        "BOOLEAN");
    // Every column is NOT NULL and has a default, which is what lets the insert without values
    // above succeed.
    EXPECT_EQ(
        one(*c,
            "SELECT count(*) FROM pragma_table_info('vrste') WHERE \"notnull\" = 0 OR dflt_value IS NULL"),
        "0");
}

TEST_F(RowTest, AKeyTheTableLacksIsAnErrorNamingTableAndColumn) {
    Row r = t->blank(today);
    try {
        (void)r[col::sif_ar];
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), ErrorCode::Schema);
        EXPECT_TRUE(e.message().contains("vrste") && e.message().contains("sif_ar"))
            << e.message().toStdString();
    }
}

// A required field, a locking flag and a work table's copied value all go by one test of "empty":
// every kind's empty value, and text of blanks only (a code typed as spaces), hold nothing.
TEST_F(RowTest, EmptyIsEveryKindsEmptyValueAndBlankText) {
    // A number is empty only when it is exactly zero, however small it may be, and a logical is
    // empty when false. Blank text includes tabs, but one letter after a blank is enough to count
    // as content.
    const struct {
        Value v;
        bool empty;
    } cases[] = {{QString(), true},
                 {QStringLiteral("   "), true},
                 {QStringLiteral(" \t"), true},
                 {QStringLiteral(" a"), false},
                 {Decimal(), true},
                 {d("0.000001"), false},
                 {d("-1"), false},
                 {QDate(), true},
                 {QDate(2026, 1, 1), false},
                 {false, true},
                 {true, false}};
    for (const auto& k : cases)
        EXPECT_EQ(isEmpty(k.v), k.empty) << k.v.index();
}

} // namespace
} // namespace zop::store::test
