// Plain text: a receipt as the till's journal keeps it, compared whole; numbers never cut.
#include "fixture.h"
#include "report/format.h"
#include "report/output.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace zop::report::test {
namespace {

// Follows the receipt through writeText to the file and back, so the encoding and the line ends
// are checked with the layout.
TEST(PlainText, ReceiptForTheJournal) {
    RowVector rows(receiptLines());
    Input in;
    in.rows = &rows;
    in.related = related();
    // The amount to pay and its worth in euros come from the caller, not from the rows: they print
    // as "ZA PLAČILO 8,00" and "v EUR 0,04", while the lines themselves add up to 7,89.
    in.variables = {{"pzaplacilo", Decimal(8)}, {"peur", dec("0.04")}};
    QTemporaryDir dir;
    const QString path = dir.filePath("TRAK.TXT");
    writeText(Report(shipped("malo"), in, Medium::Text), path);
    QFile f(path);
    // Opened without the Text flag, so line ends are not translated and the file must hold the
    // very bytes compared below.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The sums hang together: 2,10 + 2,30 + 3,49 = 7,89, and the bases and taxes give the same,
    // 6,82 + 1,07. The change is reckoned from the amount to pay, 20,00 - 8,00 = 12,00, not from
    // the sum of the lines.
    EXPECT_EQ(QString::fromUtf8(f.readAll()).toStdString(), "Trgovina Žužek d.o.o.\n"
                                                            "Šmartinska cesta 12\n"
                                                            "1000 Ljubljana\n"
                                                            "Davčna številka: SI12345678\n"
                                                            "Matična številka: 1234567000\n"
                                                            "Telefon: 01 234 56 78   TRR: SI56 0201\n"
                                                            "0001 2345 678\n"
                                                            "----------------------------------------\n"
                                                            "\n"
                                                            "RAČUN ŠT. 5\n"
                                                            "Datum: 8. 03. 2024\n"
                                                            "Prodajalec: Ana\n"
                                                            "----------------------------------------\n"
                                                            "\n"
                                                            "Artikel           Kol.     Cena   Znesek\n"
                                                            "----------------------------------------\n"
                                                            "Kruh polbeli     1,000     2,10     2,10\n"
                                                            "Mleko 3,5 %      2,000     1,15     2,30\n"
                                                            "Jajca, 10 kosov  1,000     3,49     3,49\n"
                                                            "                                --------\n"
                                                            "Skupaj                              7,89\n"
                                                            "ZA PLAČILO                      8,00 SIT\n"
                                                            "v EUR                           0,04 EUR\n"
                                                            "\n"
                                                            "Gotovina                       20,00 SIT\n"
                                                            "Vračilo                        12,00 SIT\n"
                                                            "\n"
                                                            "Stopnja       Osnova         DDV\n"
                                                            "19 %            4,69        0,90\n"
                                                            "8 %             2,13        0,17\n"
                                                            "skupaj          6,82        1,07\n"
                                                            "\n"
                                                            "            Hvala za nakup!\n");
}

// Half a kilo at 100,99 is 50,495, which the till asks as 50 tolars; the line keeps 50,50. Both
// receipts say what the till asked, not the rounded lines rounded again.
TEST(PlainText, AReceiptAsksTheTillsAmountNotItsRoundedLines) {
    const store::LayoutPtr t =
        table("malotemp",
              {"sif_dok N 10",    "datum_dok D",    "sif_ar C 13",   "naz_ar C 30",    "kolicina N 19 3",
               "mpcena N 19 2",   "cena N 19 2",    "znesek N 19 2", "davcni_zav N 1", "gotovina N 19 2",
               "cek N 19 2",      "kartica N 19 2", "bon N 19 2",    "naz_up C 20",    "stopnja_da N 5 2",
               "davek N 19 2",    "vrsta1 C 50",    "vrsta2 C 50",   "vrsta3 C 50",    "sif_de C 3",
               "tecaj_de N 20 10"});
    // Values go by position, in the order of the fields above: a Decimal for N, a QDate for D, a
    // QString for C. A field added to the table needs its value at the same place here.
    RowVector rows({row(
        t, {Decimal(6),   QDate(2024, 3, 8), QString("2100003"), QString("Banane"), dec("0.5"), dec("100.99"),
            dec("93.51"), dec("50.50"),      Decimal(1),         dec("50"),         Decimal(),  Decimal(),
            Decimal(),    QString("Ana"),    dec("8"),           dec("3.74"),       QString(),  QString(),
            QString(),    QString(),         Decimal()})});
    for (const char* layout : {"malo", "malozav"}) {
        Input in;
        in.rows = &rows;
        in.related = related();
        // The cash in the row is 50 and so is the amount to pay, so there is nothing to give back
        // and no "Vračilo" may print. Reckoned against the line's 50,50 the two would differ by
        // half a tolar.
        in.variables = {{"pzaplacilo", Decimal(50)}, {"peur", dec("0.21")}};
        // simplified() turns runs of blanks and line breaks into single blanks, so the phrases are
        // found whatever the column widths of the two layouts.
        const QString text = Report(shipped(layout), in, Medium::Text).text().simplified();
        EXPECT_TRUE(text.contains("ZA PLAČILO 50,00 SIT")) << layout << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains("Vračilo")) << layout;
    }
}

