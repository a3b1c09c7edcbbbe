// The posting check and the article-code replacement on a real installation.
#include "books/line_tables.h"
#include "books/transfers/code_replacement.h"
#include "books/transfers/posting_check.h"
#include "console/firm.h"
#include "store/table_lock.h"

#include <QDir>
#include <QFile>

namespace zop::books::test {
namespace {

using transfers::CodeReplacement;

// ---- The posting check

struct CheckCase {
    // Names the case in the output of the test run, through PrintTo.
    const char* story;
    // Run one after another, as later statements may build on earlier ones: a row must be inserted
    // before it can be deleted.
    std::vector<const char*> sql;
    QStringList expected; // errors.txt, line by line
};

// GoogleTest finds this function by the namespace of its argument, so it must stay beside
// CheckCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.story;
}

class PostingCheckTest : public FirmTest {
protected:
    // The result lies in the year folder, next to the database files.
    QString file() const { return data() + QStringLiteral("/errors.txt"); }
    QStringList lines() const {
        QFile f(file());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QString all = QString::fromUtf8(f.readAll());
        // Every line must end in CR LF, the last one included; an empty file is the result without
        // findings.
        EXPECT_TRUE(all.isEmpty() || all.endsWith(QLatin1String("\r\n")));
        // Splitting leaves an empty piece behind the last line end, which is then dropped:
        // "a\r\nb\r\n" gives a, b and an empty piece. An empty file gives just the empty piece,
        // and so no lines.
        QStringList out = all.split(QStringLiteral("\r\n"));
        out.removeLast();
        return out;
    }
};

// Joins the fixture with the parameter, so each case runs on a new installation and the record
// numbers in its expected lines start from 1.
class PostingCheckCases : public PostingCheckTest, public ::testing::WithParamInterface<CheckCase> {};

// Quantities stored in thousandths, prices in hundredths. A line of A1 with 1, 1.00 and "1" is sound.
const CheckCase checkCases[] = {
    {"an empty code is empty and also missing from the list",
     {"INSERT INTO prevarti (sif_ar, kolicina, cena, sif_da) VALUES ('', 1000, 100, '1')"},
     {"PREVARTI     1 Prazna šifra", "PREVARTI     1 Prazna šifra              "}},
    {"an empty code is not missing when an article bears it",
     {"INSERT INTO sifranti.arti (sif_ar) VALUES ('')",
      "INSERT INTO prevarti (sif_ar, kolicina, cena, sif_da) VALUES ('', 1000, 100, '1')"},
     {"PREVARTI     1 Prazna šifra"}},
    {"a code the list lacks is shown in 13 places, compared as typed",
     {"INSERT INTO servarti (sif_ar, kolicina, cena, sif_da) VALUES ('A1', 1000, 100, '1'), "
      "('a1', 1000, 100, '1'), ('X9', 1000, 100, '1')"},
     {"SERVARTI     2 Prazna šifra a1           ", "SERVARTI     3 Prazna šifra X9           "}},
    {"a count line has no quantity only when counted and book are both 0",
     {"INSERT INTO invearti (sif_ar, prejem, izdaja, cena, sif_da) VALUES ('A1', 0, 0, 100, '1'), "
      "('A1', 0, 5000, 100, '1'), ('A1', 2000, 0, 100, '1')"},
     {"INVEARTI     1 Ni količine "}},
    {"no quantity, no price and no tax code, in that order",
     {"INSERT INTO dobaarti (sif_ar, kolicina, cena, sif_da) VALUES ('A1', 0, 0, '')"},
     {"DOBAARTI     1 Ni količine ", "DOBAARTI     1 Ni cene ", "DOBAARTI     1 Ni davka "}},
    {"a deleted row is not tested, yet counts in the record numbers after it",
     {"INSERT INTO zacearti (sif_ar, kolicina, cena, sif_da) VALUES ('A1', 1000, 0, '1'), "
      "('A1', 0, 100, '1')",
      "DELETE FROM zacearti WHERE rowid = 1"},
     {"ZACEARTI     2 Ni količine "}},
    {"the work-order tables have no tax code to test",
     {"INSERT INTO prevproi (sif_ar, kolicina, cena) VALUES ('A1', 1000, 0)",
      "INSERT INTO dobaproi (sif_ar, kolicina, cena) VALUES ('A1', 0, 100)"},
     {"PREVPROI     1 Ni cene ", "DOBAPROI     1 Ni količine "}},
    {"sound lines give nothing, in any table",
     {"INSERT INTO malodnev (sif_ar, kolicina, cena, sif_da) VALUES ('A1', -1000, 100, '1')",
      "INSERT INTO dobrarti (sif_ar, kolicina, cena, sif_da) VALUES ('A2', 1000, 1, 'BREZ')",
      "INSERT INTO revearti (sif_ar, kolicina, cena, sif_da) VALUES ('A1', 1000, 100, '2')",
      "INSERT INTO konsarti (sif_ar, kolicina, cena, sif_da) VALUES ('A1', 1000, 100, '1')"},
     {}},
    {"the tables come in the check's order, whatever the order they were written in",
     {"INSERT INTO revearti (sif_ar, kolicina, cena, sif_da) VALUES ('A1', 1000, 0, '1')",
      "INSERT INTO konsarti (sif_ar, kolicina, cena, sif_da) VALUES ('A1', 1000, 0, '1')",
      "INSERT INTO malodnev (sif_ar, kolicina, cena, sif_da) VALUES ('A1', 1000, 0, '1')",
      "INSERT INTO zacearti (sif_ar, kolicina, cena, sif_da) VALUES ('A1', 1000, 0, '1')"},
     {"ZACEARTI     1 Ni cene ", "KONSARTI     1 Ni cene ", "MALODNEV     1 Ni cene ",
      "REVEARTI     1 Ni cene "}},
};

// The whole file is compared, so the order of the lines and their trailing blanks count too.
// `findings` counts lines, not rows: one row with an empty code can give two.
TEST_P(PostingCheckCases, WritesOneLinePerFinding) {
    for (const char* sql : GetParam().sql)
        c->exec(sql);
    transfers::PostingCheck r = transfers::checkPostings(*c, file());
    EXPECT_TRUE(r.written);
    EXPECT_TRUE(r.failures.empty());
    EXPECT_EQ(lines(), GetParam().expected);
    EXPECT_EQ(r.findings, GetParam().expected.size());
}

INSTANTIATE_TEST_SUITE_P(Findings, PostingCheckCases, ::testing::ValuesIn(checkCases));

// Fifty old lines against one new one. Writing over the file without cutting it would leave the
// tail of the old result behind the new line.
TEST_F(PostingCheckTest, AnEarlierLongerResultGoesWhole) {
    QFile old(file());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    for (int i = 0; i < 50; ++i)
        old.write("PREVARTI    99 Ni cene \r\n");
    old.close();
    c->exec("INSERT INTO dobaarti (sif_ar, kolicina, cena, sif_da) VALUES ('A1', 1000, 0, '1')");
    transfers::checkPostings(*c, file());
    EXPECT_EQ(lines(), QStringList{"DOBAARTI     1 Ni cene "});
    // The pattern would also match a temporary or spare file whose name begins with errors.txt, so
    // none may be left beside the result.
    EXPECT_EQ(QDir(data()).entryList({"errors.txt*"}, QDir::Files), QStringList{"errors.txt"});
}

// A folder with the name of the result makes the file impossible to open. No step is reported, so
// the check finds this out before it goes through the tables, and it does not clear the folder
// away.
TEST_F(PostingCheckTest, AResultThatCannotBeWrittenReadsNothing) {
    ASSERT_TRUE(QDir(data()).mkdir("errors.txt")); // what stands there is no file
    std::vector<int> steps;
    transfers::PostingCheck r = transfers::checkPostings(*c, file(), [&](int s) { steps.push_back(s); });
    EXPECT_FALSE(r.written);
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(QFileInfo(file()).isDir());
}

TEST_F(PostingCheckTest, ATableThatCannotBeReadIsToldAndTheOthersAreChecked) {
    // Without the tax code column the query on servarti fails, while the other tables can still be
    // read.
    c->exec("ALTER TABLE servarti DROP COLUMN sif_da");
    c->exec("INSERT INTO zacearti (sif_ar, kolicina, cena, sif_da) VALUES ('A1', 1000, 0, '1')");
    std::vector<int> steps;
    transfers::PostingCheck r = transfers::checkPostings(*c, file(), [&](int s) { steps.push_back(s); });
    // The step of the failed table, 11, is left out and 12 still comes. Whoever shows the progress
    // must take the number given and not count the calls.
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}));
    // Fatal, as the next lines read the first element.
    ASSERT_EQ(r.failures.size(), 1u);
    EXPECT_EQ(r.failures[0].table(), "servarti");
    EXPECT_TRUE(r.failures[0].message().contains("sif_da"));
    // The finding from the readable table is still written; the failure is told in the result
    // only, not in the file.
    EXPECT_EQ(lines(), QStringList{"ZACEARTI     1 Ni cene "});
}

