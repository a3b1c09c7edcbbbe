// Orders to suppliers, their line window and their two prints, driven by keys over a fresh
// installation: two suppliers and two articles with supplier prices.
#include "books/console/firm.h"
#include "books/schema/columns.h"
#include "core/format.h"
#include "store/cursor.h"
#include "support/numbers.h"
#include "support/shots.h"
#include "support/windows.h"
#include "ui/chart_view.h"
#include "ui/chart_window.h"
#include "ui/grid.h"
#include "ui/lookup.h"
#include "ui/preview.h"
#include "ui/preview_print.h"
#include "ui/print_run.h"
#include "windows/purchasing/naro.h"
#include "windows/purchasing/naroiz.h"
#include "windows/purchasing/naroizdo.h"
#include "windows/purchasing/naropre.h"
#include "windows/purchasing/narovnos.h"
#include "windows/window_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <set>

namespace zop::windows::purchasing {
namespace {

using testing::byCaption;
using testing::dec;
using testing::enter;
using testing::shown;
using testing::shownText;
using ui::Op;
namespace col = zop::col;

class Orders : public testing::WindowFixture<Naro> {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        c->exec("INSERT INTO sifranti.part (sif_pp, naz_pp, nas_pp, posta_pp, kraj_pp) "
                "VALUES ('D1', 'Dobavitelj d.o.o.', 'Cesta 1', 1000, 'Ljubljana'), "
                "('D2', 'Kmet Janez', 'Vas 2', 4000, 'Kranj')");
        c->exec("UPDATE sifranti.arti SET ncena_ar = 10000, em_ar = 'KOS' WHERE sif_ar = 'A1'");
        c->exec("UPDATE sifranti.arti SET ncena_ar = 50, em_ar = 'KOS' WHERE sif_ar = 'A2'");
    }
    void open() { WindowFixture::open(1000, 640); }
    // Runs `act` on the line window that `open` brings up, then closes it with its close box if it
    // is still there; false when none came.
    bool lineWindow(const std::function<void()>& open, std::function<void(Narovnos&)> act) {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* d = dynamic_cast<Narovnos*>(QApplication::activeModalWidget());
            if (!d) return;
            ran = QTest::qWaitForWindowActive(d);
            act(*d);
            if (d->isVisible()) d->reject();
        });
        open();
        QApplication::processEvents();
        return ran;
    }
    bool addLine(std::function<void(Narovnos&)> act) {
        return lineWindow([this] { w->button(QStringLiteral("Dodaj")).click(); }, std::move(act));
    }
    // Enter on the grid's row, in the column the cursor stands in.
    bool openLine(int row, int column, std::function<void(Narovnos&)> act) {
        ui::Grid& g = w->lineGrid();
        return lineWindow(
            [&] {
                g.setFocus();
                g.setCurrentIndex(g.model()->index(row, column));
                QTest::keyClick(&g, Qt::Key_Return);
            },
            std::move(act));
    }
    static void typeLine(Narovnos& d, const char* code, const char* quantity) {
        enter(&d.code().box(), QString::fromLatin1(code));
        enter(d.findChild<QWidget*>("kolicina"), QString::fromLatin1(quantity));
    }
    // A saved order of D1 by user 1 with the lines given as code and quantity.
    void savedOrder(std::vector<std::pair<const char*, const char*>> lines) {
        w->run(Op::New);
        enter(field("sif_pp"), "D1");
        choose("sif_up");
        for (auto [code, quantity] : lines)
            EXPECT_TRUE(addLine([&](Narovnos& d) {
                typeLine(d, code, quantity);
                d.zapisiButton().click();
            }));
        w->run(Op::Save);
        ASSERT_FALSE(w->editing());
    }
    QStringList storedLines() {
        QStringList out;
        store::Statement st = c->prepare("SELECT sif_ar || ' ' || naz_ar || ' ' || kolicina || ' ' || "
                                         "cena || ' ' || odprema FROM naroarti ORDER BY rowid");
        while (st.step())
            out << st.text(0);
        return out;
    }
};

