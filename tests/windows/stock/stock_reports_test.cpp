// The stock, stock-value and turnover reports over the sample firm: the bounds each member offers,
// and figures read from what they print that must agree with each other.
#include "books/station.h"
#include "printing/sample_firm.h"
#include "report/report.h"
#include "store/sqlite.h"
#include "support/expected_prompts.h"
#include "support/keys.h"
#include "support/shots.h"
#include "ui/chart_view.h"
#include "ui/chart_window.h"
#include "ui/field.h"
#include "ui/preview_print.h"
#include "ui/print_run.h"
#include "windows/stock/analiza.h"
#include "windows/stock/dobapopu.h"
#include "windows/stock/stock_reports.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace zop::windows::stock {
namespace {

using books::printing::test::sampleFirm;

// Checks the stock reports against each other rather than against fixed totals: a window is built,
// its report taken as text, and the figures read back from that text must add up or agree. The
// fixture logs a station in over the sample firm's own connection, so rows a test inserts there
// are what the reports then read; they have to be inserted before the report is run, and nothing
// here takes them out again. Other tests look at the windows themselves: which bounds are enabled,
// what closes them, and what the charts draw.
class StockReports : public ::testing::Test {
protected:
    // Declared before the station, which is handed a reference to it: members are constructed in
    // the order of their declaration.
    testing::ExpectedPrompts prompts;
    books::Station station{*sampleFirm().installation, sampleFirm().data, *sampleFirm().connection, prompts};

    // The user is logged in before any test builds a window on the station.
    void SetUp() override { station.logIn({QStringLiteral("1"), QStringLiteral("Test"), 5}); }

