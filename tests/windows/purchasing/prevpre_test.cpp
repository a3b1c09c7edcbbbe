// The receipt review over a fresh installation: two suppliers by name, receipts paid exactly, not
// at all and too much, driven by keys; the payment reaches the store when its cell is left.
#include "books/console/firm.h"
#include "books/schema/columns.h"
#include "store/cursor.h"
#include "support/keys.h"
#include "support/shots.h"
#include "ui/grid.h"
#include "ui/lookup.h"
#include "ui/preview_print.h"
#include "windows/purchasing/prevpre.h"
#include "windows/window_fixture.h"

#include <QApplication>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace zop::windows::purchasing {
namespace {

using ui::Op;
namespace col = zop::col;

// Amounts in the rows are whole hundredths and quantities whole thousandths, so a line of 2000 at
// 5000 comes to 10000, or 100,00 in print. The tests count on these exact rows, their order by
// date and the number of lines under each receipt.
class ReceiptReview : public testing::WindowFixture<Prevpre> {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // By name Ana comes before Zora; Zora has no receipts.
        c->exec("INSERT INTO sifranti.part (sif_pp, naz_pp) VALUES ('Z9', 'Zora'), ('A5', 'Ana d.o.o.')");
        // Receipt 1 is paid exactly, 2 not at all and 3 by 1000 too much. Receipt 4 belongs to Z8,
        // so the grid must show three rows for A5, not four.
        c->exec("INSERT INTO prevpart (sif_dok, sif_pp, datum_dok, znesek, placano) VALUES "
                "(1, 'A5', '2026-03-02', 10000, 10000), (2, 'A5', '2026-03-05', 5000, 0), "
                "(3, 'A5', '2026-04-01', 5000, 6000), (4, 'Z8', '2026-04-02', 700, 0)");
        // One line under receipt 1 and two under receipt 2: the row count alone tells which
        // receipt the line grid is showing.
        c->exec("INSERT INTO prevarti (sif_dok, sif_ar, naz_ar, kolicina, cena, znesek) VALUES "
                "(1, 'A1', 'Prvi', 2000, 5000, 10000), (2, 'A2', 'Drugi', 1000, 5000, 5000), "
                "(2, 'A1', 'Prvi', 1000, 0, 0)");
        // The window opens only once the rows are in, so its first partner and receipts are
        // already the ones above.
        open(1000, 600);
    }
    QString cell(ui::Grid& g, int row, int column) {
        return g.model()->index(row, column).data().toString().trimmed();
    }
    // A cell without a background of its own gives an invalid QColor, which the payment test
    // relies on for the uncoloured columns.
    QColor colour(int row, int column) {
        return w->documentGrid().model()->index(row, column).data(Qt::BackgroundRole).value<QColor>();
    }
    // The text of a print that goes through the print dialog into a PDF.
    QString printed(const std::function<void()>& act) {
        // The directory is removed with this object, so it has to live until pdftotext has read
        // the file.
        QTemporaryDir out;
        const QString pdf = out.filePath("izpis.pdf");
        const ui::PrintDialog before = station->printDialog;
        // Answers in place of the dialog: the printer is pointed at the PDF and true lets the
        // print go on. The lambda holds `pdf` by reference, so the earlier dialog is put back
        // before this method returns.
        station->printDialog = [&](QPrinter& p, QWidget*) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            return true;
        };
        // The print has to be finished when `act` returns, as the file is read straight
        // afterwards.
        act();
        station->printDialog = before;
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(ReceiptReview, MovesByPartnerNameAndTheLinesFollowTheReceipt) {
    ui::Grid& receipts = w->documentGrid();
    EXPECT_EQ(w->partnerCode().code().trimmed(), "A5");
    ASSERT_EQ(receipts.model()->rowCount(), 3);
    EXPECT_EQ(cell(receipts, 0, 0), "1");
    EXPECT_EQ(w->lineGrid().model()->rowCount(), 1);
    receipts.setFocus();
    QTest::keyClick(&receipts, Qt::Key_Down);
    EXPECT_EQ(w->lineGrid().model()->rowCount(), 2) << "the lines of receipt 2";
    EXPECT_EQ(cell(w->lineGrid(), 0, 1), "Drugi");
    testing::shoot(*w, "prevpre");

    static_cast<ui::ZopForm&>(*w).run(Op::Next);
    EXPECT_EQ(w->partnerCode().code().trimmed(), "Z9");
    EXPECT_EQ(receipts.model()->rowCount(), 0) << "a partner without receipts";
    EXPECT_EQ(w->lineGrid().model()->rowCount(), 0);

    // An unknown code must empty the grid as well as the partner; typing A5 next shows that the
    // window recovers from it.
    typeCode("NIKOGAR");
    EXPECT_TRUE(w->partner().atEnd()) << "a code not in the list: no partner";
    EXPECT_EQ(receipts.model()->rowCount(), 0);
    typeCode("A5");
    EXPECT_EQ(receipts.model()->rowCount(), 3);
    EXPECT_FALSE(w->supplies(Op::New));
    EXPECT_FALSE(w->supplies(Op::Delete));
    EXPECT_TRUE(prompts.done());
}

TEST_F(ReceiptReview, APaymentIsStoredWhenItsCellIsLeftAndTheColourFollows) {
    const QColor grey(192, 192, 192), blue(0, 128, 255);
    // "Znesek" and "Datum plačila" are coloured: paid exactly, not at all, too much.
    for (int column : {5, 6}) {
        // Only equality counts as paid: 10000 of 10000 is grey, while 0 of 5000 and 6000 of 5000
        // are both blue.
        EXPECT_EQ(colour(0, column), grey);
        EXPECT_EQ(colour(1, column), blue);
        EXPECT_EQ(colour(2, column), blue);
    }
    EXPECT_FALSE(colour(1, 0).isValid()) << "the other cells keep the grid's colours";

    ui::Grid& receipts = w->documentGrid();
    receipts.setFocus();
    // Row 1 is receipt 2, still unpaid; column 7 holds its paid amount.
    receipts.setCurrentIndex(receipts.model()->index(1, 7));
    // The amount typed straight into the cell replaces what it held.
    QTest::keyClick(&receipts, Qt::Key_5);
    // The first key opens the cell's editor and lands in it, so the editor can be fetched only
    // now, as the widget with focus. The further 0 makes the entry 50, stored as 5000.
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, &receipts) << "the cell takes input in the browse state";
    testing::type(editor, QStringLiteral("0"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the view takes the cell's value after the key
    EXPECT_EQ(one("SELECT placano FROM prevpart WHERE sif_dok = 2"), "5000");
    // 5000 paid now equals the receipt's 5000, so the row turns from blue to grey without being
    // reloaded by the test.
    EXPECT_EQ(colour(1, 5), grey);
    EXPECT_TRUE(prompts.done());
}

TEST_F(ReceiptReview, PrintsTheUnpaidReceiptsOfThePartnerAndTheReceiptUnderTheCursor) {
    const QString unpaid = printed([&] { w->button(QStringLiteral("Izpis neplačanih prevzemnic")).click(); });
    EXPECT_TRUE(unpaid.contains("Ana d.o.o.")) << unpaid.toStdString();
    EXPECT_TRUE(unpaid.contains(QRegularExpression("\\b2\\s+5\\. 03\\. 2026"))) << unpaid.toStdString();
    EXPECT_TRUE(unpaid.contains(QRegularExpression("\\b3\\s+1\\. 04\\. 2026"))) << "an overpaid receipt";
    EXPECT_FALSE(unpaid.contains(QRegularExpression("\\b1\\s+2\\. 03\\. 2026"))) << "a paid one";
    EXPECT_FALSE(unpaid.contains("700")) << "another partner's receipt";
    // Receipts 2 and 3 together: 50,00 + 50,00 due, 0,00 + 60,00 paid, 40,00 left. The overpaid
    // 10,00 of receipt 3 lowers the remainder.
    EXPECT_TRUE(unpaid.contains(QRegularExpression("Skupaj neplačano\\s+100,00\\s+60,00\\s+40,00")))
        << unpaid.toStdString();

    ui::Grid& receipts = w->documentGrid();
    receipts.setFocus();
    QTest::keyClick(&receipts, Qt::Key_Down);
    const QString receipt = printed([&] { static_cast<ui::ZopForm&>(*w).run(Op::Tisk); });
    EXPECT_TRUE(receipt.contains("ŠT. 2")) << receipt.toStdString();
    EXPECT_TRUE(receipt.contains("Drugi"));
    EXPECT_FALSE(receipt.contains("ŠT. 1"));
    EXPECT_TRUE(prompts.done());
}

} // namespace
} // namespace zop::windows::purchasing
