// The preview window: it opens on the first page and draws only the pages in view, moves by keys,
// zooms, prints through the print dialog, and holds its caller until it is closed.
#include "core/error.h"
#include "fixture.h"
#include "support/expected_prompts.h"
#include "ui/preview.h"
#include "ui/preview_print.h"

#include <QApplication>
#include <QPrinter>
#include <QSet>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace zop::report::test {
namespace {

// Members are built from top to bottom and each needs the one above: source is made from rows, and
// report from source. The input points to source, so it has to be a member declared before report,
// not a local of the lambda, to last as long as the report does.
class Preview : public ::testing::Test {
protected:
    std::vector<store::Row> rows = stockCards(3000);
    RowVector source{rows};
    Report report = [this] {
        Input in;
        in.rows = &source;
        in.related = related();
        return Report(shipped("skla"), in);
    }();
    QTemporaryDir dir;
    zop::testing::ExpectedPrompts prompts;
    ui::PrintDialog printDialog; // the system's, unless a test answers it

    // Pages by zero-based index, the signal's first argument. Being a set, it counts a page
    // painted twice once, so the limits of three speak of different pages.
    static QSet<int> drawn(const QSignalSpy& spy) {
        QSet<int> pages;
        for (const QList<QVariant>& call : spy)
            pages << call[0].toInt();
        return pages;
    }
};

TEST_F(Preview, OpensOnTheFirstPageAndDrawsOnlyThoseInView) {
    ASSERT_GT(report.pageCount(), 50);
    ui::PreviewDialog d(report, prompts, printDialog);
    // Connected before show(), or the drawing done while the window opens would go unseen.
    QSignalSpy spy(d.view(), &ui::PageView::pageDrawn);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    QApplication::processEvents();
    EXPECT_EQ(d.pageBox()->value(), 1);
    EXPECT_TRUE(drawn(spy).contains(0));
    EXPECT_LE(drawn(spy).size(), 3);
    // Forgets the opening pages, so the second limit holds for the jump alone.
    spy.clear();
    d.view()->showPage(report.pageCount() - 1);
    QApplication::processEvents();
    EXPECT_TRUE(drawn(spy).contains(report.pageCount() - 1));
    EXPECT_LE(drawn(spy).size(), 3);
    EXPECT_EQ(d.pageBox()->value(), report.pageCount());
}

TEST_F(Preview, MovesByKeysAndByThePageBox) {
    ui::PreviewDialog d(report, prompts, printDialog);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    QTest::keyClick(d.view(), Qt::Key_End);
    EXPECT_EQ(d.view()->currentPage(), report.pageCount() - 1);
    QTest::keyClick(d.view(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(d.view()->currentPage(), report.pageCount() - 2);
    // The box counts from 1 and the view from 0, so 7 in the box is page 6 of the view.
    d.pageBox()->setValue(7);
    EXPECT_EQ(d.view()->currentPage(), 6);
    QTest::keyClick(d.view(), Qt::Key_Home);
    EXPECT_EQ(d.view()->currentPage(), 0);
}

TEST_F(Preview, ZoomScalesThePages) {
    ui::PreviewDialog d(report, prompts, printDialog);
    d.show();
    d.view()->setZoom(1);
    const int one = d.view()->pageRect(0).width();
    d.view()->setZoom(2);
    EXPECT_NEAR(d.view()->pageRect(0).width(), 2 * one, 1);
    QTest::keyClick(d.view(), Qt::Key_Minus);
    // One press of Minus divides the zoom by 1.25, here from 2 to 1.6.
    EXPECT_DOUBLE_EQ(d.view()->zoom(), 2 / 1.25);
}

TEST_F(Preview, PrintsThroughThePrintDialogAndReportsAFailure) {
    QString chosen = dir.filePath("natisnjeno.pdf");
    // Holds `chosen` by reference, so giving it a new path below sends the second print there.
    printDialog = [&](QPrinter& p, QWidget*) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(chosen);
        return true;
    };
    ui::PreviewDialog d(report, prompts, printDialog);
    d.print();
    // pdftotext ends each page with a form feed, so their count is the number of pages printed.
    EXPECT_EQ(run("pdftotext", {chosen, "-"}).count('\f'), report.pageCount());
    chosen = dir.filePath("ni/natisnjeno.pdf");
    // The folder "ni" is never made, so the file can't be written. The expected prompt has to be
    // set before print() raises it.
    prompts.expect("Tiskalnik " + chosen + " ne tiska", Answer::Ok, "Napaka");
    d.print();
}

TEST_F(Preview, HoldsItsCallerUntilClosed) {
    bool shown = false;
    // Queued before the window exists, this runs in the dialog's own event loop. If preview()
    // returned at once, the timer would not have fired yet and `shown` would still be false.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<ui::PreviewDialog*>(QApplication::activeModalWidget());
        shown = d != nullptr;
        if (d) QTest::keyClick(d, Qt::Key_Escape);
    });
    ui::preview(report, prompts, printDialog);
    EXPECT_TRUE(shown);
}

TEST_F(Preview, AMissingLayoutIsLookedForInAFileDialog) {
    const QString mine = write(dir, "Moje.frx", "title = \"Moje\"\ndetail = \"x\"\n");
    // The folder holds Moje.frx and no MOJIZPIS.frx, so the finder has to ask; the dialog's answer
    // is queued first.
    prompts.expectDialog(Prompt::OpenFile, mine);
    EXPECT_EQ(loadLayout("MOJIZPIS", ui::layoutFinder({dir.path()}, prompts))->title, "Moje");
    EXPECT_EQ(prompts.last().title, "Iščem MOJIZPIS.frx");
    prompts.expectDialog(Prompt::OpenFile, QString());
    EXPECT_THROW(loadLayout("MOJIZPIS", ui::layoutFinder({dir.path()}, prompts)), Error);
}

} // namespace
} // namespace zop::report::test