    // The sample year sells some articles before they come in: each engine run asks about it.
    QString printed(const char* name) {
        // Queued before the run that raises the question, one for each call. A member that runs no
        // engine must not come through here, or the answer is left over and prompts.done() fails
        // at the end of the test.
        prompts.expect(QStringLiteral("Izpis ima napake. Pokažem?"), Answer::No, QStringLiteral("Napaka"));
        StockReport w(station, QString::fromLatin1(name));
        return w.reportOf(report::Medium::Text).text();
    }
};

// The numbers of the last printed line that begins with `label`, as a reader takes them: 1.234,56
// or -7,00.
std::vector<Decimal> figures(const QString& text, const QString& label) {
    // Turned round so that the first match is the last such line: a label like "Skupaj" may also
    // begin lines further up.
    QStringList lines = text.split(QLatin1Char('\n'));
    std::reverse(lines.begin(), lines.end());
    for (const QString& line : lines)
        if (line.trimmed().startsWith(label)) {
            std::vector<Decimal> out;
            // Only numbers with a decimal comma count, so bare codes and counters on the line are
            // passed over. "1.234,56" loses its dots to become "1234,56", then "1234.56" for
            // Decimal. The search starts behind the label, whose own digits are never read.
            const QRegularExpression number(QStringLiteral("-?[0-9][0-9.]*,[0-9]+"));
            for (const auto& m : number.globalMatch(line.mid(line.indexOf(label) + label.size())))
                out.push_back(Decimal::mustParse(
                    m.captured().remove(QLatin1Char('.')).replace(',', '.').toStdString()));
            return out;
        }
    // A missing line is reported with the whole text but does not stop the test by itself; callers
    // assert the size of the empty result before they index it.
    ADD_FAILURE() << "no line with " << label.toStdString() << " in\n" << text.toStdString();
    return {};
}

TEST_F(StockReports, GoodsAndServicesMakeAllTurnoverAndTheCardsCloseAtTheStockValue) {
    // Besides the sample's sales: a service on its first delivery note, and at the till a service
    // and a code that the article list lacks, both of which count as services.
    store::Connection& c = *sampleFirm().connection;
    // min(sif_dok) hangs the line on a delivery note that exists, whatever its number, so the
    // service has a header with a date to be reported under.
    c.exec("INSERT INTO dobaarti (sif_dok, sif_ar, naz_ar, kolicina, cena, rabat, ncena, stopnja_da, znesek) "
           "SELECT min(sif_dok), 'S01', 'Prevoz', 12000, 5000, 1000, 6100, 2200, 0 FROM dobapart");
    // Number, date and cost place are copied from a row already at the till. Which row LIMIT 1
    // takes does not matter, as all three reports below read the same one.
    c.exec("INSERT INTO malodnev (sif_dok, datum_dok, sif_sm, sif_ar, naz_ar, kolicina, cena, rabat, "
           "stopnja_da) "
           "SELECT sif_dok, datum_dok, sif_sm, 'S01', 'Prevoz', 1000, 4000, 0, 950 FROM malodnev LIMIT 1");
    c.exec("INSERT INTO malodnev (sif_dok, datum_dok, sif_sm, sif_ar, naz_ar, kolicina, cena, rabat, "
           "stopnja_da) "
           "SELECT sif_dok, datum_dok, sif_sm, 'NI V SIFRANTU', 'Darilo', 2000, 250, 0, 2200 FROM malodnev "
           "LIMIT 1");
    const auto all = figures(printed("sklastrvcobra"), QStringLiteral("Skupaj promet"));
    const auto goods = figures(printed("sklastrvcobrabl"), QStringLiteral("Skupaj promet"));
    const auto services = figures(printed("sklastrvcobrast"), QStringLiteral("Skupaj promet"));
    // Selling value, VAT, with VAT, cost, price difference.
    ASSERT_EQ(all.size(), 5u);
    ASSERT_EQ(goods.size(), 5u);
    ASSERT_EQ(services.size(), 5u);
    // Compared column by column and exactly, without tolerance; the index in the message tells
    // which of the five is off.
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i], goods[i] + services[i]) << i;
    // Without these two the sums would also hold if one side printed nothing but zeros.
    EXPECT_GT(goods[0], Decimal());
    EXPECT_GT(services[0], Decimal());
    // The longest names sold print whole.
    auto longest = [&](const char* lines) {
        // A table's name cannot be bound as a parameter, hence the arg(). SQLite's length() counts
        // characters of a text, not bytes, so letters like "č" do not make a name seem longer.
        store::Statement st =
            c.prepare(QStringLiteral("SELECT naz_ar FROM %1 ORDER BY length(naz_ar) DESC LIMIT 1")
                          .arg(lines)
                          .toStdString());
        return st.step() ? QString::fromUtf8(st.utf8(0)) : QString();
    };
    const QString delivered = longest("dobaarti"), sold = longest("malodnev");
    // Makes sure that the sample does hold a name of 30 characters; with short names only, the
    // check for whole printing would prove little.
    EXPECT_EQ(delivered.size(), 30);
    EXPECT_TRUE(printed("sklastrvcobra").contains(delivered)) << delivered.toStdString();
    EXPECT_TRUE(printed("sklastrvcmalo").contains(sold)) << sold.toStdString();

    const QString card = printed("skla");
    const auto cards = figures(card, QStringLiteral("Skupaj"));
    {
        // A movement carries no user: a user bound on the stock card narrows nothing.
        prompts.expect(QStringLiteral("Izpis ima napake. Pokažem?"), Answer::No, QStringLiteral("Napaka"));
        StockReport w(station, QStringLiteral("skla"));
        // The named widget is a compound one, so the keys go to the line edit inside it, and Enter
        // completes the entry. This window is built by hand, not through printed(), because the
        // bound has to be typed before the report is taken.
        auto* user = w.findChild<QWidget*>(QStringLiteral("sif_up1"))->findChild<QLineEdit*>();
        user->setFocus();
        testing::type(user, QStringLiteral("2"));
        QTest::keyClick(user, Qt::Key_Return);
        // The full text is compared, so the bound may change neither the rows nor the headings.
        EXPECT_EQ(w.reportOf(report::Medium::Text).text(), card);
    }
    const auto value = figures(printed("sklastna"), QStringLiteral("Skupaj nabavna vrednost zaloge"));
    ASSERT_FALSE(cards.empty());
    ASSERT_EQ(value.size(), 1u);
    // The last figure on the cards' closing line is the value of what is left, and must equal the
    // only figure on the stock value's total line.
    EXPECT_EQ(cards.back(), value.front());
    EXPECT_GT(value.front(), Decimal());
    // At retail value a product of work orders, which come in without a VAT rate, bears its own VAT.
    const auto gift = figures(printed("sklastma"), QStringLiteral("3830000900010"));
    // The article's code begins its row and so serves as the label. Of the four figures the last
    // three are the value without VAT, the VAT, and the value with it.
    ASSERT_EQ(gift.size(), 4u);
    EXPECT_GT(gift[1], Decimal());
    EXPECT_GT(gift[2], Decimal());
    EXPECT_EQ(gift[1] + gift[2], gift[3]);
    // Each report read its own run and left nothing of it behind but TEMP.DBF.
    EXPECT_TRUE(QDir(sampleFirm().data).entryList({"movements-*"}).isEmpty());
    EXPECT_TRUE(prompts.done());
}

