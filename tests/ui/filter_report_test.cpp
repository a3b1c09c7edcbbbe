// The report-filter dialogs and the print windows built on them, over the sample firm, driven by
// keys: the rows a print gets are exactly those of the bounds typed.
#include "books/sample/sample.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/setup/installation.h"
#include "books/station.h"
#include "core/format.h"
#include "report/output.h"
#include "store/installation.h"
#include "store/sqlite.h"
#include "support/expected_prompts.h"
#include "support/keys.h"
#include "ui/date_range_report.h"
#include "ui/filter_report.h"
#include "ui/list_box.h"
#include "ui/option_group.h"
#include "ui/preview.h"
#include "ui/preview_print.h"
#include "ui/print_run.h"
#include "ui/style.h"

#include "ui/chart_view.h"
#include "ui/chart_window.h"
#include "ui/child_window.h"
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <set>

// GoogleTest looks for this printer in the namespace of the type, and QString lives in the global
// one, so it stands outside zop::ui. With it a failed comparison shows the text.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace zop::ui {

namespace {

using Keys = std::multiset<QString>;

// The one print layout the firm gets, saved as prevtest.frx in its data folder. The total on
// znesek is the figure the Kumulativno test looks for in the PDF.
const char* layout = R"(title = "Prevzemi"
columns = [
  { title = "Številka", value = "sif_dok", width = 10 },
  { title = "Šifra", value = "sif_ar", width = 13 },
  { title = "Znesek", value = "znesek", decimals = 2, total = true },
]
)";

// The receipts print window as a member of the family says it.
class Receipts : public FilterReport {
public:
    explicit Receipts(books::Station& s)
        : FilterReport(s) {
        // Three prints share one layout and differ in the second name.
        prints({{"prevtest", "PREVIZAR"}, {"prevtest", "PREVIZPP"}, {"prevtest", "PREVIZDO"}});
        // The receipt lines and their headers: the monthly chart sums amounts from the first by
        // dates from the second, as the query in the chart test does.
        charts({&tables::prevarti, &tables::prevpart});
    }
};

// A print over a layout the firm has nowhere.
class Lost : public FilterReport {
public:
    explicit Lost(books::Station& s)
        : FilterReport(s) {
        prints({{"nikjer", "PREVIZAR"}});
    }
};

class Receiving : public DateRangeReport {
public:
    explicit Receiving(books::Station& s)
        : DateRangeReport(s, "prevdat", "Izpis prevzemov", nullptr) {
        prints("prevtest", "PREVIZDO");
    }
};

// A complete installation in a temporary folder. The members are set up in the order they are
// declared, so dir must stay above installation, which takes its path.
struct Firm {
    QTemporaryDir dir;
    QString year = books::sample::defaultDataFolder();
    store::Installation installation{dir.path()};
    Firm() {
        books::setup::Options o;
        o.year = year;
        // The progress messages are dropped to keep the test output readable.
        o.report = [](const QString&) {};
        // The sample data goes in while the installation is being made, so the firm is ready once
        // createInstallation returns.
        o.fill = [](const store::Installation& inst, const QString& folder) {
            books::sample::addSample(inst, folder, 1500);
        };
        books::setup::createInstallation(dir.path(), o);
        // Only now does the year's folder exist; opened any earlier, the layout file would have
        // nowhere to go.
        QFile f(installation.resolve(year) + "/prevtest.frx");
        f.open(QIODevice::WriteOnly);
        f.write(layout);
    }
};

// Built on the first call and shared by all the tests of the run, then removed at exit. Tests
// should only read it, since what one writes the next will find.
const Firm& firm() {
    static const Firm made;
    return made;
}

// The year as a number for building dates; the queries use the text in firm().year.
int year() {
    return firm().year.toInt();
}

class FilterWindows : public ::testing::Test {
protected:
    // Each test has its own connection, prompts and station, so bounds typed in one don't reach
    // the next. The station is given the other two and so is declared after them, which also makes
    // it the first to go.
    std::unique_ptr<store::Connection> c = firm().installation.connect(firm().year);
    zop::testing::ExpectedPrompts prompts;
    // The station wants an installation it may change, while firm() hands out a constant one.
    books::Station station{const_cast<store::Installation&>(firm().installation), firm().year, *c, prompts};