// Two receipts in euros at two rates and one in tolars: the ways of paying add tolars, and the euros
// stand beside them, each receipt at its own rate.
TEST(PlainText, TheDayReportAddsTolarsAndSaysWhatCameInAnotherCurrency) {
    const store::LayoutPtr t =
        table("malodnev", {"sif_dok N 10", "datum_dok D", "sif_ar C 13", "naz_ar C 30", "kolicina N 19 3",
                           "mpcena N 19 2", "rabat N 5 2", "znesek N 19 2", "davek N 19 2",
                           "stopnja_da N 5 2", "gotovina N 19 2", "cek N 19 2", "kartica N 19 2",
                           "bon N 19 2", "sif_de C 3", "tecaj_de N 20 10"});
    // One article line per receipt with a quantity of 1, so `amount` serves as both the price and
    // the line's value. `cash` and `cards` are in tolars even when the currency is EUR; dividing
    // them by `rate` gives the euros.
    auto line = [&](int number, const char* amount, const char* cash, const char* cards, const char* currency,
                    const char* rate) {
        return row(t, {Decimal(number), QDate(2024, 3, 8), QString("A"), QString("Artikel"), Decimal(1),
                       dec(amount), Decimal(), dec(amount), Decimal(), Decimal(), dec(cash), Decimal(),
                       dec(cards), Decimal(), QString(currency), dec(rate)});
    };
    // Cash is 7189,20 + 1000 + 240 = 8429,20 and cards 240. The euros are 7189,20 / 239,64 = 30
    // and 480 / 240 = 2, so 32, worth 7189,20 + 480 = 7669,20 tolars. Paid less owed is 317,20 + 0
    // + 10 = 327,20. One rate used for both euro receipts would not give these 32 euros.
    RowVector rows({line(1, "6872", "7189.20", "0", "EUR", "239.64"), // 30 €, 317.20 back
                    line(2, "1000", "1000", "0", "", "0"),
                    line(3, "470", "240", "240", "EUR", "240")}); // 1 € cash and 1 € by card
    Input in;
    in.rows = &rows;
    in.related = related();
    const QString text = Report(shipped("maloz"), in, Medium::Text).text().simplified();
    for (const char* part :
         {"Gotovina 8.429,20", "Kartice 240,00", "od tega prejeto v EUR: 32,00 EUR 7.669,20",
          "Razlika (vračilo, zaokrožitev) 327,20"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("prejeto v :")) << "the tolar is no other currency";
    // The tolars of the other currency stand in the amounts' column, as the ways of payment do.
    const QStringList lines = Report(shipped("maloz"), in, Medium::Text).text().split(u'\n');
    // The amount is the last thing on its line, so the line's full length is the column where the
    // amount ends. The start is looked for in the trimmed line, but the length is that of the
    // untrimmed one, with its indent. Gives -1 when no line begins so.
    auto endOf = [&](const char* start) {
        for (const QString& l : lines)
            if (l.trimmed().startsWith(QString::fromUtf8(start)))
                return l.trimmed().isEmpty() ? -1 : int(l.size());
        return -1;
    };
    // Without this, two lines that are both missing would give -1 each and pass as aligned.
    EXPECT_NE(endOf("Gotovina"), -1);
    EXPECT_EQ(endOf("od tega prejeto"), endOf("Gotovina"));
    // Set to a folder, the variable ZOP_SHOTS makes the test also leave the report there as a PDF
    // to look at. Unset or empty, nothing is written.
    if (QString shots = qEnvironmentVariable("ZOP_SHOTS"); !shots.isEmpty())
        writePdf(Report(shipped("maloz"), in), QDir(shots).filePath("maloz.pdf"));
}

// A number wider than written takes its room from the texts beside it, but never from a date, nor
// below a heading's longest word: the date stands whole, and "Dokument" does not break inside.
TEST(PlainText, AWideNumberTakesNoRoomFromADateNorFromAHeadingsWord) {
    const store::LayoutPtr t = table("t", {"datum D", "dok C 20", "znesek N 19 2", "sif_gr C 4"});
    // A day and a month of two digits make the date as long as it gets, and 1.234.567,89 takes 12
    // characters where the layout gives its column 6. The missing room has to come from the other
    // columns, as the page is held to 44.
    RowVector rows({row(t, {QDate(2024, 12, 28), QString("PREV 1000"), dec("1234567.89"), QString("G1")})});
    QTemporaryDir dir;
    const QString layout = write(dir, "ozko.frx",
                                 "title = \"Ozko\"\npage_footer = false\nheading = false\n"
                                 "page = { text_width = 44 }\n"
                                 "columns = [\n"
                                 "  { title = \"Datum\", value = \"datum\" },\n"
                                 "  { title = \"Dokument\", value = \"dok\", width = 12 },\n"
                                 "  { title = \"Znesek\", value = \"znesek\", width = 6 },\n"
                                 "  { title = \"Skupina\", value = \"sif_gr\" },\n"
                                 "]\n");
    Input in;
    in.rows = &rows;
    const QStringList lines = Report(loadLayout(layout, Finder()), in, Medium::Text).text().split('\n');
    ASSERT_GE(lines.size(), 3);
    // The widths are left open by simplified(), but not the breaks: a heading, date or number
    // broken inside would carry its rest to another line, and the line compared here would no
    // longer match.
    EXPECT_EQ(lines[0].simplified().toStdString(), "Datum Dokument Znesek Skupina");
    EXPECT_EQ(lines[2].simplified().toStdString(),
              (formatDate(QDate(2024, 12, 28)) + " PREV 1000 1.234.567,89 G1").toStdString());
}

TEST(PlainText, ANumberWiderThanItsColumnWidensIt) {
    const store::LayoutPtr t = table("t", {"naz C 30", "znesek N 19 2", "opomba C 10"});
    // The total, 1.234.567,89 - 5,00 = 1.234.562,89, is 12 characters long like the first amount,
    // so the column must grow from 4 to 12 for both the rows and the total.
    RowVector rows({row(t, {QString("Prvi"), dec("1234567.89"), QString("a")}),
                    row(t, {QString("Drugi, z dolgim imenom"), dec("-5"), QString("b")})});
    QTemporaryDir dir;
    const QString layout = write(dir, "ozko.frx",
                                 "title = \"Ozko\"\npage_footer = false\nheading = false\n"
                                 "columns = [\n"
                                 "  { title = \"Naziv\", value = \"naz\", width = 8 },\n"
                                 "  { title = \"Znesek\", value = \"znesek\", width = 4, total = true },\n"
                                 "  { title = \"Op.\", value = \"opomba\", width = 3 },\n"
                                 "]\n");
    Input in;
    in.rows = &rows;
    // The widths come to 8 + 12 + 3 and two single gaps, 25, the length of the rule. The text
    // gives way where the number does not: "Drugi, z dolgim imenom" is cut to its first 8
    // characters. Lines end with their last character, not padded to the full width.
    EXPECT_EQ(Report(loadLayout(layout, Finder()), in, Medium::Text).text().toStdString(),
              "Naziv          Znesek Op.\n"
              "-------------------------\n"
              "Prvi     1.234.567,89 a\n"
              "Drugi, z        -5,00 b\n"
              "         ------------\n"
              "Skupaj   1.234.562,89\n");
}

} // namespace
} // namespace zop::report::test