// The road of one order: New, the refusals of Save in their order, the line window's one check,
// and what is stored; an order moves nothing of its articles.
TEST_F(Orders, NewOrderWithItsLinesIsStoredAndChangesNoArticle) {
    open();
    EXPECT_EQ(w->windowTitle(), "Naročilnica št. 0");
    w->run(Op::New);
    EXPECT_EQ(w->windowTitle(), "Naročilnica št. 1");
    EXPECT_FALSE(w->enabled(Op::Undo)); // a new order is saved or nothing
    EXPECT_EQ(one("SELECT sif_dok FROM stev WHERE sif_tip = 'NARO'"), "1");

    prompts.expect("Šifra Partnerja je obvezen podatek", Answer::Ok, "Napaka");
    w->run(Op::Save);
    EXPECT_EQ(QApplication::focusWidget(), field("sif_pp"));
    enter(field("sif_pp"), "D1");
    EXPECT_EQ(shownText(*w, "Naziv"), "Dobavitelj d.o.o.");
    prompts.expect("Šifra uporabnika je obvezen podatek", Answer::Ok, "Napaka");
    w->run(Op::Save);
    EXPECT_EQ(QApplication::focusWidget(), field("sif_up"));
    EXPECT_TRUE(w->editing());
    choose("sif_up");
    enter(field("rok_dobave"), "do 15. 3.");
    enter(field("narocil"), "Dostava");

    prompts.expect("Šifra artikla je obvezna", Answer::Ok, "Napaka");
    EXPECT_TRUE(addLine([&](Narovnos& d) {
        EXPECT_EQ(d.windowTitle(), "Vnos artiklov");
        d.zapisiButton().click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), &d.code().box());
        typeLine(d, "A1", "10");
        EXPECT_EQ(shownText(d, "Naziv"), "Čaj zeleni");
        EXPECT_EQ(shown(d, "Cena:"), dec("100"));
        EXPECT_EQ(shown(d, "Zaloga"), dec("10.5"));
        testing::shoot(d, "narovnos");
        // By keys on to "Zapiši": Enter past the price, and Enter on the button.
        enter(d.findChild<QWidget*>("cena"), QStringLiteral("99"));
        EXPECT_EQ(QApplication::focusWidget(), &d.zapisiButton());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    }));
    // Quantity and price are not tested: a line of 0 is an order line.
    EXPECT_TRUE(addLine([&](Narovnos& d) {
        enter(&d.code().box(), "A2");
        d.zapisiButton().click();
    }));
    // Given up: nothing of it stays.
    EXPECT_TRUE(addLine([&](Narovnos& d) { typeLine(d, "A1", "3"); }));
    EXPECT_EQ(w->lines().count(), 2);
    testing::shoot(*w, "naro");
    w->run(Op::Save);
    EXPECT_FALSE(w->editing());
    EXPECT_TRUE(prompts.done());

    EXPECT_EQ(storedLines(), (QStringList{"A1 Čaj zeleni 10000 9900 0", "A2 Šivanka 0 50 0"}));
    EXPECT_EQ(one("SELECT sif_pp || '/' || sif_up || '/' || rok_dobave || '/' || narocil FROM naropart"),
              "D1/1/do 15. 3./Dostava");
    EXPECT_EQ(one("SELECT sta_ar || '/' || ncena_ar FROM sifranti.arti WHERE sif_ar = 'A1'"), "10500/10000");
}

