// A grouped layout over a few hundred rows, to PDF and read back as text: the pages, their heads and
// numbers, the group and report totals, the running stock, and the same report in totals only.
#include "fixture.h"
#include "report/format.h"
#include "report/output.h"

#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace zop::report::test {
namespace {

struct Expected {
    Decimal in, out;
};

// Totals worked out here from the rows themselves, apart from the engine.
std::map<QString, Expected> byArticle(const std::vector<store::Row>& rows) {
    std::map<QString, Expected> m;
    for (const store::Row& r : rows) {
        Expected& e = m[std::get<QString>(r.value(4))];
        e.in += std::get<Decimal>(r.value(8));
        e.out += std::get<Decimal>(r.value(9));
    }
    return m;
}

QString n3(const Decimal& d) {
    return formatNumber(d, 3, true);
}

QStringList pdfPages(const Report& r, const QTemporaryDir& dir) {
    const QString pdf = dir.filePath("kartice.pdf");
    writePdf(r, pdf);
    QStringList pages = run("pdftotext", {"-layout", pdf, "-"}).split('\f');
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

// The line of a page that begins with `start`, its blanks made single.
QString lineOf(const QStringList& pages, const QString& start) {
    for (const QString& page : pages)
        for (const QString& l : page.split('\n'))
            if (l.simplified().startsWith(start)) return l.simplified();
    return {};
}

class StockCards : public ::testing::Test {
protected:
    std::vector<store::Row> rows = stockCards(300);
    RowVector source{rows};
    QTemporaryDir dir;
    Input input() const {
        Input in;
        in.rows = &source;
        in.related = related();
        in.bounds = {"Artikel: od A0000 do A9999"};
        return in;
    }
};

TEST_F(StockCards, EveryPageHasItsHeadsAndNumberAndTheTotalsAreRight) {
    const Report r(shipped("skla"), input());
    const QStringList pages = pdfPages(r, dir);
    ASSERT_GT(r.pageCount(), 3);
    ASSERT_EQ(pages.size(), r.pageCount());
    for (int i = 0; i < pages.size(); ++i) {
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Stran %1 / %2").arg(i + 1).arg(r.pageCount()))) << i;
        EXPECT_TRUE(
            pages[i].contains(QRegularExpression("Datum +Dokument +Str\\. +Partner +Prejem +Izdaja +Zaloga")))
            << i;
    }
    // The letterhead, the title and the bounds open the first page only, in their own letters.
    EXPECT_TRUE(pages[0].contains("Trgovina Žužek d.o.o.") && pages[0].contains("Šmartinska cesta 12"));
    EXPECT_TRUE(pages[0].contains("Skladiščne kartice") && pages[0].contains("Artikel: od A0000 do A9999"));
    EXPECT_FALSE(pages[1].contains("Žužek"));

    Decimal in, out;
    for (const auto& [article, e] : byArticle(rows)) {
        // Received, issued, and the stock that the running sum reached.
        EXPECT_TRUE(
            lineOf(pages, "Skupaj " + article)
                .startsWith(
                    QStringLiteral("Skupaj %1 %2 %3 %4").arg(article, n3(e.in), n3(e.out), n3(e.in - e.out))))
            << article.toStdString();
        in += e.in;
        out += e.out;
    }
    // Over the whole report the stock is the sum of the articles' stocks.
    EXPECT_TRUE(lineOf(pages, "Skupaj " + n3(in))
                    .startsWith(QStringLiteral("Skupaj %1 %2 %3").arg(n3(in), n3(out), n3(in - out))));
    // Each group's running stock starts anew: its first row shows that row's own movement.
    const QString first = lineOf(pages, formatDate(QDate(2024, 1, 5)) + " PREV 1009");
    EXPECT_TRUE(first.contains("100,000 100,000")) << first.toStdString();
    EXPECT_TRUE(lineOf(pages, formatDate(QDate(2024, 1, 5)) + " DOBA 1010").contains("3,250 96,750"));
}

TEST_F(StockCards, InTotalsOnlyTheRowsAreLeftOut) {
    Input in = input();
    in.totalsOnly = true;
    const Report r(shipped("skla"), in);
    const QStringList pages = pdfPages(r, dir);
    const QString all = pages.join('\n');
    EXPECT_FALSE(all.contains("DOBA 1010"));
    EXPECT_FALSE(all.contains("Artikel A0001 (kos)"));
    const auto articles = byArticle(rows);
    EXPECT_EQ(all.count(QRegularExpression("Skupaj A\\d{4}")), qsizetype(articles.size()));
    EXPECT_LT(r.pageCount(), Report(shipped("skla"), input()).pageCount());
}

TEST_F(StockCards, PagesAreTheSameWhicheverIsDrawnFirst) {
    const Report r(shipped("skla"), input());
    const int last = r.pageCount() - 1;
    const QImage late = pageImage(r, last, 60);
    EXPECT_EQ(pageImage(r, 1, 60), pageImage(r, 1, 60));
    EXPECT_EQ(pageImage(r, last, 60), late);
}

// Short pages of text, so that most articles run over a page: each page is drawn from the state
// where it was cut, and the sums by kind in the article's footer must come out whole on any page.
TEST_F(StockCards, SumsCarriedOverAPageAreWhole) {
    const QByteArray text = R"frx(title = "Po vrstah"
source = "temp"
page = { text_lines = 14 }
columns = [
  { title = "Vrsta", name = "vrsta", value = "tip_dok", width = 8 },
  { title = "Dokument", value = "sif_dok" },
  { title = "Kolicina", value = "prejem + izdaja", name = "izdaja", decimals = 3 },
]

[[group]]
by = "sif_ar"
footer = [{ each = "tip_dok", cells = { vrsta = "'= ' + tip_dok", sif_dok = "count()", izdaja = "sum(prejem + izdaja)" } }]
)frx";
    const Report r(loadLayout(write(dir, "vrste.frx", text), Finder()), input(), Medium::Text);
    ASSERT_GT(r.pageCount(), 20);
    QStringList got;
    for (const QString& l : r.text().split('\n'))
        if (l.trimmed().startsWith("= ")) got << l.simplified();
    // Worked out from the rows: per article, its kinds in order, how many and how much.
    std::map<QString, std::map<QString, std::pair<int, Decimal>>> kinds;
    for (const store::Row& row : rows) {
        auto& k = kinds[std::get<QString>(row.value(4))][std::get<QString>(row.value(0))];
        ++k.first;
        k.second += std::get<Decimal>(row.value(8)) + std::get<Decimal>(row.value(9));
    }
    QStringList want;
    for (const auto& [article, byKind] : kinds)
        for (const auto& [kind, k] : byKind)
            want << QStringLiteral("= %1 %2 %3").arg(kind).arg(k.first).arg(n3(k.second));
    EXPECT_EQ(got, want);
}

// Two groups and the summary over short pages: each footer totals its own rows, each outer footer
// those of its inner groups, the summary all; a sum written twice is the same sum.
TEST_F(StockCards, NestedGroupsTotalTheirOwnRows) {
    const QByteArray text = R"frx(title = "Skupine"
source = "temp"
page = { text_lines = 14 }
columns = [
  { title = "Oznaka", name = "oznaka", value = "sif_ar", width = 10 },
  { title = "Izdaja", name = "izdaja", value = "izdaja", decimals = 3, total = true },
]

[[group]]
by = "sif_gr"
footer = [{ cells = { oznaka = "'## ' + sif_gr", izdaja = "sum(izdaja) + count() * 0" } }]

[[group]]
by = "sif_ar"
footer = [{ cells = { oznaka = "'# ' + sif_ar", izdaja = "sum(izdaja)" } }]

[summary]
lines = [{ cells = { oznaka = "'### ' + str(count(), 0)", izdaja = "sum(izdaja)" } }]
)frx";
    const Report r(loadLayout(write(dir, "skupine.frx", text), Finder()), input(), Medium::Text);
    ASSERT_GT(r.pageCount(), 20);
    QStringList got;
    for (const QString& l : r.text().split('\n'))
        if (l.trimmed().startsWith("#")) got << l.simplified();
    std::map<QString, std::map<QString, Decimal>> byGroup;
    Decimal all;
    for (const store::Row& row : rows) {
        const Decimal out = std::get<Decimal>(row.value(9));
        byGroup[std::get<QString>(row.value(12))][std::get<QString>(row.value(4))] += out;
        all += out;
    }
    QStringList want;
    for (const auto& [group, articles] : byGroup) {
        Decimal sum;
        for (const auto& [article, out] : articles) {
            want << QStringLiteral("# %1 %2").arg(article, n3(out));
            sum += out;
        }
        want << QStringLiteral("## %1 %2").arg(group, n3(sum));
    }
    want << QStringLiteral("### %1 %2").arg(rows.size()).arg(n3(all));
    EXPECT_EQ(got, want);
}