namespace zop::report::test {
namespace {

// Sorted in the Slovenian alphabet (č after c, š after s), filtered, grouped, with a running sum.
TEST(PlainText, FilteredSortedAndGroupedRows) {
    // The rows are given with the groups mixed, so the engine has to sort them before it can
    // group.
    const store::LayoutPtr t = table("t", {"naz C 20", "skupina C 2", "znesek N 10 2"});
    std::vector<store::Row> given;
    for (auto [name, group, amount] : {std::tuple{"Šipek", "B", "1.5"},
                                       {"Cvet", "A", "2"},
                                       {"Čaj", "A", "3.25"},
                                       {"Sok", "B", "0"},
                                       {"Zelje", "B", "4"},
                                       {"Drobiž", "A", "-1"}})
        given.push_back(row(t, {QString(name), QString(group), dec(amount)}));
    RowVector rows(given);
    QTemporaryDir dir;
    // The first sort key is the group's own field, which brings each group's rows together; the
    // second orders names downwards within a group. Neither money column restarts at a group, so
    // the one marked `running` goes on through the whole report.
    const QString layout =
        write(dir, "izbor.frx",
              "title = \"Izbor\"\npage_footer = false\nheading = false\n"
              "filter = \"znesek <> 0\"\n"
              "order = [\"skupina\", \"naz desc\"]\n"
              "group = [{ by = \"skupina\", header = \"Skupina {skupina}\" }]\n"
              "columns = [\n"
              "  { title = \"Naziv\", value = \"naz\", width = 8 },\n"
              "  { title = \"Znesek\", value = \"znesek\", width = 6, total = true },\n"
              "  { title = \"Vse\", value = \"znesek\", width = 6, running = true, total = true },\n"
              "]\n"
              "summary = [{ totals = \"Skupaj\" }, \"Vrstic: {count()}\"]\n");
    Input in;
    in.rows = &rows;
    // Sok with its 0 is filtered out before anything is counted, hence 5 rows of the 6. Downwards
    // the names go Drobiž, Čaj, Cvet, since č follows c. The running sum reaches 4,25 in A and
    // goes on to 8,25 and 9,75 in B. In a total line that column shows the sum reached, 9,75,
    // while the plain one shows B's own 5,50.
    EXPECT_EQ(Report(loadLayout(layout, Finder()), in, Medium::Text).text().toStdString(),
              "Naziv    Znesek    Vse\n"
              "----------------------\n"
              "Skupina A\n"
              "Drobiž    -1,00  -1,00\n"
              "Čaj        3,25   2,25\n"
              "Cvet       2,00   4,25\n"
              "         ------ ------\n"
              "Skupaj A   4,25   4,25\n"
              "Skupina B\n"
              "Zelje      4,00   8,25\n"
              "Šipek      1,50   9,75\n"
              "         ------ ------\n"
              "Skupaj B   5,50   9,75\n"
              "         ------ ------\n"
              "Skupaj     9,75   9,75\n"
              "Vrstic: 5\n");
}

TEST(PlainText, NoRowsSaySo) {
    const store::LayoutPtr t = table("t", {"naz C 20", "znesek N 10 2"});
    // The table's fields are passed along, as there is no row to take them from and the columns
    // still name them.
    RowVector rows({}, t);
    QTemporaryDir dir;
    const QString layout = write(dir, "prazno.frx",
                                 "title = \"Prazno\"\npage = { text_width = 31 }\n"
                                 "columns = [{ title = \"Naziv\", value = \"naz\" }, { title = \"Znesek\", "
                                 "value = \"znesek\", total = true }]\n");
    Input in;
    in.rows = &rows;
    in.bounds = {"Datum: od 1. 01. 2024"};
    // The heads still print, but no total line, although Znesek asks for a total. Title and bounds
    // are centred in the 31 characters: (31 - 21) / 2 = 5 blanks before the bounds, and 12 before
    // the 6 letters of the title. This layout keeps its heading and page footer, so the title
    // stands again beside the page number, and an empty report is still one page.
    EXPECT_EQ(Report(loadLayout(layout, Finder()), in, Medium::Text).text().toStdString(),
              "            Prazno\n"
              "     Datum: od 1. 01. 2024\n"
              "\n"
              "Naziv                    Znesek\n"
              "-------------------------------\n"
              "Ni podatkov za izpis.\n"
              "Prazno              Stran 1 / 1\n");
}

} // namespace
} // namespace zop::report::test