// A saved order opens again, lock flag or not; a line opened again by Enter on the grid takes
// the new article's name and price, stays as it was when given up, and the price cell opens none.
TEST_F(Orders, ALineOpenedAgainIsChangedOrLeftAsItWas) {
    open();
    savedOrder({{"A1", "10"}});
    c->exec("UPDATE naropart SET knjizen = 1");
    w->refresh();
    w->run(Op::Uredi);
    ASSERT_TRUE(w->editing());

    struct Case {
        const char* what;
        int column;
        const char* code;
        const char* quantity;
        bool written;
        const char* line; // as held afterwards
    };
    const Case cases[] = {
        {"given up after a new article", 0, "A2", "4", false, "A1 Čaj zeleni 10.000 100.00"},
        {"written from the quantity cell", 2, nullptr, "12", true, "A1 Čaj zeleni 12.000 100.00"},
        {"another article replaces name and price", 1, "A2", "6", true, "A2 Šivanka 6.000 0.50"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_TRUE(openLine(0, k.column, [&](Narovnos& d) {
            if (k.code) enter(&d.code().box(), QString::fromLatin1(k.code));
            enter(d.findChild<QWidget*>("kolicina"), QString::fromLatin1(k.quantity));
            if (k.written) d.zapisiButton().click();
        }));
        w->lines().first();
        const store::Row l = w->lines().row();
        EXPECT_EQ(QStringList({l[col::sif_ar], l[col::naz_ar].trimmed(),
                               QString::fromStdString(l[col::kolicina].toString(3)),
                               QString::fromStdString(l[col::cena].toString(2))})
                      .join(' '),
                  k.line);
        EXPECT_EQ(w->lines().count(), 1);
    }
    EXPECT_FALSE(openLine(0, 4, [](Narovnos&) {})) << "the price cell opens no line";
    ui::Grid& g = w->lineGrid();
    auto doubleClick = [&](int column) {
        return lineWindow(
            [&] {
                const QPoint at = g.visualRect(g.model()->index(0, column)).center();
                QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, at);
            },
            [](Narovnos&) {});
    };
    EXPECT_TRUE(doubleClick(3)) << "the received-quantity cell";
    EXPECT_FALSE(doubleClick(4)) << "the price cell";

    w->run(Op::Undo);
    EXPECT_EQ(storedLines(), QStringList{"A1 Čaj zeleni 10000 10000 0"});
    EXPECT_FALSE(openLine(0, 0, [](Narovnos&) {})) << "browse state opens no line";
    EXPECT_TRUE(prompts.done());
}

// "Briši" asks, and the line goes with Save; Undo brings it back.
TEST_F(Orders, ADeletedLineGoesWithSaveAndComesBackWithUndo) {
    open();
    savedOrder({{"A1", "10"}, {"A2", "5"}});
    for (bool saved : {false, true}) {
        w->run(Op::Uredi);
        w->lineGrid().setCurrentIndex(w->lineGrid().model()->index(0, 0));
        prompts.expect("Res želiš zbrisati ?", Answer::No, "Brisanje")
            .expect("Res želiš zbrisati ?", Answer::Yes, "Brisanje");
        w->button(QStringLiteral("Briši")).click();
        EXPECT_EQ(w->lines().count(), 2);
        w->button(QStringLiteral("Briši")).click();
        EXPECT_EQ(w->lines().count(), 1);
        EXPECT_EQ(storedLines().size(), 2);
        w->run(saved ? Op::Save : Op::Undo);
        EXPECT_EQ(storedLines().size(), saved ? 1 : 2);
    }
    EXPECT_TRUE(prompts.done());
}

// The supplier's name and address are changed from the order and go into the partner list with
// Save; where another station changed the same one meanwhile, Save writes nothing, says so and
// stays in the edit state with what was typed.
TEST_F(Orders, TheSuppliersAddressIsWrittenWithSaveOrRefusedWhenChangedElsewhere) {
    open();
    savedOrder({});
    EXPECT_FALSE(field("naz_pp")->isEnabled());
    w->run(Op::Uredi);
    enter(field("nas_pp"), "Nova cesta 7");
    enter(field("posta_pp"), "2000");
    enter(field("kraj_pp"), "Maribor");
    w->run(Op::Save);
    EXPECT_EQ(
        one("SELECT nas_pp || '/' || posta_pp || '/' || kraj_pp FROM sifranti.part WHERE sif_pp = 'D1'"),
        "Nova cesta 7/2000/Maribor");
    EXPECT_EQ(shownText(*w, "Naslov"), "Nova cesta 7");

    w->run(Op::Uredi);
    enter(field("naz_pp"), "Dobavitelj in sin d.o.o.");
    auto other = installation->connect(data());
    other->exec("UPDATE sifranti.part SET naz_pp = 'Drugi d.o.o.' WHERE sif_pp = 'D1'");
    prompts.expect("druga postaja", Answer::Ok);
    w->run(Op::Save);
    EXPECT_TRUE(w->editing());
    EXPECT_EQ(shownText(*w, "Naziv"), "Dobavitelj in sin d.o.o.");
    EXPECT_EQ(one("SELECT naz_pp FROM sifranti.part WHERE sif_pp = 'D1'"), "Drugi d.o.o.");
    EXPECT_TRUE(prompts.done());
}