// Rows read as a file's cursor reads them while the pages are cut: only the columns asked for, the
// others blank. A field that cutting reads and does not ask for would change the pages.
class SomeColumns final : public Source {
public:
    explicit SomeColumns(const RowVector& all)
        : all_(all) {}
    std::int64_t size() const override { return all_.size(); }
    const store::Row& at(std::int64_t i) const override { return all_.at(i); }
    store::LayoutPtr layout() const override { return all_.layout(); }
    const store::Row& readColumns(std::int64_t i, const std::vector<int>& columns) const override {
        const store::Row& r = all_.at(i);
        std::vector<store::Value> values;
        for (int c = 0; c < r.layout()->size(); ++c)
            values.push_back(std::find(columns.begin(), columns.end(), c) != columns.end() ? r.value(c)
                             : std::holds_alternative<QString>(r.value(c)) ? store::Value(QString())
                             : std::holds_alternative<QDate>(r.value(c))   ? store::Value(QDate())
                                                                           : store::Value(Decimal()));
        row_ = store::Row(r.layout(), r.recno(), std::move(values));
        return row_;
    }

private:
    const RowVector& all_;
    mutable store::Row row_;
};

TEST_F(StockCards, CuttingReadsOnlyTheFieldsItNeeds) {
    // Each place a field can stand while the pages are cut, with a field read nowhere else; its
    // value changes a height or a width.
    const char* const places[] = {
        "letterhead = \"{naz_ar} {naz_ar} {naz_ar}\"",
        "page_header = \"{naz_ar} {naz_ar} {naz_ar}\"",
        "page_footer = \"{naz_ar} {naz_ar} {naz_ar}\"",
        "group = { by = \"sif_gr\", header = \"x\" }",
        "group = { by = \"sif_ar\", header = \"{naz_ar} {naz_ar} {naz_ar}\" }",
        "group = { by = \"sif_ar\", header = { lines = [\"x\"], when = \"sif_pp = 'P1'\" } }",
        "group = { by = \"sif_ar\", footer = [{ cells = { izdaja = \"sum(cena)\" } }] }",
        // The lines after a repeated one read the group's last row again, not that of the repeat.
        "group = { by = \"sif_ar\", footer = [{ each = \"tip_dok\", cells = { izdaja = \"count()\" } }, "
        "{ text = \"x\", when = \"tip_dok = 'DOBA'\" }] }",
        "related = { arti = \"sif_ar\" }\ngroup = { by = \"sif_gr\", header = \"{arti.naz_ar} {arti.naz_ar} "
        "{arti.naz_ar} {arti.naz_ar} {arti.naz_ar}\" }",
        "detail = [{ text = \"x\", when = \"sif_sm = '01'\" }]",
        "detail = { lines = [\"x\"], when = \"sif_dok > 1005\" }",
        "detail = [{ text = \"{naz_ar} {naz_ar} {naz_ar} {naz_ar} {naz_ar} {naz_ar}\" }]",
        "columns = [{ title = \"Naziv\", value = \"naz_ar\", width = 8, wrap = true }]",
        "columns = [{ title = \"Prejem\", value = \"prejem * 100000000\", when = \"sif_pp = 'P1'\" }]",
        "columns = [{ title = \"Zaloga\", value = \"prejem - izdaja\", running = true }]",
    };
    QByteArray summary = "summary = \"";
    for (int n = 0; n < 80; ++n)
        summary += "{naz_ar} "; // over more than a page
    summary += "\"";
    std::vector<QByteArray> all(std::begin(places), std::end(places));
    all.push_back(summary);
    int i = 0;
    for (const QByteArray& place : all) {
        QByteArray text = "title = \"T\"\nsource = \"temp\"\npage = { text_lines = 30, text_width = 60 }\n";
        text += place;
        if (!place.contains("columns")) text += "\ncolumns = [{ title = \"Izdaja\", value = \"izdaja\" }]";
        const QString name = write(dir, QStringLiteral("mesto%1.frx").arg(++i), text + "\n");
        const Report whole(loadLayout(name, Finder()), input(), Medium::Text);
        const SomeColumns some(source);
        Input in = input();
        in.rows = &some;
        const Report cut(loadLayout(name, Finder()), in, Medium::Text);
        EXPECT_EQ(cut.pageCount(), whole.pageCount()) << place.toStdString();
        EXPECT_EQ(cut.text(), whole.text()) << place.toStdString();
    }
}