// ---- The code replacement

class ReplacementTest : public FirmTest {
protected:
    // B1 is the article whose code is to be taken over; its own name and stock let a test tell
    // whose row survived. Every table in `renamed` gets one line each of A1, B1 and A2, in that
    // order, and every table in `kept` one of A1.
    void SetUp() override {
        FirmTest::SetUp();
        c->exec("INSERT INTO sifranti.arti (sif_ar, naz_ar, sta_ar) VALUES ('B1', 'Čaj stari', 2000)");
        for (const char* t : renamed)
            c->exec(QStringLiteral("INSERT INTO %1 (sif_ar) VALUES ('A1'), ('B1'), ('A2')")
                        .arg(t)
                        .toUtf8()
                        .constData());
        for (const char* t : kept)
            c->exec(QStringLiteral("INSERT INTO %1 (sif_ar) VALUES ('A1')").arg(t).toUtf8().constData());
    }
    // In order of rowid, which here is the order of insertion, so a changed code shows up at its
    // own place in the list. The table name is put into the text because SQL cannot bind a name as
    // a parameter.
    QStringList codes(const char* table) {
        QStringList out;
        store::Statement st = c->prepare(
            QStringLiteral("SELECT sif_ar FROM %1 ORDER BY rowid").arg(table).toUtf8().constData());
        while (st.step())
            out << st.text(0);
        return out;
    }
    // Code, name and stored stock in one string, the stock in thousandths: "B1 Čaj stari 2000" is
    // 2.000 in stock.
    QStringList articles() {
        QStringList out;
        store::Statement st =
            c->prepare("SELECT sif_ar || ' ' || naz_ar || ' ' || sta_ar FROM sifranti.arti ORDER BY sif_ar");
        while (st.step())
            out << st.text(0);
        return out;
    }
    // Every code the replacement may touch, and those it must not.
    QString everything() {
        // One string of both, so that comparing it before and after shows that nothing changed,
        // and a failure shows where it did.
        QStringList all = articles();
        for (const char* t : renamed)
            all << QString::fromLatin1(t) + ": " + codes(t).join(',');
        for (const char* t : kept)
            all << QString::fromLatin1(t) + ": " + codes(t).join(',');
        return all.join('\n');
    }