    // The first column of every row as text. The tests use it to work out by plain SQL what a
    // window should have found.
    QStringList column(const QString& sql) {
        // Statements take a pointer and a length, so the UTF-8 bytes are kept in a variable while
        // the query is prepared.
        QByteArray b = sql.toUtf8();
        store::Statement st = c->prepare({b.constData(), size_t(b.size())});
        QStringList out;
        while (st.step())
            out << st.text(0);
        return out;
    }
    // Finds a widget by object name and type, and names it in the failure if the window has none.
    template <class W> static W* child(QWidget& w, const char* name) {
        W* x = w.findChild<W*>(QString::fromLatin1(name));
        EXPECT_TRUE(x) << name;
        return x;
    }
    // Types into a field and leaves it with Enter, as a clerk does.
    static void enter(QWidget& dialog, const char* field, const QString& text) {
        QLineEdit* box = child<QLineEdit>(dialog, field);
        box->setFocus();
        // Lets the window finish with the change of focus before the text is selected, so nothing
        // undoes the selection.
        QApplication::processEvents();
        // Typing then replaces what the field held, such as a bound carried over from another
        // window.
        box->selectAll();
        zop::testing::type(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    static void show(QWidget& w) {
        w.show();
        // Keyboard focus belongs to the active window; without waiting for it the tests that
        // follow the focus would depend on timing.
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Presses a button by key; a preview it opens is looked at and closed.
    static bool press(QWidget& dialog, const QString& caption) {
        // Returns whether a preview appeared, which is how the tests tell Pregled from Natisni.
        QPushButton* button = nullptr;
        for (auto* p : dialog.findChildren<QPushButton*>())
            if (p->text() == caption) button = p;
        EXPECT_TRUE(button) << caption.toStdString();
        bool previewed = false;
        QTimer poll; // lives as long as the press: a later preview is not this one's
        // The preview is modal and holds up the key press that opened it, so it can only be closed
        // from a timer running inside its own event loop. reject() ends that loop and lets
        // keyClick return.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* p = qobject_cast<PreviewDialog*>(QApplication::activeModalWidget())) {
                previewed = true;
                p->reject();
            }
        });
        // Started before the key goes out, because the call below doesn't come back while a
        // preview is open.
        poll.start(5);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        QApplication::processEvents();
        return previewed;
    }
    // Turns each row into "number/article", for example "3/A1", the same form the queries build.
    // As a multiset it ignores the order of rows but counts repeats, so a line printed twice is
    // noticed.
    static Keys keys(const report::Source& rows) {
        Keys k;
        for (std::int64_t i = 0; i < rows.size(); ++i)
            k.insert(QString::number(rows.at(i)[col::sif_dok].toInt64()) + '/' + rows.at(i)[col::sif_ar]);
        return k;
    }
};

TEST_F(FilterWindows, PregledPreviewsExactlyTheLinesOfTheBoundsTyped) {
    QStringList partners = column("SELECT DISTINCT sif_pp FROM prevpart ORDER BY sif_pp");
    ASSERT_GE(partners.size(), 4);
    // The second partner and the last but one, so that each bound leaves somebody out. With the
    // four required above these are the entries 1 and 2, still in rising order.
    const QString from = partners[1], to = partners[partners.size() - 2];
    const QDate d1(year(), 2, 1), d2(year(), 9, 30);
    // The same selection written independently of the filter; BETWEEN takes in both ends, as the
    // window must.
    QStringList expected =
        column(QStringLiteral("SELECT l.sif_dok || '/' || l.sif_ar FROM prevarti l JOIN prevpart h "
                              "ON h.sif_dok = l.sif_dok JOIN sifranti.part p ON p.sif_pp = h.sif_pp "
                              "WHERE h.sif_pp BETWEEN '%1' AND '%2' AND h.datum_dok BETWEEN '%3' AND '%4'")
                   .arg(from, to, d1.toString(Qt::ISODate), d2.toString(Qt::ISODate)));
    // Guards against a test that proves nothing: there must be lines to show, and fewer than there
    // are in all.
    ASSERT_GT(expected.size(), 5);
    ASSERT_LT(expected.size(), column("SELECT count(*) FROM prevarti").front().toInt());

    Receipts w(station);
    show(w);
    enter(w, "sif_pp1", from);
    enter(w, "sif_pp2", to);
    enter(w, "datum1", formatDate(d1));
    enter(w, "datum2", formatDate(d2));
    ASSERT_TRUE(press(w, "Pregled"));
    ASSERT_TRUE(w.lastRun());
    EXPECT_EQ(keys(w.lastRun()->rows()), Keys(expected.begin(), expected.end()));
    EXPECT_EQ(station.bounds().sif_pp1, from); // the run-wide bound, for the next print window
    EXPECT_FALSE(w.lastRun()->report().layout().title.isEmpty());
}

