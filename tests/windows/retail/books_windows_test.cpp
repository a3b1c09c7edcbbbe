// The retail books as a clerk runs them, by keys: the range typed, "Natisni" into a PDF, and what
// the page says; a book that only its buttons close; each run keeps the rows it printed.
#include "books/console/firm.h"
#include "books/schema/columns.h"
#include "core/format.h"
#include "report/report.h"
#include "support/keys.h"
#include "support/shots.h"
#include "ui/boxes.h"
#include "ui/preview_print.h"
#include "ui/print_run.h"
#include "windows/retail/retail_books.h"
#include "windows/retail/retail_reports.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace zop::windows::retail {
namespace {

// Runs the retail books and reports against a small journal whose totals can be worked out by
// hand. SetUp stores the sales and deposits and turns printing into a PDF; a test then types dates
// with `enter`, starts the run with `press`, and reads either the PDF's text or the rows kept by
// `lastRun()`. The windows of a test share one PDF path, so the text must be read before another
// print replaces it. Rows belong to the window that ran them and can be compared later.
class BookWindows : public books::test::FirmTest {
protected:
    void SetUp() override {
        FirmTest::SetUp();
        c->exec("INSERT INTO sifranti.arti (sif_ar, naz_ar, skl_ar) VALUES ('G1', 'Blago', 1)");
        // Amounts are in hundredths: 900.00 and 50.00 make the 950.00 received in January, and
        // 274.00 is the takings of 3 February.
        c->exec("INSERT INTO malodnev (sif_dok, datum_dok, sif_ar, znesek) VALUES (1, '2026-01-20', 'G1', "
                "90000), "
                "(2, '2026-01-20', 'G1', 5000), (3, '2026-02-03', 'G1', 27400)");
        // January pays out 900.00 + 500.00 = 1400.00. The February deposit is all zeros and must
        // not move the balance.
        c->exec("INSERT INTO malopolo (datum_dok, pologgot, polog_dr1, polog_dr1n) VALUES "
                "('2026-01-20', 90000, 50000, 'Najemnina'), ('2026-02-03', 0, 0, '')");
        c->exec("INSERT INTO malopolo (datum_dok, pologkart) VALUES ('2026-02-03', 10000)");
        station->printDialog = [this](QPrinter& p, QWidget*) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            return true;
        };
    }