    // The order matters: the next test compares it with lineTables(), followed by servpart.
    static constexpr const char* renamed[] = {"zacearti", "invearti", "prevarti", "prevproi",
                                              "dobaproi", "dobaarti", "dobrarti", "konsarti",
                                              "malodnev", "revearti", "servarti", "servpart"};
    // These keep the old code even when the article gets another.
    static constexpr const char* kept[] = {"predarti", "prejarti", "naroarti", "sifranti.sest"};
};

TEST_F(ReplacementTest, TheLineTablesAreTheOnesEveryToolWalks) {
    QStringList lines;
    // The name is passed with its length, so it need not end in a zero byte.
    for (const LineTable& t : lineTables())
        lines << QString::fromUtf8(t.def.name.data(), qsizetype(t.def.name.size()));
    // servpart is not among the line tables, yet the replacement changes the codes in it as well.
    lines << "servpart";
    QStringList expected;
    for (const char* t : renamed)
        expected << t;
    EXPECT_EQ(lines, expected);
}

TEST_F(ReplacementTest, TheOldArticleTakesTheNewCodeAndEveryLineFollows) {
    CodeReplacement r(*c);
    // An empty text means that there is no objection.
    EXPECT_EQ(r.refusal("A1", "B1"), "");
    CodeReplacement::Replaced done = r.replace("A1", "B1");
    ASSERT_TRUE(done) << done.refused.toStdString();
    // One line of A1 in each of the twelve tables. The lines that already bore B1 are not counted,
    // nor is the article itself.
    EXPECT_EQ(done.lines, 12);
    // B1's own row is gone; A1's name and stock stay under the new code.
    EXPECT_EQ(articles(), (QStringList{"A2 Šivanka 0", "B1 Čaj zeleni 10500"}));
    // The first line changes where it stands and the other two are untouched, so the lines of both
    // articles now share one code.
    for (const char* t : renamed)
        EXPECT_EQ(codes(t), (QStringList{"B1", "B1", "A2"})) << t;
    for (const char* t : kept)
        EXPECT_EQ(codes(t), QStringList{"A1"}) << t;
}

