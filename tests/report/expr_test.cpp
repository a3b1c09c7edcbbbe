// The expression language through a whole run: each case is one detail line of a plain-text report.
#include "fixture.h"

#include <gtest/gtest.h>

namespace zop::report::test {
namespace {

struct Case {
    const char* expr;
    const char* shown;
};

const Case cases[] = {
    {"kolicina", "2,500"},
    {"kolicina * cena", "4,975"}, // exact: the product keeps every digit
    {"round(kolicina * cena, 2)", "4,98"},
    {"round(-kolicina * cena, 2)", "-4,98"}, // half away from zero, and a plain minus
    {"0.1 + 0.2 = 0.3", "Da"},
    {"1 / 3", "0,33"},
    {"round(10 / 3, 4)", "3,3333"},
    {"cena / nic", ""}, // a division by zero is an empty cell
    {"cena / nic + 1", ""},
    {"num(1234567.891, 2)", "1.234.567,89"},
    {"str(1234567.891, 2)", "1234567,89"},
    {"psif_dok", "17"}, // a whole number, a document's, has no separators
    {"m.psif_dok + 1", "18"},
    {"num(prej1)", "1.234,50"},
    {"2 - 5", "-3"},
    {"int(-2.7)", "-2"},
    {"abs(-2.5)", "2,5"},
    {"naz_ar + ' / ' + sif_ar", "Čaj šipek / A1"},
    {"sif_ar = 'A1   '", "Da"}, // codes compare without trailing blanks
    {"upper(naz_ar)", "ČAJ ŠIPEK"},
    {"'[' + pad(sif_ar, 5) + '|' + lpad(sif_ar, 5) + '|' + cpad('ab', 6) + ']'", "[A1   |   A1|  ab  ]"},
    {"left(naz_ar, 3) + '-' + right(naz_ar, 3) + '-' + substr(naz_ar, 5, 3)", "Čaj-pek-šip"},
    {"len(naz_ar)", "9"},
    {"'<' + trim('  x  ') + '><' + ltrim('  x') + '><' + rtrim('x  ') + '>'", "<x><x><x>"},
    {"lower('ŽAGA')", "žaga"},
    {"date(datum)", "8. 03. 2024"},
    {"date(datum, 'dd.MM.yyyy')", "08.03.2024"},
    {"datum + 30", "7. 04. 2024"},
    {"datum - datum1", "7"},
    {"month(datum) = 3 and day(datum) = 8 and year(datum) = 2024", "Da"},
    {"if(kolicina > 2, 'več', 'manj')", "več"},
    {"not zaloga or kolicina < 1", "Ne"},
    {"empty(opomba) + ' ' + empty(naz_ar)", "Da Ne"},
    {"arti.naz_ar", "Artikel A1"},
    {"grup.naz_gr", ""}, // no such row: empty
    {"page", "1"},
};

TEST(Expressions, GiveWhatTheLineShows) {
    const store::LayoutPtr t = table("t", {"sif_ar C 13", "naz_ar C 30", "kolicina N 19 3", "cena N 19 2",
                                           "nic N 10", "datum D", "opomba M", "zaloga L", "sif_gr C 4"});
    RowVector rows({row(t, {QString("A1"), QString("Čaj šipek"), dec("2.5"), dec("1.99"), Decimal(),
                            QDate(2024, 3, 8), QString(), true, QString()})});
    QByteArray text =
        "heading = false\npage_footer = false\n[related]\narti = \"sif_ar\"\ngrup = \"sif_gr\"\n"
        "[detail]\nlines = [\n";
    for (const Case& c : cases)
        text += QByteArray("  { text = \"{") + c.expr + "}\", wrap = false },\n";
    text += "]\n";
    QTemporaryDir dir;
    Input in;
    in.rows = &rows;
    in.related = related();
    in.variables = {{"psif_dok", Decimal(17)}, {"prej1", dec("1234.50")}, {"datum1", QDate(2024, 3, 1)}};
    Report r(loadLayout(write(dir, "izrazi.frx", text), Finder()), in, Medium::Text);
    const QStringList lines = r.text().split('\n');
    ASSERT_GE(lines.size(), qsizetype(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(lines[qsizetype(i)].toStdString(), cases[i].shown) << cases[i].expr;
}

} // namespace
} // namespace zop::report::test