TEST_F(FilterWindows, NatisniPrintsTheBoundsUnderTheTitleAndKumulativnoOnlyTheTotals) {
    QTemporaryDir out;
    const QString pdf = out.path() + "/izpis.pdf";
    // Stands in for the printer dialog: sends the output to a PDF the test can read, and returns
    // true as if the clerk had confirmed.
    station.printDialog = [&](QPrinter& p, QWidget*) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    };
    Receipts w(station);
    show(w);
    enter(w, "sif_dok1", "3");
    enter(w, "sif_dok2", "4");
    // The second choice of the form group; Space on a focused radio button selects it.
    QRadioButton* totals = child<QRadioButton>(w, "oblika_2");
    totals->setFocus();
    QTest::keyClick(totals, Qt::Key_Space);
    EXPECT_TRUE(w.totalsOnly());
    // Natisni goes straight to the printer, with no preview between.
    EXPECT_FALSE(press(w, "Natisni"));
    // Amounts are stored as whole hundredths: 10025 becomes "100.25" here, and formatNumber then
    // writes it in the form the print uses.
    QString sum =
        column("SELECT printf('%.2f', sum(znesek) / 100.0) FROM prevarti WHERE sif_dok BETWEEN 3 AND 4")
            .front();
    QProcess p;
    // -layout keeps the words of a printed line together, and the last "-" sends the text to
    // standard output.
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Številka dokumenta: od 3 do 4")) << text.toStdString();
    EXPECT_TRUE(text.contains(formatNumber(Decimal::mustParse(sum.toUtf8().constData()), 2)))
        << text.toStdString();
    // Everything after the first slash, so "3/A1" gives "A1". The run still holds its detail rows
    // under Kumulativno; only the print leaves them out.
    QString someArticle = keys(w.lastRun()->rows()).begin()->section('/', 1);
    EXPECT_FALSE(text.contains(someArticle)) << "a detail line under Kumulativno";
}

TEST_F(FilterWindows, GrafPoMesecihHandsOverTheMonthsOfTheBounds) {
    Receipts w(station);
    show(w);
    enter(w, "datum1", formatDate(QDate(year(), 3, 1)));
    enter(w, "datum2", formatDate(QDate(year(), 5, 31)));
    // The result isn't looked at, since a chart is no preview.
    press(w, "Graf po mesecih");
    // Another window opens beside the caller, which goes on at once.
    QList<ChartWindow*> charts;
    // This window stands alone and not in an MDI area, so its chart is a window of its own and is
    // found among the top-level ones.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<ChartWindow*>(top)) charts << c;
    ASSERT_EQ(charts.size(), 1);
    const ChartData& d = charts.front()->chart()->data();
    EXPECT_EQ(d.title, "Graf po mesecih");
    QStringList labels;
    for (const ChartColumn& col : d.columns)
        labels << col.label;
    // Only the months inside the bounds get a column, labelled with their number.
    EXPECT_EQ(labels, (QStringList{"3", "4", "5"}));
    // March is summed straight from the tables, with the amount taken from the line and the date
    // from its receipt.
    QString march =
        column("SELECT sum(l.znesek) / 100.0 FROM prevarti l JOIN prevpart h ON h.sif_dok = l.sif_dok "
               "WHERE h.datum_dok BETWEEN '" +
               firm().year + "-03-01' AND '" + firm().year + "-03-31'")
            .front();
    // Both sides are floating point, so they may differ by up to half a hundredth.
    EXPECT_NEAR(d.columns.front().value, march.toDouble(), 0.005);
    charts.front()->close();
}