// The order a supplier gets: the letterhead's layout over the shown order's lines only.
TEST_F(Orders, TheOrderPrintsItsSupplierLinesAndWhatTheFirmExpects) {
    open();
    savedOrder({{"A2", "1"}});
    savedOrder({{"A1", "10"}});
    w->run(Op::Uredi);
    enter(field("rok_dobave"), "do 15. 3.");
    w->run(Op::Save);
    const QString text = w->reportOf(w->layout(), report::Medium::Text).text();
    for (const char* part : {"Dobavitelj d.o.o.", "NAROČILNICA ŠT. 2", "Čaj zeleni", "Rok dobave: do 15. 3."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Šivanka"))) << text.toStdString();
}

// The two prints over orders of known lines: which lines each passes, and what "Izpis obveznosti"
// charts.
class OrderPrints : public books::test::FirmTest {
protected:
    void SetUp() override {
        FirmTest::SetUp();
        c->exec("INSERT INTO sifranti.part (sif_pp, naz_pp) VALUES ('D1', 'Prvi'), ('D2', 'Drugi')");
        c->exec("INSERT INTO naropart (sif_dok, sif_pp, datum_dok) VALUES "
                "(1, 'D1', '2026-01-10'), (2, 'D2', '2026-02-01'), (3, 'D1', '2026-02-28'), "
                "(4, 'XX', '2026-02-10')");
        // Ordered, received so far and the price, scaled as stored.
        c->exec("INSERT INTO naroarti (sif_dok, sif_ar, kolicina, odprema, cena) VALUES "
                "(1, 'A1', 10000, 4000, 10000), " // 6 open at 100.00
                "(1, 'A2', 5000, 5000, 50), "     // received in full
                "(2, 'A1', 5000, 7000, 10000), "  // received beyond the order
                "(2, 'A2', 0, 0, 50), "           // a line of 0
                "(3, 'A2', 2500, 500, 200), "     // 2 open at 2.00
                "(4, 'A1', 9000, 0, 100)");       // a supplier not in the list: in no view
    }
    template <class W> std::multiset<QString> rows(W& w) {
        w.show();
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [] {
            if (auto* p = qobject_cast<ui::PreviewDialog*>(QApplication::activeModalWidget())) p->reject();
        });
        poll.start(5);
        w.button(QStringLiteral("Pregled"))->click();
        std::multiset<QString> out;
        if (!w.lastRun()) return out;
        const report::Source& r = w.lastRun()->rows();
        for (std::int64_t i = 0; i < r.size(); ++i)
            out.insert(QString::number(r.at(i)[col::sif_dok].toInt64()) + '/' + r.at(i)[col::sif_ar]);
        return out;
    }
    void bound(QWidget& w, const char* name, const QString& text) {
        auto* box = w.findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_TRUE(box) << name;
        EXPECT_TRUE(box->isEnabled()) << name;
        enter(box, text);
    }
};

TEST_F(OrderPrints, IzpisObveznostiListsTheOpenLinesOfItsBoundsAndChartsWhatIsStillToCome) {
    using Keys = std::multiset<QString>;
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, QString>> bounds;
        Keys lines;
    };
    const Case cases[] = {
        {"no bound", {}, {"1/A1", "3/A2"}},
        {"a supplier", {{"sif_pp1", "D1"}, {"sif_pp2", "D1"}}, {"1/A1", "3/A2"}},
        {"an article", {{"sif_ar1", "A2"}, {"sif_ar2", "A2"}}, {"3/A2"}},
        {"February, both ends",
         {{"datum1", formatDate({2026, 2, 1})}, {"datum2", formatDate({2026, 2, 28})}},
         {"3/A2"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        station->bounds() = {}; // the run-wide bounds of the case before
        Naroizdo w(*station);
        for (auto& [name, text] : k.bounds)
            bound(w, name, text);
        EXPECT_EQ(rows(w), k.lines);
    }
    station->bounds() = {};
    Naroizdo w(*station);
    for (const char* off : {"sif_sm1", "sif_up1"})
        EXPECT_FALSE(w.findChild<QWidget*>(QString::fromLatin1(off))->isEnabled()) << off;
    w.show();
    testing::shoot(w, "naroizdo");
    w.button(QStringLiteral("Graf po mesecih"))->click();
    QList<ui::ChartWindow*> charts;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* chart = qobject_cast<ui::ChartWindow*>(top)) charts << chart;
    ASSERT_EQ(charts.size(), 1);
    const ui::ChartData& d = charts.front()->chart()->data();
    ASSERT_EQ(d.columns.size(), 2u);
    EXPECT_EQ(d.columns[0].label, "1");
    EXPECT_DOUBLE_EQ(d.columns[0].value, 600.0); // 6 open at 100.00
    EXPECT_EQ(d.columns[1].label, "2");
    EXPECT_DOUBLE_EQ(d.columns[1].value, 4.0); // 2 open at 2.00
    charts.front()->close();
    delete charts.front();
}

TEST_F(OrderPrints, IzpisNarocilTakesNumbersAndDatesOnly) {
    Naroiz w(*station);
    for (const char* off : {"sif_pp1", "sif_ar1", "sif_sm1", "sif_up1", "sif_gr1"})
        EXPECT_FALSE(w.findChild<QWidget*>(QString::fromLatin1(off))->isEnabled()) << off;
    bound(w, "datum1", formatDate({2026, 1, 10}));
    bound(w, "datum2", formatDate({2026, 2, 1}));
    EXPECT_EQ(rows(w), (std::multiset<QString>{"1/A1", "1/A2", "2/A1", "2/A2"}));
    Naroiz byNumber(*station);
    bound(byNumber, "sif_dok1", "3");
    EXPECT_EQ(rows(byNumber), (std::multiset<QString>{"3/A2"}));
    byNumber.button(QStringLiteral("Graf po mesecih"))->click(); // charts nothing
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<ui::ChartWindow*>(top));
}