TEST_F(StockReports, TheLiveStockByNameFollowsTheSlovenianAlphabetAndLeavesOutWhatIsNotInStock) {
    // "Č" stands between "C" and "D" in Slovenian, whereas a comparison by character codes would
    // put "Čebula" after "Dinja". "Cimet" has a stock of 0 and must not be printed.
    sampleFirm().connection->exec(
        "INSERT INTO sifranti.arti (sif_ar, naz_ar, skl_ar, sta_ar) VALUES ('ZZ1', 'Čebula', 1, 1000), "
        "('ZZ2', 'Cvetača', 1, 2000), ('ZZ3', 'Dinja', 1, 3000), ('ZZ4', 'Cimet', 1, 0)");
    StockReport w(station, QStringLiteral("sklasta"));
    const QString text = w.reportOf(report::Medium::Text).text();
    EXPECT_LT(text.indexOf(QStringLiteral("Cvetača")), text.indexOf(QStringLiteral("Čebula")));
    EXPECT_LT(text.indexOf(QStringLiteral("Čebula")), text.indexOf(QStringLiteral("Dinja")));
    // indexOf gives -1 for a missing name, which would pass as "earlier". With "Cvetača" known to
    // be found, the two comparisons above prove the other names are there too.
    EXPECT_GT(text.indexOf(QStringLiteral("Cvetača")), 0);
    EXPECT_FALSE(text.contains(QStringLiteral("Cimet")));
    EXPECT_TRUE(prompts.done()); // the live stock runs no engine
}

