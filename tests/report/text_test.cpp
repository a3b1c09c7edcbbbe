// Plain text: a receipt as the till's journal keeps it, compared whole; numbers never cut.
#include "fixture.h"
#include "report/output.h"

#include <QFile>
#include <gtest/gtest.h>

namespace zop::report::test {
namespace {

TEST(PlainText, ReceiptForTheJournal) {
    RowVector rows(receiptLines());
    Input in;
    in.rows = &rows;
    in.related = related();
    QTemporaryDir dir;
    const QString path = dir.filePath("TRAK.TXT");
    writeText(Report(shipped("malo"), in, Medium::Text), path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()).toStdString(), "Trgovina Žužek d.o.o.\n"
                                                            "Šmartinska cesta 12\n"
                                                            "1000 Ljubljana\n"
                                                            "Davčna številka: SI12345678   Matična\n"
                                                            "številka: 1234567000\n"
                                                            "Telefon: 01 234 56 78   TRR: SI56 0201\n"
                                                            "0001 2345 678\n"
                                                            "----------------------------------------\n"
                                                            "\n"
                                                            "RAČUN ŠT. 5\n"
                                                            "Datum: 8. 03. 2024\n"
                                                            "\n"
                                                            "Artikel           Kol.     Cena   Znesek\n"
                                                            "----------------------------------------\n"
                                                            "Kruh polbeli     1,000     2,10     2,10\n"
                                                            "Mleko 3,5 %      2,000     1,15     2,30\n"
                                                            "Jajca, 10 kosov  1,000     3,49     3,49\n"
                                                            "                                --------\n"
                                                            "Skupaj                              7,89\n"
                                                            "ZA PLAČILO                      8,00 SIT\n"
                                                            "Gotovina                           20,00\n"
                                                            "\n"
                                                            "            Hvala za nakup!\n");
}

TEST(PlainText, ANumberWiderThanItsColumnWidensIt) {
    const store::LayoutPtr t = table("t", {"naz C 30", "znesek N 19 2", "opomba C 10"});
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