namespace zop::report::test {
namespace {

// Two groups, the inner closing before the outer; a memo wraps within its column.
TEST(PlainText, NestedGroupsCloseInnermostFirst) {
    // The field `opis` is a memo (M), and this is what makes its column wrap without being told
    // to; the C field in the test of the widened number is cut to one line instead.
    const store::LayoutPtr t = table("t", {"kraj C 10", "kupec C 10", "opis M", "znesek N 10 2"});
    std::vector<store::Row> given;
    for (auto [town, buyer, memo, amount] : {std::tuple{"Bled", "Ana", "kratko", "1"},
                                             {"Bled", "Ana", "dolg opis, ki se lomi", "2"},
                                             {"Bled", "Bojan", "", "4"},
                                             {"Kranj", "Ana", "", "8"}})
        given.push_back(row(t, {QString(town), QString(buyer), QString(memo), dec(amount)}));
    RowVector rows(given);
    QTemporaryDir dir;
    const QString layout = write(dir, "skupine.frx",
                                 "title = \"Skupine\"\npage_footer = false\nheading = false\nheads = false\n"
                                 "group = [{ by = \"kraj\", footer = \"Kraj {kraj}\" },\n"
                                 "         { by = \"kupec\", footer = \"Kupec {kupec}\" }]\n"
                                 "columns = [\n"
                                 "  { title = \"Opis\", value = \"opis\", width = 10 },\n"
                                 "  { title = \"Znesek\", value = \"znesek\", width = 6, total = true },\n"
                                 "]\n");
    Input in;
    in.rows = &rows;
    // Ana buys in both towns and is totalled in each apart, 1 + 2 = 3,00 in Bled and 8,00 in
    // Kranj. When the town changes, Bojan's footer comes first and then that of Bled, 3 + 4 =
    // 7,00. The memo breaks into two lines of 10 characters with its amount on the first, and an
    // empty memo still leaves its row a line. "Kupec Bojan" has 11 characters for a column of 10
    // and loses the last.
    EXPECT_EQ(Report(loadLayout(layout, Finder()), in, Medium::Text).text().toStdString(),
              "kratko       1,00\n"
              "dolg opis,   2,00\n"
              "ki se lomi\n"
              "           ------\n"
              "Kupec Ana    3,00\n"
              "             4,00\n"
              "           ------\n"
              "Kupec Boja   4,00\n" // a label gives way to the totals
              "           ------\n"
              "Kraj Bled    7,00\n"
              "             8,00\n"
              "           ------\n"
              "Kupec Ana    8,00\n"
              "           ------\n"
              "Kraj Kranj   8,00\n"
              "           ------\n"
              "Skupaj      15,00\n");
}

} // namespace
} // namespace zop::report::test