TEST_F(StockCards, ANamedValueIsWorkedOutOncePerRowAndStillAsWritten) {
    // The same layout with its values by name and written out where they stand: every row, footer
    // and repeated line must print alike, also while the pages are cut from some columns only.
    const QByteArray body =
        "title = \"T\"\nsource = \"temp\"\npage = { text_lines = 30, text_width = 80 }\n"
        "detail = [{ text = \"{@Z} {@D}\", when = \"@D > 0\" }]\n"
        "[[group]]\nby = \"sif_gr\"\nfooter = [{ cells = { a = \"@V\", b = \"sum(@D)\" } }]\n"
        "[[group]]\nby = \"sif_ar\"\nfooter = [{ cells = { a = \"@V + count()\", b = \"sum(@Z)\" } }, "
        "{ each = \"tip_dok\", cells = { a = \"sum(@D)\", b = \"@V\" } }]\n"
        "[[columns]]\ntitle = \"A\"\nname = \"a\"\nvalue = \"@Z\"\ntotal = true\n"
        "[[columns]]\ntitle = \"B\"\nname = \"b\"\nvalue = \"@D + @Z\"\ntotal = true\n";
    QByteArray named = body, inline_ = body;
    named.replace("@Z", "zaloga").replace("@D", "dvakrat").replace("@V", "vsota");
    named += "[values]\nzaloga = \"prejem - izdaja\"\ndvakrat = \"zaloga * 2\"\nvsota = \"sum(prejem)\"\n";
    inline_.replace("@Z", "(prejem - izdaja)")
        .replace("@D", "((prejem - izdaja) * 2)")
        .replace("@V", "sum(prejem)");
    const SomeColumns some(source);
    Input cut = input();
    cut.rows = &some;
    const Report want(loadLayout(write(dir, "napisano.frx", inline_), Finder()), input(), Medium::Text);
    for (const Input& in : {input(), cut}) {
        const Report got(loadLayout(write(dir, "poimenovano.frx", named), Finder()), in, Medium::Text);
        EXPECT_EQ(got.pageCount(), want.pageCount());
        EXPECT_EQ(got.text(), want.text());
    }
    EXPECT_GT(want.pageCount(), 3);
}

} // namespace
} // namespace zop::report::test
