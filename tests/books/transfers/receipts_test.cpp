// Receipts that travel between installations: exported by one, read back by an outside reader,
// taken in by another, and files that must be refused without a change.
#include "receipts.h"

#include "books/schema/dbf_fields.h"
#include "books/transfers/receipt_import.h"
#include "core/error.h"
#include "dbf/table.h"
#include "support.h"

#include <QFile>

namespace zop::books::test {
namespace {

using namespace transfers;

// Tests pick lines by index and compare rows in this order, so a new line belongs at the end.
const std::vector<ReceiptLine> threeLines = {
    {"A1", "Čaj zeleni", "5", "20", "15.25", "100"}, // stocked here at that price: left alone
    {"NOV", "Novi artikel", "2", "3", "4.50", "6"},  // not here: added
    {"A2", "Šivanka fina", "1", "1", "2.50", "1"},   // here without stock at 1.21: repriced
};

QString fileOf(const QString& folder, std::int64_t n) {
    return folder + QLatin1Char('/') + receiptFileName(n);
}

// A file that can't be opened gives empty bytes, the same as an empty file.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ReceiptFileName, KeepsTheFirstFourDigits) {
    // 12345 and 12346 share PREV1234.DBF: four letters and four digits fill the eight characters
    // of a DOS name. The export must therefore look at what a file holds before it takes the name
    // as proof of the receipt.
    const std::pair<std::int64_t, const char*> cases[] = {
        {57, "PREV57.DBF"}, {12345, "PREV1234.DBF"}, {12346, "PREV1234.DBF"}, {1, "PREV1.DBF"}};
    for (auto [n, name] : cases)
        EXPECT_EQ(receiptFileName(n), name) << n;
    // The memo's extension follows the case of the table's, which matters where file names are
    // case-sensitive.
    EXPECT_EQ(memoFileName("/a/PREV57.DBF"), "/a/PREV57.FPT");
    EXPECT_EQ(memoFileName("/a/prev57.dbf"), "/a/prev57.fpt");
}

// Runs the whole path: export, read, plan, import. The plan only says what would change;
// importReceipt gets the same file and plan and does the writing.
TEST_F(ReceiptsTest, AReceiptExportedByOneInstallationComesInToAnother) {
    receipt(12345, threeLines);
    const WrittenFile w = writeReceiptFile(*sc, 12345, diskette());
    EXPECT_EQ(w.table, fileOf(diskette(), 12345));
    EXPECT_TRUE(QFile::exists(w.memo));

    const ReceiptFile file = readReceiptFile(*c, w.table);
    // The full number can't come from the name PREV1234.DBF, which has lost the last digit; it
    // comes from the rows.
    EXPECT_EQ(importQuestion(file), "Prenesem prevzemnico št.      12345");
    const ImportPlan plan = planImport(*c, file);
    EXPECT_TRUE(plan.refusal.isEmpty());
    EXPECT_EQ(plan.importedAs, 0);
    // Three lines but two changes, because A1 already has the retail price of its line, 15.25. The
    // changes keep the order of the lines.
    ASSERT_EQ(plan.changes.size(), 2u);
    EXPECT_EQ(said(plan.changes[0]).title, "PRITISNI TIPKO");
    EXPECT_EQ(said(plan.changes[0]).text, "Dodajam artikel Novi artikel");
    EXPECT_EQ(said(plan.changes[1]).title, "Napaka");
    EXPECT_EQ(said(plan.changes[1]).text, "Artikel Šivanka ima drugačno ceno v šifrantu. Spreminjam !");

    const ImportOutcome out = importReceipt(*c, file, plan, day);
    EXPECT_EQ(out.status, ImportOutcome::Done);
    // One past the 40 that SetUp put into the counter; the sender's 12345 is not kept.
    EXPECT_EQ(out.receipt, 41);
    EXPECT_TRUE(out.notEmptied.isEmpty());

    // The header as the sender had it, the total negated, the VAT with its sign; posted, paid and
    // handed over it is not.
    EXPECT_EQ(stored(tables::prevpart,
                     {"sif_dok", "sif_pp", "sif_up", "datum_dok", "sif_sm", "prevzel", "datum_racu",
                      "stev_racu", "znesek", "davek", "knjizen", "prenos_jt", "placano", "opombe"}),
              std::vector<QString>{
                  "41|DOB1|7|2026-03-10|2|Marija Žužek|2026-03-09|R-77/2026|-119.00|19.00|F|F|0.00|"});
    // Quantities and line totals change sign, prices, discount and VAT do not: 5 at 20 with a
    // total of 100 becomes -5.000, 20.00 and -100.00.
    EXPECT_EQ(stored(tables::prevarti, {"sif_dok", "sif_ar", "naz_ar", "kolicina", "cena", "rabat", "pcena",
                                        "mpcena", "davek_n", "stopnja_da", "znesek"}),
              (std::vector<QString>{"41|A1|Čaj zeleni|-5.000|20.00|10.00|12.82|15.25|3.80|19.00|-100.00",
                                    "41|NOV|Novi artikel|-2.000|3.00|10.00|3.78|4.50|3.80|19.00|-6.00",
                                    "41|A2|Šivanka fina|-1.000|1.00|10.00|2.10|2.50|3.80|19.00|-1.00"}));
    // naz_ar, sif_da, ncena_ar, rabat, pcena_ar, mpcena_ar, sta_ar
    EXPECT_EQ(article("A1"), std::vector<QString>{"Čaj zeleni||0.00|0.00|12.50|15.25|10.500"});
    // The new article takes its prices, discount and tax code from the line, but its stock is
    // 0.000 although the line brings 2. A1 likewise keeps 10.500: the import does not move stock.
    EXPECT_EQ(article("NOV"), std::vector<QString>{"Novi artikel|1|3.00|10.00|3.78|4.50|0.000"});
    // Repricing takes over more than the retail price: name, tax code, purchase price, discount
    // and net price also come from the line.
    EXPECT_EQ(article("A2"), std::vector<QString>{"Šivanka fina|1|1.00|10.00|2.10|2.50|0.000"});
    EXPECT_EQ(one("SELECT sif_dok FROM stev WHERE sif_tip = 'PREV'"), "41");

    // The file is emptied once the receipt is in, and an empty file is refused.
    EXPECT_EQ(dbf::Table::open(w.table).recordCount(), 0u);
    EXPECT_THROW(readReceiptFile(*c, w.table), Error);
}

// What another program sees: the lines' columns, then the header's, of the types and widths of
// the columns they come from, the memo included.
TEST_F(ReceiptsTest, OtherProgramsReadTheFileMemoIncluded) {
    receipt(57, {threeLines[0], threeLines[1]});
    const WrittenFile w = writeReceiptFile(*sc, 57, diskette());
    EXPECT_EQ(QFileInfo(w.table).fileName(), "PREV57.DBF");
    // The dump is JSON: under "fields" a name, type, width and decimals for each column, under
    // "rows" the values in the same column order.
    const QJsonObject got = dbf::test::runPython({QStringLiteral("dump"), w.table});

    // The order is part of the check. The first 17 names, up to nalepke_m, belong to the lines and
    // the other 23 to the header; the index 17 below depends on that split.
    const QStringList names{
        "sif_dok",   "sif_ar", "naz_ar",  "kolicina",  "cena",      "rabat",      "odvisni",    "davek_n",
        "davek_p",   "marza",  "pcena",   "mpcena",    "sif_da",    "stopnja_da", "znesek",     "nalepke_1",
        "nalepke_m", "sif_pp", "sif_up",  "datum_dok", "sif_sm",    "prevzel",    "odvisni1",   "odvisni2",
        "prevozni",  "opombe", "odpisan", "znesek_s",  "placano",   "datum_pl",   "datum_racu", "stev_racu",
        "prenos",    "veza",   "knjizen", "date",      "datum_val", "prenos_pr",  "prenos_jt",  "davek_s"};
    const QJsonArray fields = got["fields"].toArray();
    // Has to stop the test on a mismatch, since the loop and cell() find their values by position
    // in names.
    ASSERT_EQ(fields.size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        const QJsonArray f = fields[i].toArray();
        EXPECT_EQ(f[0].toString(), names[i]);
        QString source = names[i];
        // Both tables have a znesek, so the header's stands in the file as znesek_s, and its VAT
        // as davek_s. Without the suffix the name finds the column in prevpart again.
        if (i >= 17 && source.endsWith("_s")) source.chop(2);
        const ColumnDef* def = i < 17 ? tables::prevarti.column(source.toStdString())
                                      : tables::prevpart.column(source.toStdString());
        ASSERT_NE(def, nullptr) << names[i].toStdString();
        const dbf::FieldSpec want = schema::fieldOf(*def);
        EXPECT_EQ(f[1].toString(), QString(QChar::fromLatin1(want.type))) << names[i].toStdString();
        EXPECT_EQ(f[2].toInt(), want.width) << names[i].toStdString();
        EXPECT_EQ(f[3].toInt(), want.decimals) << names[i].toStdString();
    }
    const QJsonArray rows = got["rows"].toArray();
    ASSERT_EQ(rows.size(), 2);
    // Looks a value up by column name, so the checks below don't depend on positions.
    auto cell = [&](int row, const char* name) {
        return QJsonValue(rows[row].toArray().at(names.indexOf(name)));
    };
    EXPECT_EQ(cell(0, "sif_dok").toString(), "57");
    EXPECT_EQ(cell(1, "naz_ar").toString(), "Novi artikel");
    // Amounts are compared as text because that shows the decimals too. The file has the sender's
    // positive sign; the minus is put on by the import.
    EXPECT_EQ(cell(0, "kolicina").toString(), "5.000");
    EXPECT_EQ(cell(1, "znesek").toString(), "6.00");
    // Header values are repeated in each row: the second row has its own total of 6.00 and beside
    // it the receipt's 119.00.
    EXPECT_EQ(cell(1, "znesek_s").toString(), "119.00");
    EXPECT_EQ(cell(1, "davek_s").toString(), "19.00");
    EXPECT_EQ(cell(0, "prevzel").toString(), "Marija Žužek");
    EXPECT_EQ(cell(1, "opombe").toString(), "Dostava v petek.\nPaleta vrnjena.");
    EXPECT_EQ(cell(0, "datum_racu").toString(), "2026-03-09");
    EXPECT_EQ(cell(0, "knjizen").toBool(), true);

    // A receipt without lines: a file without rows.
    receipt(58, {});
    // The header has no place in the file but the rows of the lines, so without lines nothing of
    // receipt 58 is written but the columns.
    EXPECT_EQ(
        dbf::test::runPython({QStringLiteral("dump"), writeReceiptFile(*sc, 58, diskette()).table})["rows"]
            .toArray()
            .size(),
        0);
}

TEST_F(ReceiptsTest, AnArticleWithStockAndAnotherPriceRefusesTheFile) {
    // A1 has 10.5 in stock at 15.25, and the line says 16.00. The harmless new article stands
    // before it, to show that one refused line holds back the others as well.
    receipt(57, {threeLines[1], {"A1", "Čaj zeleni", "5", "20", "16.00", "100"}});
    const ReceiptFile file = readReceiptFile(*c, writeReceiptFile(*sc, 57, diskette()).table);
    const ImportPlan plan = planImport(*c, file);
    EXPECT_EQ(plan.refusal, "Artikel A1            Čaj zeleni ima drugačno ceno v šifrantu. Naredi "
                            "nivelacijo in poskušaj ponovno!!");
    // Were it written anyway, the transaction would find the same and write nothing.
    EXPECT_EQ(importReceipt(*c, file, plan, day).status, ImportOutcome::ArticlesChanged);
    EXPECT_TRUE(stored(tables::prevpart, {"sif_dok"}).empty());
    EXPECT_TRUE(article("NOV").empty());
    // Only a finished import empties the file, so the user can revalue the stock and try again
    // with the same one.
    EXPECT_EQ(dbf::Table::open(file.path).recordCount(), 2u);
}

// Between the messages and the write another station changed the list, or the file was replaced:
// nothing is written, the file stays, and the user is to try again.
TEST_F(ReceiptsTest, WhatChangedWhileTheUserReadWritesNothing) {
    receipt(57, threeLines);
    const QString path = writeReceiptFile(*sc, 57, diskette()).table;
    {
        const ReceiptFile file = readReceiptFile(*c, path);
        const ImportPlan plan = planImport(*c, file);
        // The plan was to reprice A2 from 1.21 to 2.50, which is allowed only without stock. Once
        // it has stock, the same line would refuse the file, so the plan no longer holds.
        c->exec("UPDATE sifranti.arti SET sta_ar = 1000 WHERE sif_ar = 'A2'");
        EXPECT_EQ(importReceipt(*c, file, plan, day).status, ImportOutcome::ArticlesChanged);
        // Back to no stock, so that the next block meets a changed file and nothing else.
        c->exec("UPDATE sifranti.arti SET sta_ar = 0 WHERE sif_ar = 'A2'");
    }
    {
        const ReceiptFile file = readReceiptFile(*c, path);
        const ImportPlan plan = planImport(*c, file);
        const QByteArray before = bytesOf(path);
        sc->exec("UPDATE prevarti SET kolicina = 6000 WHERE sif_dok = 57"); // exported again
        (void)writeReceiptFile(*sc, 57, diskette());
        // Makes sure the second export really differs; with equal bytes the check below would
        // prove nothing.
        EXPECT_NE(bytesOf(path), before);
        EXPECT_EQ(importReceipt(*c, file, plan, day).status, ImportOutcome::FileChanged);
    }
    EXPECT_TRUE(stored(tables::prevpart, {"sif_dok"}).empty());
    EXPECT_TRUE(article("NOV").empty());
    // A failed import does not use up a number, so the firm's receipts keep no gap from it.
    EXPECT_EQ(one("SELECT sif_dok FROM stev WHERE sif_tip = 'PREV'"), "40");
}

// A tool at another station has the articles to itself: the import says which table and writes
// nothing, and the file stays for the next try.
TEST_F(ReceiptsTest, ATableHeldElsewhereIsNamedAndNothingIsWritten) {
    receipt(57, threeLines);
    const ReceiptFile file = readReceiptFile(*c, writeReceiptFile(*sc, 57, diskette()).table);
    const ImportPlan plan = planImport(*c, file);
    {
        // The tool's hold lasts as long as this block, so the import after it finds the table
        // free.
        store::SqliteTable tool(*c, tables::arti);
        ASSERT_TRUE(tool.tryUse(store::Use::Exclusive));
        // Caught by hand and not with EXPECT_THROW, because both the code and the table named in
        // the message are checked.
        try {
            (void)importReceipt(*c, file, plan, day);
            ADD_FAILURE() << "written";
        } catch (const Error& e) {
            EXPECT_EQ(e.code(), ErrorCode::InUse);
            EXPECT_TRUE(e.message().contains("arti")) << e.message().toStdString();
        }
    }
    EXPECT_TRUE(stored(tables::prevpart, {"sif_dok"}).empty());
    EXPECT_EQ(dbf::Table::open(file.path).recordCount(), 3u);
    // The same file and plan are used again: the failed try changed neither the firm nor the file,
    // so they still fit.
    EXPECT_EQ(importReceipt(*c, file, plan, day).status, ImportOutcome::Done);
}

// A station killed after the commit and before the file was emptied leaves it full: its next
// import knows the receipt that came of it.
TEST_F(ReceiptsTest, AFileLeftFullIsKnownAsImported) {
    receipt(57, threeLines);
    const QString path = writeReceiptFile(*sc, 57, diskette()).table;
    // Both files are saved before the import empties them, since the table alone would lack its
    // memo.
    const QByteArray table = bytesOf(path), memo = bytesOf(memoFileName(path));
    const ReceiptFile file = readReceiptFile(*c, path);
    ASSERT_EQ(importReceipt(*c, file, planImport(*c, file), day).status, ImportOutcome::Done);
    for (auto [name, bytes] : {std::pair{path, table}, std::pair{memoFileName(path), memo}}) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The number of the earlier import instead of the 0 a new file gives, so the caller can tell
    // the user which receipt it became.
    EXPECT_EQ(planImport(*c, readReceiptFile(*c, path)).importedAs, 41);
}

TEST_F(ReceiptsTest, TheExportKnowsWhatAFileOfItsNameHolds) {
    EXPECT_EQ(receiptFileIn(diskette(), 12345).kind, FileHolds::Nothing);
    receipt(12345, {threeLines[0]});
    (void)writeReceiptFile(*sc, 12345, diskette());
    // Asked about 12346, it finds the file of 12345, because both shorten to PREV1234.DBF. The
    // number reported is the one in the file, so the caller sees that another receipt would be
    // overwritten.
    const FileHolds h = receiptFileIn(diskette(), 12346);
    EXPECT_EQ(h.kind, FileHolds::Receipt);
    EXPECT_EQ(h.receipt, 12345);
    EXPECT_EQ(h.path, fileOf(diskette(), 12345));
    QFile garbage(fileOf(diskette(), 99));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("ni tabela");
    garbage.close();
    // Plain text under a table's name is reported as a kind of its own and does not throw.
    EXPECT_EQ(receiptFileIn(diskette(), 99).kind, FileHolds::Unreadable);
}

// A file from outside is refused with a message that names it, and nothing changes: neither the
// firm nor the file.
TEST_F(ReceiptsTest, BadFilesAreRefusedNamingTheFile) {
    receipt(57, threeLines);
    const QString path = writeReceiptFile(*sc, 57, diskette()).table;
    const QByteArray good = bytesOf(path), goodMemo = bytesOf(memoFileName(path));
    // Each case starts from the good pair of files. A failed ASSERT leaves only this lambda, not
    // the test, and the loop goes on.
    auto restore = [&] {
        for (auto [name, bytes] : {std::pair{path, good}, std::pair{memoFileName(path), goodMemo}}) {
            QFile f(name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
    };
    // A file of our columns with one changed, holding one line.
    auto remake = [&](const QString& column, dbf::FieldSpec changed, const dbf::Value& v) {
        QList<dbf::FieldSpec> fields = receiptFileFields();
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i].name == column) {
                // A spec without a name means that the column is left out altogether.
                if (changed.name.isEmpty())
                    fields.removeAt(i);
                else
                    fields[i] = changed;
                break;
            }
        dbf::Table t = dbf::Table::create(path, fields);
        dbf::Record r = t.blank();
        // When sif_dok is the changed column it is a text field, so the number is not put there;
        // the case's own value comes below.
        if (column != "sif_dok") r.set(u"sif_dok", Decimal(57));
        r.set(u"sif_ar", QStringLiteral("A1"));
        r.set(u"mpcena", dec("15.25"));
        // Comes last, so that a case about sif_ar replaces the A1 set above.
        if (!changed.name.isEmpty()) r.set(column, v);
        t.append(r);
    };
    // The eight bytes of a field of the first row, written over.
    auto poke = [&](const char* column, const QByteArray& bytes) {
        std::int64_t at = 0;
        {
            dbf::Table t = dbf::Table::open(path);
            const dbf::Field& f = t.fields()[t.indexOf(QString::fromLatin1(column))];
            // Bytes 8 and 9 of a DBF hold the header's length, low byte first: 0x21 0x05 is 1313.
            // The first row starts there, and the field's offset is added. The bytes written
            // should be as wide as the field, or they run into the next one.
            at = (std::uint8_t(good[8]) | std::uint8_t(good[9]) << 8) + f.offset;
        }
        QFile f(path);
        // ReadWrite keeps the rest of the file; WriteOnly alone would truncate it.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(at);
        f.write(bytes);
    };
    // Each case pairs a piece of the expected message with the damage that causes it. 20261340 has
    // the form of a date but month 13 and day 40; 58 goes into the first row only, so the rows no
    // longer agree on one receipt; zap leaves the columns without rows.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"ni stolpca stev_racu", [&] { remake("stev_racu", {}, {}); }},
        {"stolpec sif_dok ni prave vrste",
         [&] {
             remake("sif_dok", {"sif_dok", 'C', 10}, QStringLiteral("57"));
         }},
        {"krajša", [&] { QFile(path).resize(good.size() - 100); }},
        {"ni datoteke PREV57.FPT", [&] { QFile::remove(memoFileName(path)); }},
        {"kolicina",
         [&] {
             // The field is made 20 wide so that all 19 digits get into the file.
             remake("kolicina", {"kolicina", 'N', 20, 0}, dec("1234567890123456789"));
         }},
        {"sif_ar",
         [&] {
             // Seventeen characters fit the 20 of this field, so the code is stored whole and not
             // cut while the file is made.
             remake("sif_ar", {"sif_ar", 'C', 20}, QStringLiteral("12345678901234567"));
         }},
        {"ni datum", [&] { poke("datum_dok", "20261340"); }},
        {"ni število", [&] { poke("cena", "  12x4.00"); }},
        {"več prevzemnic", [&] { poke("sif_dok", "        58"); }},
        {"prazna", [&] { dbf::Table::open(path).zap(); }},
    };
    for (const auto& [why, spoil] : cases) {
        restore();
        spoil();
        // Taken after the damage: the reader must leave even a bad file as it found it.
        const QByteArray before = bytesOf(path);
        try {
            (void)readReceiptFile(*c, path);
            ADD_FAILURE() << why << ": accepted";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().startsWith("Datoteke PREV57.DBF ni mogoče uvoziti: "))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(why)))
                << why << ": " << e.message().toStdString();
        }
        EXPECT_EQ(bytesOf(path), before) << why;
    }
    EXPECT_TRUE(stored(tables::prevpart, {"sif_dok"}).empty());
}

} // namespace
} // namespace zop::books::test