TEST_F(ReplacementTest, ANewCodeWithoutAnArticleSimplyRenamesTheOld) {
    CodeReplacement r(*c);
    // Blanks behind a typed code are ignored, so "A2   " finds A2. C7 has no article that would
    // have to go first.
    ASSERT_TRUE(r.replace("A2   ", "C7"));
    EXPECT_EQ(articles(), (QStringList{"A1 Čaj zeleni 10500", "B1 Čaj stari 2000", "C7 Šivanka 0"}));
    EXPECT_EQ(codes("malodnev"), (QStringList{"A1", "B1", "C7"}));
}

// Only the line with a1 may change. A comparison that ignored case would also take A1, in the
// article list and in every table.
TEST_F(ReplacementTest, ACodeInSmallLettersIsAnotherCode) {
    c->exec("INSERT INTO sifranti.arti (sif_ar, naz_ar) VALUES ('a1', 'Mali')");
    c->exec("INSERT INTO dobaarti (sif_ar) VALUES ('a1')");
    CodeReplacement r(*c);
    ASSERT_TRUE(r.replace("a1", "C1"));
    EXPECT_EQ(codes("dobaarti"), (QStringList{"A1", "B1", "A2", "C1"}));
    EXPECT_TRUE(articles().contains("A1 Čaj zeleni 10500"));
}

// `text` is only the beginning of the message, so a case may give just its first sentence.
struct Refused {
    const char* oldCode;
    const char* newCode;
    const char* text;
};