TEST_F(FilterWindows, TwoPrintWindowsOpenAtOnceShareThePartnerAndArticleBounds) {
    QStringList partners = column("SELECT sif_pp FROM sifranti.part ORDER BY sif_pp LIMIT 2");
    QStringList articles = column("SELECT sif_ar FROM sifranti.arti ORDER BY sif_ar LIMIT 1");
    // Both windows exist before anything is typed, so b can't simply have copied the bounds when
    // it was made: they have to reach it through the station.
    Receipts a(station);
    ArtiFilter b(station);
    show(a);
    enter(a, "sif_pp1", partners[0]);
    enter(a, "sif_ar2", articles[0]);
    show(b);
    // The field shows the bound once its window is brought up, though it was typed in the other
    // one.
    EXPECT_EQ(child<QLineEdit>(b, "sif_ar2")->text().trimmed(), articles[0]);
    // The station also holds a partner bound by now, but this window filters articles and speaks
    // only of those. With no lower end the text has just "do".
    EXPECT_EQ(b.izfilter().describe(), QStringList{"Artikel: do " + articles[0]});
    show(a);
    enter(a, "sif_pp1", partners[1]);
    // Changing the partner in one window leaves the article bound of the other as it was.
    EXPECT_EQ(b.bounds().sif_ar2, articles[0]);
    Receipts next(station); // opened later, it starts from them too
    EXPECT_EQ(next.bounds().sif_pp1, partners[1]);
    // The lower partner and the upper article, one from each pair.
    EXPECT_EQ(next.izfilter().bounds().size(), 2u);
}

TEST_F(FilterWindows, ARightClickTurnsTheCostCentreAndUserListsToNamesButNotTheGroups) {
    Receipts w(station);
    show(w);
    // One list from each of the two kinds that can switch, a lower bound and an upper one.
    for (const char* name : {"sif_sm1", "sif_up2"}) {
        auto* list = child<ListBox>(w, name);
        const QString first = list->itemText(0);
        // The event is sent directly to the list, so no real mouse or pointer position is needed.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4), QPoint(4, 4));
        QApplication::sendEvent(list, &click);
        EXPECT_EQ(list->toolTip(), "Iskanje po nazivu") << name;
        EXPECT_NE(list->itemText(0), first) << name;
        // An entry is chosen while the list shows names, so that the check after the loop can tell
        // whether the bound received the name or the code.
        list->setCurrentIndex(1);
        list->commit();
        QApplication::sendEvent(list, &click);
        EXPECT_EQ(list->toolTip(), "Iskanje po šifri");
        EXPECT_EQ(list->itemText(0), first);
    }
    // Chosen by name, the bound takes the code.
    QStringList codes = column("SELECT sif_up FROM sifranti.upor ORDER BY sif_up");
    // sif_up2 was committed in the last round of the loop; its bound must be one of the user codes
    // although a name was picked.
    EXPECT_TRUE(codes.contains(w.bounds().sif_up2)) << w.bounds().sif_up2.toStdString();
    // The groups have no second way to search, so the same click must leave their first entry
    // alone.
    auto* groups = child<ListBox>(w, "sif_gr1");
    const QString first = groups->itemText(0);
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4), QPoint(4, 4));
    QApplication::sendEvent(groups, &click);
    EXPECT_EQ(groups->itemText(0), first);
}

