/*
 * Feeds tables that are damaged or written in another dialect to the dbf reader. The tests create
 * a good table, close it, overwrite or cut bytes at known offsets and open it again. Damage must
 * end in an Error naming the file at fault, the DBF or its memo, while a dBase IV memo and an
 * unknown column type must still be readable.
 */
#include "core/error.h"
#include "support.h"

#include <QFile>

using namespace zop;
using namespace zop::dbf;
using namespace zop::dbf::test;

namespace {

// ReadWrite keeps the existing content and creates a missing file, which the dBase IV test uses to
// write a whole memo file.
void patch(const QString& path, qint64 at, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(at);
    f.write(bytes);
}

void cut(const QString& path, qint64 size) {
    QFile::resize(path, size);
}

// Low byte first, as the DBF header stores its numbers: 60000 is 0xEA60 and becomes 60 EA.
QByteArray le16(int v) {
    return QByteArray(1, char(v)) + char(v >> 8);
}
QByteArray le32(quint32 v) {
    return le16(int(v & 0xFFFF)) + le16(int(v >> 16));
}

// Reads every value of every row, as an import would.
void readAll(const QString& path) {
    // Opening and reading sit in one function because some damage shows in the header and some
    // only when a row or memo value is fetched.
    Table t = Table::open(path, {.readOnly = true});
    t.scan([](const Record& r) {
        for (int i = 0; i < r.size(); ++i)
            r.value(i);
        return true;
    });
}

class Hostile : public TempDir {};

TEST_F(Hostile, DBaseFourMemoFileIsRead) {
    const QString path = file(QStringLiteral("STARA.DBF"));
    {
        // The inner block closes the table before its files are changed underneath it.
        Table t = Table::create(path, {{QStringLiteral("op"), 'M'}}, Variant::DBase3);
        Record r = t.blank();
        r.set(u"op", QStringLiteral("x"));
        t.append(r);
    }
    patch(path, 0, "\x8B");
    // dBase IV: block size in the header, each value behind a mark and its length (mark included).
    const QByteArray text = QByteArray("Stara opomba \x9A\xE8\x9E\x1A ostane"); // 0x1A is data here
    QByteArray memo(512, '\0');
    // The header names block 2 as the next free one: the header fills block 0 and the single value
    // sits in block 1, at offset 512.
    memo.replace(0, 4, le32(2));
    memo.replace(20, 2, le16(512));
    // The stored length covers the 8 bytes of mark and length too, so 24 bytes of text are
    // recorded as 32.
    memo += QByteArray("\xFF\xFF\x08\x00", 4) + le32(quint32(8 + text.size())) + text;
    memo += QByteArray(1024 - memo.size(), '\0');
    // patch does not shorten a file, so the old memo is removed first to keep its bytes from
    // surviving behind the new ones.
    QFile::remove(file(QStringLiteral("STARA.DBT")));
    patch(file(QStringLiteral("STARA.DBT")), 0, memo);
    Table t = Table::open(path, {.readOnly = true});
    EXPECT_EQ(t.format().memo, MemoKind::Dbt4);
    EXPECT_EQ(t.read(1).text(u"op"), QStringLiteral("Stara opomba šč\u017E\u001A ostane"));
}

TEST_F(Hostile, DamagedFilesAreErrorsNamingTheFile) {
    // Header 32 + 2 * 32 + 1 = 97 bytes; rows of 1 + 10 + 10 bytes; the memo's first block is 8.
    const int header = 97, row = 21;
    // Offsets used below: the row count is at byte 4, the header length at 8 and the record length
    // at 10. Column descriptors are 32 bytes each from byte 32, with the type at +11 and the width
    // at +16. The memo pointer of the first row follows the deletion flag and the 10 bytes of naz,
    // at header + 11. The memo block starts at 8 * 64 = 512, with its length at +4.
    struct Case {
        const char* name;
        std::function<void(const QString& dbf, const QString& fpt)> damage;
        bool memoNamed;
    } cases[] = {
        {"empty file", [](auto& d, auto&) { cut(d, 0); }, false},
        {"truncated header", [](auto& d, auto&) { cut(d, 20); }, false},
        {"truncated field list", [](auto& d, auto&) { cut(d, 50); }, false},
        {"not a table", [](auto& d, auto&) { patch(d, 0, "Hello, world! This is text."); }, false},
        {"header longer than the file", [](auto& d, auto&) { patch(d, 8, le16(60000)); }, false},
        {"record longer than the file", [](auto& d, auto&) { patch(d, 10, le16(0xFFFF)); }, false},
        {"fields wider than the record", [](auto& d, auto&) { patch(d, 32 + 16, "\xF0"); }, false},
        {"more rows than the file holds", [](auto& d, auto&) { patch(d, 4, le32(0xFFFFFFFF)); }, false},
        {"truncated rows", [=](auto& d, auto&) { cut(d, header + row - 5); }, false},
        {"zero-width date", [](auto& d, auto&) { patch(d, 32 + 11, "D"); }, false},
        {"memo pointer past the end", [=](auto& d, auto&) { patch(d, header + 11, "    999999"); }, true},
        {"memo pointer into its header", [=](auto& d, auto&) { patch(d, header + 11, "         3"); }, true},
        {"memo pointer not a number", [=](auto& d, auto&) { patch(d, header + 11, "   12ab  x"); }, false},
        {"memo length of 4 GB", [](auto&, auto& m) { patch(m, 8 * 64 + 4, le32(0xFFFFFFFF)); }, true},
        {"memo length past the end", [](auto&, auto& m) { patch(m, 8 * 64 + 4, le32(5000)); }, true},
        {"memo file cut short", [](auto&, auto& m) { cut(m, 8 * 64 + 3); }, true},
        {"memo header cut short", [](auto&, auto& m) { cut(m, 4); }, true},
    };
    for (const Case& c : cases) {
        // The index of the case names its table, 0.DBF, 1.DBF and so on, so no case meets files
        // left by an earlier one.
        const QString dbf = file(QStringLiteral("%1.DBF").arg(&c - cases)), fpt = dbf.chopped(3) + "FPT";
        {
            Table t = Table::create(dbf, {{QStringLiteral("naz"), 'C', 10}, {QStringLiteral("op"), 'M'}});
            Record r = t.blank();
            r.set(u"naz", QStringLiteral("ena"));
            r.set(u"op", QStringLiteral("memo"));
            t.append(r);
        }
        c.damage(dbf, fpt);
        try {
            readAll(dbf);
            ADD_FAILURE() << c.name << ": read without an error";
        } catch (const Error& e) {
            // A bad pointer that is still a number is blamed on the memo file, whereas one that
            // cannot be parsed is blamed on the table holding it.
            EXPECT_EQ(e.table(), c.memoNamed ? fpt : dbf) << c.name << ": " << e.message().toStdString();
        }
    }
}

TEST_F(Hostile, UnknownColumnTypesReadAsBytesAndSurviveWrites) {
    const QString path = file(QStringLiteral("x.dbf"));
    {
        Table t = Table::create(path, {{QStringLiteral("a"), 'C', 4}, {QStringLiteral("b"), 'C', 3}});
        Record r = t.blank();
        r.set(u"a", QStringLiteral("abcd"));
        r.set(u"b", QStringLiteral("xyz"));
        t.append(r);
    }
    // Skips the 32-byte file header and the descriptor of column a to reach the type byte of b.
    patch(path, 32 + 32 + 11, "@"); // column b becomes a type this program does not know
    Table t = Table::open(path);
    EXPECT_FALSE(t.fields()[1].isKnown());
    Record r = t.read(1);
    EXPECT_EQ(std::get<QByteArray>(r.value(1)), QByteArray("xyz"));
    r.set(u"a", QStringLiteral("new"));
    // Writes the row back with only a changed; the bytes of b must pass through untouched although
    // their type is unknown.
    t.write(r);
    EXPECT_EQ(std::get<QByteArray>(t.read(1).value(1)), QByteArray("xyz"));
    // Without knowing the type there is no way to encode a new value, so setting one throws.
    EXPECT_THROW(r.set(u"b", QStringLiteral("abc")), Error);
}

} // namespace