namespace zop::report::test {
namespace {

// A line repeated for every rate: in a footer over its group's rows, in the summary over all, in
// the order of the rates; its fields read that rate's rows and its `when` each rate apart.
TEST(PlainText, ALineStandsOncePerValue) {
    const store::LayoutPtr t = table("t", {"dok N 5", "stopnja N 5 2", "osnova N 10 2"});
    // Rate 22 comes both before and after 9.5 in the first document, so its rows have to be
    // gathered from places that do not touch.
    std::vector<store::Row> given;
    for (auto [doc, rate, base] : {std::tuple{"1", "22", "10"},
                                   {"1", "9.5", "4"},
                                   {"1", "22", "6"},
                                   {"2", "0", "3"},
                                   {"2", "22", "1"}})
        given.push_back(row(t, {dec(doc), dec(rate), dec(base)}));
    RowVector rows(given);
    QTemporaryDir dir;
    // A cell finds its column by `name`, or, for Osnova, which has none, by the field its value
    // reads. The `each` in the footer gathers the rates of one document, the one in the summary
    // those of all the rows.
    const QString layout =
        write(dir, "stopnje.frx",
              "title = \"Stopnje\"\npage_footer = false\nheading = false\nheads = false\n"
              "columns = [{ title = \"Opis\", name = \"opis\", value = \"str(dok)\", width = 12 },\n"
              "           { title = \"Osnova\", value = \"osnova\", width = 6 },\n"
              "           { title = \"DDV\", name = \"ddv\", value = \"osnova * stopnja / 100\", width = 6, "
              "decimals = 2 }]\n"
              "[[group]]\nby = \"dok\"\nheader = false\n"
              "footer = [{ each = \"stopnja\", cells = { opis = \"'  ' + str(stopnja, 1) + ' %'\", "
              "osnova = \"sum(osnova)\" } }]\n"
              "[summary]\nlines = [\"Vse stopnje:\", { each = \"stopnja\", when = \"stopnja > 0\", cells = { "
              "opis = \"str(stopnja, 1) + ' % x' + str(count())\", osnova = \"sum(osnova)\", "
              "ddv = \"sum(osnova * stopnja / 100)\" } }]\n");
    Input in;
    in.rows = &rows;
    // Rates are ordered as numbers: 9,5 stands before 22,0, which as text would come first.
    // Document 1 has 10 + 6 = 16,00 at 22 %. The summary adds the 1,00 of document 2, so 17,00
    // from 3 rows with a tax of 17 * 22 / 100 = 3,74. Rate 0 has its line in the footer of
    // document 2, but `when` drops it from the summary, and the other rates stay.
    EXPECT_EQ(Report(loadLayout(layout, Finder()), in, Medium::Text).text().toStdString(),
              "1             10,00   2,20\n"
              "1              4,00   0,38\n"
              "1              6,00   1,32\n"
              "  9,5 %        4,00\n"
              "  22,0 %      16,00\n"
              "2              3,00   0,00\n"
              "2              1,00   0,22\n"
              "  0,0 %        3,00\n"
              "  22,0 %       1,00\n"
              "Vse stopnje:\n"
              "9,5 % x1       4,00   0,38\n"
              "22,0 % x3     17,00   3,74\n");
}

} // namespace
} // namespace zop::report::test