TEST_F(ReplacementTest, RefusedCodesChangeNothing) {
    const Refused cases[] = {
        {"A1", "", "Nova šifra je prazna. Nič ni zamenjano."},
        {"A1", "   ", "Nova šifra je prazna."},
        {"A1", "A1  ", "Šifri sta enaki. Nič ni zamenjano."},
        // Else B1's article would go, leaving its lines without one.
        {"Z9", "B1", "Artikla s šifro Z9 ni. Nič ni zamenjano."},
        {"a1", "B1", "Artikla s šifro a1 ni."},
        {"", "B1", "Artikla s prazno šifro ni."},
        {"A1", "B12345678901234", "Šifra artikla ima največ 13 znakov."},
    };
    // Taken once, before the first case: as no case may change anything, it holds for all of them.
    const QString before = everything();
    CodeReplacement r(*c);
    for (const Refused& k : cases) {
        SCOPED_TRACE(std::string(k.oldCode) + " -> " + k.newCode);
        // The question asked beforehand and the replacement itself must give the same reason,
        // since replace() does not rely on refusal() having been called.
        EXPECT_TRUE(r.refusal(k.oldCode, k.newCode).startsWith(QString::fromUtf8(k.text)));
        CodeReplacement::Replaced done = r.replace(k.oldCode, k.newCode);
        EXPECT_FALSE(done);
        EXPECT_TRUE(done.refused.startsWith(QString::fromUtf8(k.text)));
        EXPECT_EQ(everything(), before);
    }
}

TEST_F(ReplacementTest, TheArticleListIsTheReplacementsAloneOrItDoesNotBegin) {
    // A lock object of its own on the same file behaves as another station would, though it lives
    // in this process.
    store::TableLock other(c->file("sifranti"), "arti"); // another station's tool
    ASSERT_TRUE(other.tryUse(store::Use::Exclusive));
    try {
        // The article list is claimed in the constructor, so a busy list is told before there is
        // an object to work with.
        CodeReplacement r(*c);
        ADD_FAILURE() << "began while another held the article list";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), ErrorCode::InUse);
        EXPECT_EQ(e.table(), "arti");
        EXPECT_TRUE(e.message().contains("arti"));
    }
    other.release();
    CodeReplacement r(*c);
    // Even shared use is refused for as long as r lives.
    EXPECT_FALSE(other.tryUse(store::Use::Shared)); // and now no one else has it
    // A second replacement is kept out too, even over the same connection. The braces are needed:
    // CodeReplacement(*c) as a statement would declare a pointer named c.
    EXPECT_THROW(CodeReplacement{*c}, Error);
}

TEST_F(ReplacementTest, ALineTableHeldExclusivelyElsewhereChangesNothing) {
    const QString before = everything();
    CodeReplacement r(*c);
    store::TableLock other(c->file("main"), "dobrarti");
    ASSERT_TRUE(other.tryUse(store::Use::Exclusive));
    // A busy line table comes back as a refusal naming it, not as an exception like the article
    // list in the constructor.
    CodeReplacement::Replaced done = r.replace("A1", "B1");
    EXPECT_FALSE(done);
    EXPECT_TRUE(done.refused.contains("dobrarti"));
    EXPECT_EQ(everything(), before);
    // The tables it did get are free again.
    store::TableLock first(c->file("main"), "zacearti");
    // Exclusive use succeeds while r still exists, so the locks on line tables belong to a single
    // replace() call and are given back when it is refused.
    EXPECT_TRUE(first.tryUse(store::Use::Exclusive));
}

TEST_F(ReplacementTest, AFailureOnTheWayChangesNothing) {
    const QString before = everything();
    // A temporary trigger belongs to this connection and is not stored in the database file.
    // RAISE(ABORT) undoes only the statement that set it off, so the changes made before it in
    // other tables must be taken back by the replacement's own transaction.
    c->exec("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON main.servpart BEGIN SELECT RAISE(ABORT, "
            "'zavrnjeno'); END");
    CodeReplacement r(*c);
    EXPECT_THROW(r.replace("A1", "B1"), Error);
    EXPECT_EQ(everything(), before);
}

// Tables that do not exist are passed over, not taken for a failure, and the replacement still
// reaches the others, such as revearti.
TEST_F(ReplacementTest, AnOlderYearWithoutServiceOrders) {
    c->exec("DROP TABLE servarti");
    c->exec("DROP TABLE servpart");
    CodeReplacement r(*c);
    ASSERT_TRUE(r.replace("A1", "B1"));
    EXPECT_EQ(codes("revearti"), (QStringList{"B1", "B1", "A2"}));
}

} // namespace
} // namespace zop::books::test
