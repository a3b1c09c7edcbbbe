/*
 * Checks the table code from three sides: rows it writes are read back by itself and by python,
 * files written by python are read here, and one file gets its records as raw bytes. The round
 * trip runs one set of columns and rows through every Layout, with fill and expectRow as the two
 * halves of the comparison. The later tests make small tables of their own for widths and
 * rounding, shared access, memo blocks, pack and zap. Record numbers start at 1, so record n is
 * compared with element n - 1.
 */
#include "core/error.h"
#include "support.h"

#include <QFile>
#include <QJsonArray>

using namespace zop;
using namespace zop::dbf;
using namespace zop::dbf::test;

namespace {

// One parameter of the round trip. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct Layout {
    Variant variant;
    CodePage cp;
    const char* name;
};
void PrintTo(const Layout& l, std::ostream* os) {
    *os << l.name;
}

// The widths are chosen together with the rows below: 99999999.999 fills the 12 places of kol,
// 99999 and -9999 fill the 5 of sif, and kratko has room for a single character.
const QList<FieldSpec> columns = {
    {QStringLiteral("naz"), 'C', 12},     {QStringLiteral("kol"), 'N', 12, 3},
    {QStringLiteral("cena"), 'N', 19, 2}, {QStringLiteral("sif"), 'N', 5},
    {QStringLiteral("dat"), 'D'},         {QStringLiteral("ok"), 'L'},
    {QStringLiteral("opombe"), 'M'},      {QStringLiteral("kratko"), 'C', 1},
};

// Each row sets every column; what is read back must equal what was set.
struct Row {
    QString naz;
    const char* kol;
    const char* cena;
    const char* sif;
    QDate dat;
    bool ok;
    QString opombe;
    QString kratko;
};
// The second row is the empty one: null strings, zeros, a null date and false must come back as
// such. The others go to the edges: a leading space that must survive, a text of exactly 12
// characters, the years 1 and 9999, and memos of 1000 and 1200 characters, the last ending in a
// space.
const Row rows[] = {
    {QStringLiteral("ČčŠšŽžĆćĐđ"), "1234.567", "-9999999999999.99", "99999", QDate(2024, 2, 29), true,
     QStringLiteral("Čaša\r\nžlica, ŠKAF"), QStringLiteral("Ž")},
    {QString(), "0", "0", "0", QDate(), false, QString(), QString()},
    {QStringLiteral("  vodilni"), "-0.001", "0.01", "-9999", QDate(1, 1, 1), true,
     QString(1000, QLatin1Char('x')), QStringLiteral("a")},
    {QStringLiteral("dvanajst zn."), "99999999.999", "1", "1", QDate(9999, 12, 31), false,
     QStringLiteral("ščž ").repeated(300), QString()},
};

void fill(Record& r, const Row& row) {
    r.set(u"naz", row.naz);
    r.set(u"kol", Decimal::mustParse(row.kol));
    r.set(u"cena", Decimal::mustParse(row.cena));
    r.set(u"sif", Decimal::mustParse(row.sif));
    r.set(u"dat", row.dat);
    r.set(u"ok", row.ok);
    r.set(u"opombe", row.opombe);
    r.set(u"kratko", row.kratko);
}

// Reads through the typed getters by column name; numbers are compared as Decimal values, not as
// text.
void expectRow(const Record& r, const Row& row) {
    EXPECT_EQ(r.text(u"naz"), row.naz);
    EXPECT_EQ(r.number(u"kol"), Decimal::mustParse(row.kol));
    EXPECT_EQ(r.number(u"cena"), Decimal::mustParse(row.cena));
    EXPECT_EQ(r.number(u"sif"), Decimal::mustParse(row.sif));
    EXPECT_EQ(r.date(u"dat"), row.dat);
    EXPECT_EQ(r.logical(u"ok"), row.ok);
    EXPECT_EQ(r.text(u"opombe"), row.opombe);
    EXPECT_EQ(r.text(u"kratko"), row.kratko);
}

class RoundTrip : public TempDir, public ::testing::WithParamInterface<Layout> {};