TEST_F(StockReports, DiscountsListStockedArticlesSoldOffTheirListPriceWithinTheDates) {
    store::Connection& c = *sampleFirm().connection;
    // Numbers from 900001 up set these documents apart from the sample's own when the rows are
    // read back below.
    c.exec("INSERT INTO dobapart (sif_dok, sif_pp, datum_dok) VALUES (900001, 'K1', '2001-03-15'), "
           "(900002, 'K1', '2001-04-15'), (900003, 'K1', '')");
    c.exec("INSERT INTO dobaarti (sif_dok, sif_ar, naz_ar, kolicina, mpcena, ncena, rabat) VALUES "
           "(900001, '2100001', 'Popust', 1000, 900, 1000, 0), "        // listed
           "(900001, '2100002', 'Po ceniku', 1000, 1000, 1000, 1000), " // its discount field aside
           "(900001, 'S01', 'Storitev', 1000, 900, 1000, 0), "          // not stocked
           "(900002, '2100001', 'Kasneje', 1000, 900, 1000, 0), "       // after the last date
           "(900003, '2100001', 'Brez datuma', 1000, 900, 1000, 0)");   // only between empty dates
    // An empty date is a value before every other, not an open end. From empty to 31 March takes
    // the undated note and that of 15 March; from 1 March to empty takes nothing, since no date is
    // both that late and that early.
    const struct {
        QDate from, to;
        QStringList listed;
    } cases[] = {{QDate(2001, 3, 1), QDate(2001, 3, 31), {"Popust"}},
                 {QDate(), QDate(), {"Brez datuma"}},
                 {QDate(), QDate(2001, 3, 31), {"Popust", "Brez datuma"}},
                 {QDate(2001, 3, 1), QDate(), {}}};
    for (const auto& k : cases) {
        Dobapopu w(station);
        for (auto [name, date] : {std::pair{"datum1", k.from}, std::pair{"datum2", k.to}}) {
            auto* f = dynamic_cast<ui::Field*>(w.findChild<QWidget*>(QString::fromLatin1(name)));
            ASSERT_NE(f, nullptr);
            // The date is put in through the field's binding and then loaded into the field, so an
            // empty QDate goes the same way as a real one.
            ui::Binding b = f->binding();
            b.set(date);
            f->load();
        }
        const ui::PrintDialog shown = station.printDialog;
        // Stands in for the print dialog and declines, so the click opens no dialog that would
        // wait for a user; the run is still there to be read. The real one is put back before the
        // next assertion, which may leave the test.
        station.printDialog = [](QPrinter&, QWidget*) { return false; };
        for (QPushButton* b : w.findChildren<QPushButton*>())
            if (b->text() == QLatin1String("Natisni")) b->click();
        station.printDialog = shown;
        ASSERT_NE(w.lastRun(), nullptr);
        QStringList names;
        const report::Source& rows = w.lastRun()->rows();
        // The name's column is looked up in the layout, while the document number is taken as the
        // first column. The rows belong to the window's last run, so the window must outlive this
        // loop.
        const int naz = rows.layout()->indexOf(QStringLiteral("naz_ar"));
        for (std::int64_t i = 0; i < rows.size(); ++i)
            if (std::get<Decimal>(rows.at(i).value(0)) >= Decimal(900001))
                names << std::get<QString>(rows.at(i).value(naz));
        // Both lists are sorted because only the choice of rows is tested here, not their order.
        names.sort();
        QStringList listed = k.listed;
        listed.sort();
        EXPECT_EQ(names, listed) << k.from.toString().toStdString() << " " << k.to.toString().toStdString();
    }
}

TEST_F(StockReports, OnlyItsButtonsCloseTheDiscountReport) {
    Dobapopu w(station);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    // Shown first, as a window never shown is not visible in any case; then neither Escape nor
    // close() may hide it.
    w.show();
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    w.close();
    EXPECT_TRUE(w.isVisible());
}