// The review: the suppliers by name, those without orders too, and the print of every order of the
// one shown.
TEST_F(OrderPrints, TheReviewShowsASuppliersOrdersAndPrintsThemAll) {
    Naropre w(*station);
    w.resize(900, 600);
    w.show();
    ui::ZopForm& form = w;
    auto printed = [&] {
        QTemporaryDir out;
        const QString pdf = out.filePath("izpis.pdf");
        const ui::PrintDialog before = station->printDialog;
        station->printDialog = [&](QPrinter& p, QWidget*) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            return true;
        };
        form.run(Op::Tisk);
        station->printDialog = before;
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    EXPECT_EQ(w.windowTitle(), "Pregled naročil");
    EXPECT_FALSE(w.supplies(Op::New));
    EXPECT_FALSE(w.supplies(Op::Pregled));
    EXPECT_EQ(w.partnerCode().code().trimmed(), "D2"); // "Drugi" before "Prvi"
    EXPECT_EQ(w.documentGrid().model()->rowCount(), 1);
    EXPECT_EQ(w.lineGrid().model()->rowCount(), 2);
    testing::shoot(w, "naropre");

    form.run(Op::Next);
    EXPECT_EQ(w.partnerCode().code().trimmed(), "D1");
    EXPECT_EQ(w.documentGrid().model()->rowCount(), 2);
    const QString both = printed();
    EXPECT_TRUE(both.contains("Naročilnica 1") && both.contains("Naročilnica 3")) << both.toStdString();
    EXPECT_FALSE(both.contains("Naročilnica 2")) << "another supplier's order";

    QLineEdit& code = w.partnerCode().box();
    code.setFocus();
    code.selectAll();
    testing::type(&code, QStringLiteral("NIKOGAR"));
    QTest::keyClick(&code, Qt::Key_Return);
    EXPECT_TRUE(w.partner().atEnd());
    EXPECT_EQ(w.documentGrid().model()->rowCount(), 0);
    EXPECT_EQ(w.lineGrid().model()->rowCount(), 0);
    EXPECT_FALSE(printed().contains("Naročilnica")) << "no supplier: no orders";
    EXPECT_TRUE(prompts.done());
}

} // namespace
} // namespace zop::windows::purchasing