TEST_P(RoundTrip, EveryTypeReadsBackHereAndInDbfread) {
    const QString path = file(QStringLiteral("ARTI.DBF"));
    {
        // The inner block closes the table before it is opened again and before python reads it.
        Table t = Table::create(path, columns, GetParam().variant, GetParam().cp);
        for (const Row& row : rows) {
            Record r = t.blank();
            fill(r, row);
            t.append(r);
        }
        t.setDeleted(2, true);
    }
    Table t = Table::open(path);
    EXPECT_EQ(t.codePage(), GetParam().cp);
    const bool fox = GetParam().variant == Variant::FoxPro;
    // The columns include a memo, and the version byte says so: 0xF5 is FoxPro with a memo file,
    // 0x83 is dBase III with one. The memo file's extension follows the variant too.
    EXPECT_EQ(t.format().version, fox ? 0xF5 : 0x83);
    EXPECT_TRUE(QFile::exists(file(fox ? QStringLiteral("ARTI.FPT") : QStringLiteral("ARTI.DBT"))));
    // ASSERT, because the loop uses the record count to index rows.
    ASSERT_EQ(t.recordCount(), std::size(rows));
    for (std::uint32_t n = 1; n <= t.recordCount(); ++n) {
        const Record r = t.read(n);
        EXPECT_EQ(r.isDeleted(), n == 2);
        expectRow(r, rows[n - 1]);
    }

    const QJsonObject py = runPython({QStringLiteral("dump"), path});
    EXPECT_EQ(py[QStringLiteral("encoding")].toString(),
              GetParam().cp == CodePage::Cp852 ? "cp852" : "cp1250");
    const QJsonArray live = py[QStringLiteral("rows")].toArray();
    const QJsonArray deleted = py[QStringLiteral("deleted")].toArray();
    ASSERT_EQ(live.size(), 3);
    ASSERT_EQ(deleted.size(), 1);
    // Python lists live and deleted rows apart, so i moves on only for live ones: records 1, 3 and
    // 4 meet live[0], live[1] and live[2], and record 2 meets deleted[0].
    for (std::uint32_t n = 1, i = 0; n <= t.recordCount(); ++n) {
        const Record r = t.read(n);
        const QJsonArray theirs = (n == 2 ? deleted[0] : live[i++]).toArray();
        for (int c = 0; c < r.size(); ++c) {
            if (theirs[c].isNull() && r.field(c).type == 'M') { // it reads an empty memo as none
                EXPECT_EQ(r.text(r.field(c).name), QString());
                continue;
            }
            QJsonValue mine = asJson(r.value(c), r.field(c).decimals);
            // A logical is compared as logical() gives it, so python must report a plain true or
            // false, not null.
            if (r.field(c).type == 'L') mine = r.logical(r.field(c).name);
            EXPECT_EQ(theirs[c], mine) << "row " << n << " column " << r.field(c).name.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, RoundTrip,
                         ::testing::Values(Layout{Variant::FoxPro, CodePage::Cp1250, "FoxPro_1250"},
                                           Layout{Variant::FoxPro, CodePage::Cp852, "FoxPro_852"},
                                           Layout{Variant::DBase3, CodePage::Cp1250, "dBase3_1250"},
                                           Layout{Variant::DBase3, CodePage::Cp852, "dBase3_852"}),
                         [](const auto& info) { return std::string(info.param.name); });

class WrittenByPython : public TempDir, public ::testing::WithParamInterface<const char*> {};

// The other direction: the script makes the file and returns the field names and rows it put
// there. Its second row is expected to be deleted in every kind of file.
TEST_P(WrittenByPython, ReadsBackEqual) {
    const QString path = file(QStringLiteral("prev1234.dbf"));
    const QJsonObject py = runPython({QStringLiteral("make"), path, QString::fromLatin1(GetParam())});
    const QJsonArray names = py[QStringLiteral("fields")].toArray();
    const QJsonArray expected = py[QStringLiteral("rows")].toArray();
    Table t = Table::open(path, {.readOnly = true});
    // Both counts are asserted first, since the loops below index by them.
    ASSERT_EQ(t.fields().size(), names.size());
    ASSERT_EQ(t.recordCount(), std::uint32_t(expected.size()));
    for (std::uint32_t n = 1; n <= t.recordCount(); ++n) {
        const Record r = t.read(n);
        EXPECT_EQ(r.isDeleted(), n == 2);
        const QJsonArray want = expected[int(n - 1)].toArray();
        for (int c = 0; c < names.size(); ++c) {
            const QString name = names[c].toString();
            ASSERT_EQ(t.fields()[c].name, name);
            const Value v = r.value(c);
            // Numbers are compared by value, so python's text need not carry the column's
            // decimals. That leaves no Decimal for asJson below, and the 0 decimals passed to it
            // have no effect.
            if (const Decimal* d = std::get_if<Decimal>(&v))
                EXPECT_EQ(*d, Decimal::mustParse(want[c].toString().toStdString())) << name.toStdString();
            else
                EXPECT_EQ(asJson(v, 0), want[c]) << "row " << n << " column " << name.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, WrittenByPython, ::testing::Values("db3", "fp", "vfp"));

class Values : public TempDir {};

TEST_F(Values, TooWideIsAnErrorNamingTheColumnAndNumbersRoundHalfAwayFromZero) {
    Table t = Table::create(file(QStringLiteral("t.dbf")),
                            {{QStringLiteral("cena"), 'N', 6, 2}, {QStringLiteral("naz"), 'C', 3}});
    Record r = t.blank();
    struct Case {
        const char* in;
        const char* stored; // nullptr: does not fit
    } cases[] = {{"1.005", "1.01"},    {"-1.005", "-1.01"},  {"1.004", "1.00"},    {"999.994", "999.99"},
                 {"999.995", nullptr}, {"-99.995", nullptr}, {"-99.99", "-99.99"}, {"1000", nullptr}};
    for (const Case& c : cases) {
        if (!c.stored) {
            // ADD_FAILURE is reached only when set did not throw. The error must carry the code,
            // the column's name and the table's path.
            try {
                r.set(u"cena", Decimal::mustParse(c.in));
                ADD_FAILURE() << c.in << " was stored";
            } catch (const Error& e) {
                EXPECT_EQ(e.code(), ErrorCode::Value);
                EXPECT_TRUE(e.message().contains(QStringLiteral("cena"))) << e.message().toStdString();
                EXPECT_EQ(e.table(), t.path());
            }
            continue;
        }
        // The same record is appended again for each case that fits; the test relies on append
        // giving it the number of the new row, which is then read back.
        r.set(u"cena", Decimal::mustParse(c.in));
        t.append(r);
        EXPECT_EQ(t.read(r.number()).number(u"cena"), Decimal::mustParse(c.stored)) << c.in;
    }
    EXPECT_THROW(r.set(u"naz", QStringLiteral("štiri")), Error);
    EXPECT_NO_THROW(r.set(u"naz", QStringLiteral("ščž"))); // widths count characters, not bytes
    Table t852 = Table::create(file(QStringLiteral("b.dbf")), {{QStringLiteral("naz"), 'C', 3}},
                               Variant::DBase3, CodePage::Cp852);
    Record b = t852.blank();
    // These three characters fit the width; the error comes from the euro sign, which code page
    // 852 does not have.
    EXPECT_THROW(b.set(u"naz", QStringLiteral("5 €")), Error);
}

// Creates an empty table, closes it and then writes the records into the file by hand, so that
// spellings other programs use reach the reader unchanged.
TEST_F(Values, ForeignSpellingsOfLogicalsDatesAndNumbers) {
    const QString path = file(QStringLiteral("f.dbf"));
    {
        Table::create(
            path,
            {{QStringLiteral("ok"), 'L'}, {QStringLiteral("dat"), 'D'}, {QStringLiteral("n"), 'N', 8, 2}});
    }
    // Each string must be exactly 17 bytes, 1 for the logical, 8 for the date and 8 for the
    // number, or every later record would shift. A question mark or a blank reads as false, a date
    // of zeros or blanks as null, a blank number as 0, and a comma works as the decimal point.
    struct Case {
        const char* bytes; // the record after its deletion mark
        bool ok;
        QDate dat;
        const char* n;
    } cases[] = {{"T20240101    1.50", true, QDate(2024, 1, 1), "1.5"},
                 {"t00000000        ", true, {}, "0"},
                 {"Y           -2.00", true, {}, "-2"},
                 {"y        1,25    ", true, {}, "1.25"},
                 {"?           12   ", false, {}, "12"},
                 {"N                ", false, {}, "0"},
                 {"                 ", false, {}, "0"}};
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray head = f.read(32);
    // Bytes 8 and 9 of the header give its length, low byte first: 0x81 0x00 is 129. The records
    // start right there.
    const int headerLength = uchar(head[8]) | uchar(head[9]) << 8;
    f.seek(headerLength);
    // The leading space marks the record as not deleted.
    for (const Case& c : cases)
        f.write(QByteArray(" ") + c.bytes);
    // 0x1A is the end-of-file mark that follows the last record.
    f.write("\x1A");
    // The record count sits at offset 4 in four bytes, low byte first. It still says 0 from the
    // creation, so without this the new rows would not be counted.
    f.seek(4);
    const char count[4] = {char(std::size(cases)), 0, 0, 0};
    f.write(count, 4);
    f.close();
    Table t = Table::open(path);
    for (std::uint32_t n = 1; n <= std::size(cases); ++n) {
        const Record r = t.read(n);
        EXPECT_EQ(r.logical(u"ok"), cases[n - 1].ok) << n;
        EXPECT_EQ(r.date(u"dat"), cases[n - 1].dat) << n;
        EXPECT_EQ(r.number(u"n"), Decimal::mustParse(cases[n - 1].n)) << n;
    }
}

class Rows : public TempDir {};

// Two tables open on the same file play two users. Both read row 1 before either writes, so mine
// still holds the old name when it is written back.
TEST_F(Rows, WriteChangesOnlyTheChangedFieldsAndReusesTheMemoBlock) {
    const QString path = file(QStringLiteral("PODA.DBF"));
    Table a = Table::create(path, {{QStringLiteral("naz"), 'C', 10}, {QStringLiteral("racun"), 'M'}},
                            Variant::FoxPro, CodePage::Cp1250, {Access::Shared});
    Record r = a.blank();
    r.set(u"naz", QStringLiteral("prvi"));
    r.set(u"racun", QStringLiteral("dolg račun ").repeated(20));
    a.append(r);
    Table b = Table::open(path);
    Record mine = a.read(1), theirs = b.read(1);
    theirs.set(u"naz", QStringLiteral("drugi"));
    b.write(theirs);
    // Taken while the long memo of 220 characters is stored. The shorter text must go into the
    // same place and leave the file's size alone; the 2000 characters further down do not fit
    // there, so the file has to grow.
    const qint64 memoSize = QFileInfo(a.memoPath()).size();
    mine.set(u"racun", QStringLiteral("krajši"));
    a.write(mine); // must not put back "prvi"
    const Record now = b.read(1);
    EXPECT_EQ(now.text(u"naz"), QStringLiteral("drugi"));
    EXPECT_EQ(now.text(u"racun"), QStringLiteral("krajši"));
    EXPECT_EQ(QFileInfo(a.memoPath()).size(), memoSize);
    mine.set(u"racun", QString(2000, QLatin1Char('m')));
    a.write(mine);
    EXPECT_EQ(b.read(1).text(u"racun"), QString(2000, QLatin1Char('m')));
    EXPECT_GT(QFileInfo(a.memoPath()).size(), memoSize);
}

// The copy is read from row 1 and so comes with that row's memo. If the append kept the two rows
// on one block, writing the equally long "dve" in place would change row 1 as well.
TEST_F(Rows, AppendedCopyOfARowGetsItsOwnMemo) {
    Table t = Table::create(file(QStringLiteral("m.dbf")), {{QStringLiteral("op"), 'M'}});
    Record r = t.blank();
    r.set(u"op", QStringLiteral("ena"));
    t.append(r);
    Record copy = t.read(1);
    t.append(copy);
    Record second = t.read(2);
    second.set(u"op", QStringLiteral("dve"));
    t.write(second);
    EXPECT_EQ(t.read(1).text(u"op"), QStringLiteral("ena"));
    EXPECT_EQ(t.read(2).text(u"op"), QStringLiteral("dve"));
}

TEST_F(Rows, PackAndZapKeepMemosOfTheRowsLeft) {
    Table t = Table::create(file(QStringLiteral("p.dbf")),
                            {{QStringLiteral("n"), 'N', 5}, {QStringLiteral("op"), 'M'}});
    for (int i = 1; i <= 5; ++i) {
        Record r = t.blank();
        r.set(u"n", Decimal(i));
        r.set(u"op", QStringLiteral("memo %1").arg(i));
        t.append(r);
    }
    t.setDeleted(2, true);
    t.setDeleted(4, true);
    t.pack();
    ASSERT_EQ(t.recordCount(), 3u);
    for (std::uint32_t n = 1; n <= 3; ++n) {
        // Rows 2 and 4 are gone, so the rows left are 1, 3 and 5: record n now holds the number 2n
        // - 1, and its memo must have moved with it.
        const int i = int(2 * n - 1);
        EXPECT_EQ(t.read(n).number(u"n"), Decimal(i));
        EXPECT_EQ(t.read(n).text(u"op"), QStringLiteral("memo %1").arg(i));
    }
    t.zap();
    EXPECT_EQ(t.recordCount(), 0u);
    // After zap the memo file is down to its 512-byte header. The append that follows shows that
    // new memos can still be stored.
    EXPECT_EQ(QFileInfo(t.memoPath()).size(), 512);
    Record r = t.blank();
    r.set(u"op", QStringLiteral("po praznjenju"));
    t.append(r);
    EXPECT_EQ(t.read(1).text(u"op"), QStringLiteral("po praznjenju"));
}

} // namespace