TEST_F(StockReports, EachMemberOffersTheBoundsItsRowsCarry) {
    // The order of the captions is the order of the digits below: "0100011" enables "Artikel",
    // "Datum dokumenta" and "Glavna grupa". The flag beside the digits tells whether "oblika" is
    // enabled.
    const QStringList captions = {"Poslovni partner",   "Artikel",         "Stroškovno mesto", "Uporabnik",
                                  "Številka dokumenta", "Datum dokumenta", "Glavna grupa"};
    // Per member, 1 for each caption that is enabled; the stock values bound only the last date.
    const std::map<QString, std::pair<QString, bool>> members = {
        {"sklasta", {"0100001", false}},        {"skla", {"0111111", true}},
        {"sklama", {"0111111", true}},          {"sklastna", {"0100011", false}},
        {"sklastma", {"0100011", false}},       {"sklastmare", {"0100011", false}},
        {"temeiz", {"0000100", true}},          {"sklastrvcobra", {"0110011", true}},
        {"sklastrvcobrabl", {"0110011", true}}, {"sklastrvcobrast", {"0110011", true}},
        {"sklastrvc", {"1110011", true}},       {"sklastrvcmalo", {"0110011", true}},
    };
    // Catches a member listed here that the program does not offer; the other way round,
    // members.at() throws for a name that is not listed.
    ASSERT_EQ(stockReportNames().size(), qsizetype(members.size()));
    for (const QString& name : stockReportNames()) {
        StockReport w(station, name);
        // Built caption by caption, not in the order of the labels found. A caption that is
        // missing or stands twice changes the string's length and fails the comparison.
        QString enabled;
        for (const QString& c : captions)
            for (QLabel* l : w.findChildren<QLabel*>())
                if (l->text() == c) enabled += l->isEnabled() ? '1' : '0';
        EXPECT_EQ(enabled, members.at(name).first) << name.toStdString();
        auto* from = w.findChild<QWidget*>(QStringLiteral("datum1"));
        ASSERT_NE(from, nullptr);
        // Covers sklastna, sklastma and sklastmare: their date caption is enabled for the last
        // date's sake, yet the first date must stay disabled. The live stock, sklasta, matches
        // neither prefix and has no date at all.
        const bool stockValue =
            name.startsWith(QLatin1String("sklastn")) || name.startsWith(QLatin1String("sklastm"));
        EXPECT_EQ(from->isEnabled(), !stockValue && enabled[5] == '1') << name.toStdString();
        auto* totals = w.findChild<QWidget*>(QStringLiteral("oblika"));
        ASSERT_NE(totals, nullptr);
        EXPECT_EQ(totals->isEnabled(), members.at(name).second) << name.toStdString();
        if (name == QLatin1String("skla")) testing::shoot(w, "skla");
    }
}

TEST_F(StockReports, AnalysesChartTheirTopRowsAndTheWorstArticlesShowTheirTableFirst) {
    Analiza w(station);
    w.resize(1200, 700);
    w.show();
    // Held across both clicks; data() is asked anew after each, so it shows the chart drawn last.
    const ui::ChartView& chart = *w.chart().chart();
    // Typed in, and left for the button: three columns, or more where the third is tied.
    w.columns().setFocus();
    QTest::keyClick(&w.columns(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&w.columns(), "3");
    w.button(QStringLiteral("Najboljši kupec"))->click();
    EXPECT_EQ(chart.data().title, QStringLiteral("Najboljši kupec"));
    EXPECT_GE(chart.data().columns.size(), 3u);
    EXPECT_LE(chart.data().columns.size(), 4u);
    testing::shoot(w, "analiza");

    prompts.expect(QStringLiteral("Izpis ima napake. Pokažem?"), Answer::No, QStringLiteral("Napaka"));
    // The table stands after the engine's run; closing it draws the chart.
    int shown = -1;
    // The click further down does not return while the table is open, so the answer is scheduled
    // before it and tries again every 20 ms until a modal window with that table is up. It
    // captures itself by reference to do so, and lives until the click has returned.
    std::function<void()> answer = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* table = modal ? modal->findChild<QTableWidget*>(QStringLiteral("maxi")) : nullptr;
        if (!table) return QTimer::singleShot(20, answer);
        shown = table->rowCount();
        // The pattern demands the dots between thousands: "1.234,50" passes, "1234,50" does not.
        for (int row = 0; row < shown; ++row) // quantities as the screen shows numbers: 1.234,50
            EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^-?\d{1,3}(\.\d{3})*,\d{2}$)"))
                            .match(table->item(row, 2)->text())
                            .hasMatch())
                << table->item(row, 2)->text().toStdString();
        modal->close();
    };
    QTimer::singleShot(0, answer);
    w.button(QStringLiteral("Najslabši artikel"))->click();
    // Still -1 if the table never came up. The three columns typed earlier hold for this analysis
    // too, and ties may add rows.
    EXPECT_GE(shown, 3);
    // The chart drawn after closing has one column for each row the table showed.
    EXPECT_EQ(chart.data().columns.size(), size_t(shown));
    EXPECT_EQ(chart.data().title, QStringLiteral("Najslabši artikel"));
    EXPECT_TRUE(prompts.done());
}

} // namespace
} // namespace zop::windows::stock