TEST_F(FilterWindows, TheClerkStartsAtTheFirstLowerBoundAndEnterGoesToItsUpperOne) {
    Receipts w(station);
    show(w);
    ASSERT_EQ(QApplication::focusWidget(), child<QWidget>(w, "sif_pp1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w, "sif_pp2"));
    // From the upper bound Enter goes on to the lower bound of the next pair, here the articles.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w, "sif_ar1"));
}

TEST_F(FilterWindows, ABoundSwitchedOffStaysEmptyAndTakesNoPart) {
    Receipts w(station);
    show(w);
    // A value is typed first, to show that switching off clears a bound already set as well as
    // locking the field.
    enter(w, "sif_dok1", "7");
    w.switchOff(books::ArBounds::Number);
    EXPECT_FALSE(child<QLineEdit>(w, "sif_dok1")->isEnabled());
    // A number field shows "0" when it has no bound.
    EXPECT_EQ(child<QLineEdit>(w, "sif_dok1")->text().trimmed(), "0");
    EXPECT_TRUE(w.izfilter().empty());
}

// Under the firm's palette a disabled field reads as an enabled one; an option the window does not
// use must still look off, or the clerk takes it for a choice.
TEST_F(FilterWindows, AnOptionSwitchedOffLooksOffAndTheOthersRead) {
    // This palette holds for every radio button in the program, so it is kept and put back at the
    // end, or later tests would run under the changed colours.
    const QPalette before = QApplication::palette("QRadioButton");
    QApplication::setPalette(readableWhenDisabled(QApplication::palette()), "QRadioButton");
    Receipts w(station);
    w.switchOffForm();
    show(w);
    // Being disabled isn't enough: the text colour for the disabled state must also differ from
    // the active one, which under the firm's palette needs colours set on the button itself.
    auto looksOff = [&](const char* caption) {
        for (QRadioButton* b : w.findChildren<QRadioButton*>())
            if (b->text() == QString::fromUtf8(caption)) {
                const QPalette& p = b->palette();
                return !b->isEnabled() && p.color(QPalette::Disabled, QPalette::WindowText) !=
                                              p.color(QPalette::Active, QPalette::WindowText);
            }
        // A caption that isn't there counts as a failure of its own, so a renamed option doesn't
        // pass for one that is on.
        ADD_FAILURE() << caption;
        return false;
    };
    EXPECT_TRUE(looksOff("Analitično"));
    EXPECT_TRUE(looksOff("Kumulativno"));
    EXPECT_FALSE(looksOff("Urejeno po artiklih")); // on, and in the firm's colours
    QApplication::setPalette(before, "QRadioButton");
}

TEST_F(FilterWindows, TheDateRangeWindowPrintsBothEndsAndCloses) {
    Receiving w(station);
    show(w);
    const QDate d1(year(), 4, 1), d2(year(), 4, 30);
    enter(w, "datum1", formatDate(d1));
    enter(w, "datum2", formatDate(d2));
    ASSERT_TRUE(press(w, "Pregled"));
    // Unlike the filter windows, which stay open for another print, this one goes away after its
    // run. The object is still there, so the run and the dates can be read below.
    EXPECT_FALSE(w.isVisible());
    // Only the dates limit this print, so the query has no partner bound.
    QStringList expected =
        column(QStringLiteral("SELECT l.sif_dok || '/' || l.sif_ar FROM prevarti l JOIN prevpart h "
                              "ON h.sif_dok = l.sif_dok JOIN sifranti.part p ON p.sif_pp = h.sif_pp "
                              "WHERE h.datum_dok BETWEEN '%1' AND '%2'")
                   .arg(d1.toString(Qt::ISODate), d2.toString(Qt::ISODate)));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(keys(w.lastRun()->rows()), Keys(expected.begin(), expected.end()));
    EXPECT_EQ(w.datum1(), d1);
    EXPECT_EQ(w.datum2(), d2);
}

TEST_F(FilterWindows, ALayoutThatIsNowhereIsAskedForAndNoAnswerSaysNothing) {
    Lost w(station);
    show(w);
    // An empty file name is the clerk closing the dialog without choosing.
    prompts.expectDialog(Prompt::OpenFile, QString()); // and no message after it
    EXPECT_FALSE(press(w, "Pregled"));
    // The expected question was really asked, and for the layout by its file name.
    EXPECT_TRUE(prompts.done());
    EXPECT_EQ(prompts.last().title, "Iščem nikjer.frx");
    // Without a layout no run is made, so there is nothing left to show from this window.
    EXPECT_FALSE(w.lastRun());
}

// As the program opens it: a child window of the main window, whose status bar says what a right
// click on a list turned it to.
TEST_F(FilterWindows, AsAChildWindowItFillsItsFrameAndTheStatusBarSaysHowAListSearches) {
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    // Called for its effect: the main window creates its status bar on the first call, and the
    // message below needs one.
    main.statusBar();
    main.resize(1280, 900);
    show(main);
    // Made with new because the child window's frame takes it over; on the stack it would be
    // deleted twice.
    auto* w = new Receipts(station);
    QMdiSubWindow* sub = showChild(*area, w);
    // Layout work waits in the event queue, so the sizes are final only after this.
    QApplication::processEvents();
    // The widget's geometry is measured inside its frame, so both rectangles share one origin.
    // contentsRect leaves out the border, and a form larger than its frame would stick out of it.
    EXPECT_TRUE(sub->contentsRect().contains(w->geometry()))
        << w->geometry().x() << "," << w->geometry().y() << " in a frame of " << sub->width() << "x"
        << sub->height();
    auto* list = child<ListBox>(*w, "sif_sm1");
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4), QPoint(4, 4));
    // The same two texts the list shows as its tooltip when it stands alone, here passed on to the
    // main window as well.
    QApplication::sendEvent(list, &click);
    EXPECT_EQ(main.statusBar()->currentMessage(), "Iskanje po nazivu");
    QApplication::sendEvent(list, &click);
    EXPECT_EQ(main.statusBar()->currentMessage(), "Iskanje po šifri");
}

} // namespace
} // namespace zop::ui