    static void enter(QWidget& w, const char* field, const QDate& date) {
        auto* box = w.findChild<ui::DateBox*>(QLatin1String(field));
        ASSERT_TRUE(box) << field;
        box->setFocus();
        // Typed in the program's own date format, as a clerk would, and confirmed by Return. The
        // ASSERT above leaves only this helper, not the test that called it.
        zop::testing::type(box, formatDate(date));
        QTest::keyClick(box, Qt::Key_Return);
    }
    static void press(QWidget& w, const char* caption) {
        for (QPushButton* b : w.findChildren<QPushButton*>())
            if (b->text().remove('&') == QLatin1String(caption)) {
                b->setFocus();
                QTest::keyClick(b, Qt::Key_Space);
            }
    }
    // The text of the printed PDF, which is kept beside the screenshots under ZOP_SHOTS.
    QString printed(const char* name) const {
        if (const QString shots = qEnvironmentVariable("ZOP_SHOTS"); !shots.isEmpty())
            QFile::copy(pdf, shots + '/' + name + ".pdf");
        // Needs pdftotext on the path; the last "-" sends the text to standard output.
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // Declared before `pdf`, whose initialiser calls `out.path()`: members are initialised in the
    // order they are declared.
    QTemporaryDir out;
    QString pdf = out.path() + "/knjiga.pdf";
};

QString money(const char* v) {
    // Expected amounts pass through the program's own formatter, so the tests follow its
    // separators instead of spelling them out.
    return formatNumber(Decimal::mustParse(v), 2);
}

TEST_F(BookWindows, CashBookPrintsTheBalanceBroughtForwardAndRunningOnEveryRow) {
    Maloblag w(*station);
    w.show();
    // The range starts after the January entries, so they can reach the page only through the
    // opening balance.
    enter(w, "datum1", QDate(2026, 2, 1));
    enter(w, "datum2", QDate(2026, 2, 28));
    zop::testing::shoot(w, "maloblag");
    press(w, "Natisni");
    EXPECT_FALSE(w.isVisible());
    const QString text = printed("maloblag");
    // 950.00 received and 1400.00 paid out before February: -450.00 brought forward, then the
    // day's takings and the card deposit of the third.
    for (const QString& line :
         {"ZAČETNO STANJE " + money("950") + " " + money("1400") + " " + money("-450"),
          "1 " + formatDate(QDate(2026, 2, 3)) + " INKASSO " + money("274") + " " + money("-176"),
          "2 " + formatDate(QDate(2026, 2, 3)) + " POLOG KREDITNE KARTICE " + money("100") + " " +
              money("-276"),
          "Končno stanje " + money("-276")})
        EXPECT_TRUE(text.simplified().contains(line)) << line.toStdString() << "\n" << text.toStdString();
}

TEST_F(BookWindows, TradeBookClosesOnlyByItsButtonsAndEachRunKeepsItsRows) {
    Malotrgo first(*station);
    first.show();
    QTest::keyClick(&first, Qt::Key_Escape);
    EXPECT_TRUE(first.isVisible());
    // The title bar offers no close button either, so Escape and the frame are both ruled out as
    // ways to leave.
    EXPECT_FALSE(first.windowFlags() & Qt::WindowCloseButtonHint);
    enter(first, "datum1", QDate(2026, 1, 1));
    enter(first, "datum2", QDate(2026, 12, 31));
    zop::testing::shoot(first, "malotrgo");
    press(first, "Natisni");
    EXPECT_FALSE(first.isVisible());
    ASSERT_TRUE(first.lastRun());
    const std::int64_t rows = first.lastRun()->rows().size();
    // The two sales of 20 January share one row, and 3 February has the other.
    EXPECT_EQ(rows, 3); // the opening row and one takings row a day

    // Another station sells and builds the book meanwhile: the first run's rows stay its own.
    c->exec("INSERT INTO malodnev (sif_dok, datum_dok, sif_ar, znesek) VALUES (4, '2026-03-01', 'G1', 100)");
    Malotrgo second(*station);
    second.show();
    // Only the last date is typed here, which is what the check on the printed period below relies
    // on.
    enter(second, "datum2", QDate(2026, 12, 31));
    press(second, "Natisni");
    ASSERT_TRUE(second.lastRun());
    // The sale of 1 March adds a third day of takings, so 4 rows against the first window's 3.
    EXPECT_EQ(second.lastRun()->rows().size(), rows + 1);
    EXPECT_EQ(first.lastRun()->rows().size(), rows);
    // Both windows printed to the same path, so this is the second run's text.
    const QString text = printed("malotrgo").simplified();
    EXPECT_TRUE(text.contains("INKASSO"));
    // No first date: the period is told by its last alone.
    EXPECT_TRUE(text.contains("Obdobje do " + formatDate(QDate(2026, 12, 31)))) << text.toStdString();
    EXPECT_FALSE(text.contains("Obdobje od")) << text.toStdString();
}

TEST_F(BookWindows, ServicesBookClosesOnlyByItsButtons) {
    // `skl_ar` 0 sets this article apart from G1, which has 1 and is a stocked one.
    c->exec("INSERT INTO sifranti.arti (sif_ar, naz_ar, skl_ar) VALUES ('S1', 'Storitev', 0)");
    c->exec("INSERT INTO malodnev (sif_dok, datum_dok, sif_ar, znesek) VALUES (5, '2026-02-28', 'S1', 9000)");
    Malots w(*station);
    w.show();
    zop::testing::shoot(w, "malots");
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    press(w, "Natisni");
    EXPECT_FALSE(w.isVisible());
    const QString text = printed("malots").simplified();
    // The row has number 1 although goods were sold on earlier days: their lines do not enter this
    // book. 9000 hundredths print as 90.
    EXPECT_TRUE(text.contains("1 " + formatDate(QDate(2026, 2, 28)) + " INKASSO " + money("90")))
        << text.toStdString();
}

// Each book shows its stage and how far it has read, and ends with both bars full.
TEST_F(BookWindows, BooksShowTheirStageAndThePositionWithinTheTable) {
    // Holds a function that builds the window, not the window itself, so that a book is opened
    // only when its turn comes.
    struct Case {
        std::function<QDialog*()> window;
        int stages;
    };
    const std::vector<Case> cases = {
        {[&] { return new Malotrgo(*station); }, 7},
        {[&] { return new Maloblag(*station); }, 2},
        {[&] { return new Malots(*station); }, 2},
    };
    for (const Case& k : cases) {
        // Owns the window for the whole turn: "Natisni" only hides it, and its bars are still read
        // afterwards.
        std::unique_ptr<QDialog> w(k.window());
        w->show();
        auto* stage = w->findChild<QProgressBar*>(QStringLiteral("stage"));
        auto* position = w->findChild<QProgressBar*>(QStringLiteral("position"));
        ASSERT_TRUE(stage && position) << w->objectName().toStdString();
        EXPECT_TRUE(stage->isVisible() && position->isVisible());
        EXPECT_EQ(stage->value(), 0);
        zop::testing::shoot(*w, (w->objectName() + "_bars").toStdString().c_str());
        press(*w, "Natisni");
        EXPECT_FALSE(w->isVisible());
        // The maximum is checked on its own, so that the next check means a full bar and not
        // merely a matching count.
        EXPECT_EQ(stage->maximum(), k.stages);
        EXPECT_EQ(stage->value(), k.stages) << w->objectName().toStdString();
        EXPECT_EQ(position->value(), position->maximum()) << w->objectName().toStdString();
    }
}

QStringList receipts(const ui::PrintRun* run) {
    QStringList out;
    // A null run gives an empty list, the same as a run without rows, so callers need not check
    // `lastRun()` first.
    for (std::int64_t i = 0; run && i < run->rows().size(); ++i)
        out << QString::number(run->rows().at(i)[col::sif_dok].toInt64());
    return out;
}

TEST_F(BookWindows, RetailReportsSelectTheirLines) {
    c->exec("INSERT INTO sifranti.arti (sif_ar, naz_ar, skl_ar) VALUES ('S1', 'Storitev', 0)");
    // Three discounted lines, each testing one condition: 5 is stocked goods within February, 6 is
    // a service, and 7 falls on the day after the range ends.
    c->exec("INSERT INTO malodnev (sif_dok, datum_dok, sif_ar, znesek, rabat) VALUES "
            "(5, '2026-02-28', 'G1', 9000, 1000), (6, '2026-02-28', 'S1', 9000, 1000), (7, '2026-03-01', "
            "'G1', 100, 500)");
    struct Case {
        std::function<ui::DateRangeReport*()> window;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        // Every line of the range, the last date included, as the journal was written.
        {[&] { return new Maloprom(*station); }, {"3", "5", "6"}},
        // Discounted lines of stocked goods only.
        {[&] { return new Malopopu(*station); }, {"5"}},
    };
    for (const Case& k : cases) {
        std::unique_ptr<ui::DateRangeReport> w(k.window());
        w->show();
        enter(*w, "datum1", QDate(2026, 2, 1));
        enter(*w, "datum2", QDate(2026, 2, 28));
        press(*w, "Natisni");
        // Receipts 1 and 2 are from January and 7 from March, which leaves 3, 5 and 6. Of these, 3
        // has no discount and 6 is a service, so the second report keeps 5 alone.
        EXPECT_EQ(receipts(w->lastRun()), k.expected) << w->objectName().toStdString();
    }

    // The sales report by articles and by documents; by partners, which the journal lacks, nothing.
    Maloiz w(*station);
    w.show();
    for (auto [order, expected] :
         {std::pair{2, QStringList()}, std::pair{3, QStringList{"1", "2", "3", "5", "6", "7"}},
          std::pair{1, QStringList{"1", "2", "3", "5", "7", "6"}}}) {
        // One window serves the three runs, and no dates are typed, so the January and March lines
        // count too. By articles, the G1 lines come first and the S1 line, receipt 6, goes last,
        // after 7.
        w.findChild<QRadioButton*>(QStringLiteral("urejeno_%1").arg(order))->click();
        press(w, "Natisni");
        EXPECT_EQ(receipts(w.lastRun()), expected) << order;
    }
}

} // namespace
} // namespace zop::windows::retail
