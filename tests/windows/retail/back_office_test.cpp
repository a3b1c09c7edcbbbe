// The retail back office driven as a clerk drives it: the day close with its report and its
// hand-over, the receipt review with its buyer lines and copies, and a deposit counted.
#include "books/console/firm.h"
#include "books/retail/sale.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/settings.h"
#include "store/cursor.h"
#include "store/sqlite_table.h"
#include "support/keys.h"
#include "support/shots.h"
#include "ui/boxes.h"
#include "ui/preview.h"
#include "ui/preview_print.h"
#include "ui/review_grid.h"
#include "windows/retail/malopolo.h"
#include "windows/retail/malopre.h"
#include "windows/retail/malozakl.h"

#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace zop::windows::retail::test {
namespace {

// Drives the day close, the receipt review and the deposit window by keys and buttons, then checks
// the outcome in three places: the firm's tables by SQL, the windows' own state, and the text of
// what was printed. The fixture replaces the station's print dialog, so a confirmed print lands in
// the PDF named by `pdf`, and `printed()` reads that path back as text. Sales go in through
// `recordSale` before the window that works on them is built. Amounts are decimal text in the
// tests but hundredths in the tables: 346.00 reads back as 34600.
Decimal d(const char* s) {
    return Decimal::mustParse(s);
}

class BackOffice : public books::test::FirmTest {
protected:
    void SetUp() override {
        FirmTest::SetUp();
        pdf = dir.filePath("izpis.pdf");
        // Stands in for the dialog a clerk would answer: it turns the printer to PDF output and
        // returns true, the consent to print. A later print goes to the same path, so `printed()`
        // shows the latest one. Tests that need a refusal assign their own function after SetUp.
        station->printDialog = [this](QPrinter& p, QWidget*) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            return true;
        };
    }
    // One receipt as the till stores it.
    std::int64_t sell(std::vector<std::tuple<const char*, const char*, const char*, const char*>> lines,
                      int buyerKind = 1) {
        std::vector<store::Row> rows;
        for (auto [code, quantity, price, rate] : lines) {
            store::Row l = store::SqliteTable(*c, tables::malodnev).blank(station->today());
            l.set(col::datum_dok, station->today());
            l.set(col::sif_ar, QString::fromLatin1(code));
            l.set(col::naz_ar, QStringLiteral("Artikel ") + code);
            l.set(col::kolicina, d(quantity));
            l.set(col::mpcena, d(price));
            l.set(col::stopnja_da, d(rate));
            // Compared as a string_view because `rate` is a bare pointer, and == on it would
            // compare addresses, not text. Rate 19 gets `sif_da` 1, and whatever else is passed
            // gets 2.
            l.set(col::sif_da, QString::fromLatin1(std::string_view(rate) == "19" ? "1" : "2"));
            l.set(col::znesek, d(price) * d(quantity));
            // Prices include the tax, so it is taken out of the amount, not added to it: 2 × 119
            // at 19 gives 238 × 19 / 119 = 38. `znesek` has to be set first, since this line reads
            // it back.
            l.set(col::davek, l[col::znesek] * d(rate) / (Decimal(100) + d(rate)));
            rows.push_back(l);
        }
        books::retail::Payment p;
        // Far more cash than a receipt here comes to (the largest is 346), so the payment is not
        // short.
        p.gotovina = d("100000");
        p.buyerKind = buyerKind;
        // The number returned is the receipt's own; the review test looks for it after "ŠT." on
        // the copy.
        return books::retail::recordSale(*c, rows, p);
    }
    void setPoda(const char* column, store::Value v) {
        books::SettingsRecord poda(installation->poda());
        poda.write(poda.indexOf(QString::fromLatin1(column)), std::move(v));
    }
    QString printed() {
        QProcess text;
        // Needs pdftotext on the path. `-layout` keeps what stands side by side on the page on one
        // line, and the last "-" sends the text to standard output.
        text.start("pdftotext", {"-layout", pdf, "-"});
        text.waitForFinished();
        return QString::fromUtf8(text.readAllStandardOutput());
    }
    // Runs `act` with a preview open and closes the preview when it shows.
    void closingPreview(const std::function<void()>& act) {
        // A modal preview holds `act` in its own event loop, so nothing written after the call
        // could close it. The timer goes on firing in that loop until the active modal window is a
        // preview, then rejects it. Being local, it dies with the call and cannot close a later
        // window.
        QTimer closer;
        closer.setInterval(10);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* p = qobject_cast<ui::PreviewDialog*>(QApplication::activeModalWidget())) {
                ++previews;
                p->reject();
            }
        });
        closer.start();
        act();
    }
    QString pdf;
    // Counts over the whole test, so a preview that did not appear shows as a missing one.
    int previews = 0;
};

TEST_F(BackOffice, TheCloseReportsWhatItTookAndHandsItOver) {
    setPoda("prenos_ir", true);
    // These sales come to 2 × 119 + 108 = 346 for buyer kind 1 and 119 for kind 2. The register
    // therefore gets two rows under different names, and the report shows their sum, 465,00.
    sell({{"A1", "2", "119", "19"}, {"A2", "1", "108", "8"}});
    sell({{"A1", "1", "119", "19"}}, 2);
    Malozakl w(*station);
    w.show();
    testing::shoot(w, "malozakl");
    QTest::keyClick(w.closeButton(), Qt::Key_Space);
    // Lines are marked, not receipts: two from the first sale and one from the second, under close
    // number 1.
    EXPECT_EQ(one("SELECT count(*) FROM malodnev WHERE zakljuc = 1 AND sif_zak = 1 AND prenos_ir = 1"), "3");
    EXPECT_EQ(one("SELECT group_concat(naz_pp || ':' || promet, ' ') FROM ulb.knjigair"),
              "IZTRŽEK:34600 IZTRŽEK DZ:11900");
    const QString text = printed();
    for (const char* expected : {"Dnevno poročilo maloprodaje", "Artikel A1", "Artikel A2", "Stopnja 19 %",
                                 "Stopnja 8 %", "Gotovina", "465,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(w.isVisible()); // both buttons close the window

    // A register that refuses the rows: said, and the lines wait for the next close.
    sell({{"A1", "1", "119", "19"}});
    // The trigger sits in the attached ulb database and aborts only inserts into the register;
    // malodnev can still be written.
    c->exec(
        "CREATE TRIGGER ulb.refuse BEFORE INSERT ON knjigair BEGIN SELECT RAISE(ABORT, 'zaklenjeno'); END");
    // Announced before `closeDay`, because the box comes up while that call runs; `prompts.done()`
    // at the end shows that it did.
    prompts.expect(QStringLiteral("Vrstice ostanejo za naslednji zaključek"), Answer::Ok,
                   QStringLiteral("Napaka"));
    Malozakl again(*station);
    again.show();
    again.closeDay();
    // The close stands although the register refused: the line carries number 2, and `prenos_ir`
    // at 0 is what keeps it waiting.
    EXPECT_EQ(one("SELECT count(*) FROM malodnev WHERE sif_zak = 2 AND prenos_ir = 0"), "1");
    EXPECT_TRUE(prompts.done());
}

TEST_F(BackOffice, ACancelledPrintDoesNotStopTheClose) {
    setPoda("prenos_ir", true);
    sell({{"A1", "1", "119", "19"}});
    // False is the answer of a cancelled dialog. Set after SetUp, it takes the place of the
    // fixture's function.
    station->printDialog = [](QPrinter&, QWidget*) { return false; };
    Malozakl w(*station);
    w.show();
    QTest::keyClick(w.closeButton(), Qt::Key_Space);
    EXPECT_EQ(one("SELECT count(*) FROM malodnev WHERE zakljuc = 1 AND sif_zak = 1 AND prenos_ir = 1"), "1");
    EXPECT_EQ(one("SELECT count(*) FROM ulb.knjigair"), "1");
    EXPECT_FALSE(w.isVisible());
}

TEST_F(BackOffice, TheDayReportAloneTakesNoNumber) {
    sell({{"A1", "1", "119", "19"}});
    Malozakl w(*station);
    w.show();
    closingPreview([&] { w.reportButton()->click(); });
    EXPECT_EQ(previews, 1);
    // The text is there although the preview was rejected: closing the preview does not take the
    // print back.
    EXPECT_TRUE(printed().contains("Artikel A1"));
    // With the counter still at 0 and no line marked closed, the report leaves the day open, and
    // the real close can still take number 1.
    EXPECT_EQ(one("SELECT sif_dok FROM stev WHERE sif_tip = 'ZAKL'"), "0");
    EXPECT_EQ(one("SELECT count(*) FROM malodnev WHERE zakljuc = 1"), "0");
}

TEST_F(BackOffice, TheReviewCorrectsOneBuyerLineAndCopiesTheWholeReceipt) {
    const std::int64_t five = sell({{"A1", "1", "10", "19"},
                                    {"A2", "2", "20", "8"},
                                    {"A3", "1", "30", "19"},
                                    {"A4", "1", "40", "19"},
                                    {"A5", "3", "50", "8"}});
    sell({{"B1", "1", "5", "19"}});
    Malopre w(*station);
    w.resize(1200, 500);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(w.journal()[col::sif_ar], "B1"); // it opens on the last line
    EXPECT_LE(w.minimumSizeHint().width(), 1366 - 40) << "every column on a screen 1366 wide, in its frame";
    testing::shoot(w, "malopre");

    // The third line's Vrsta1, typed into the grid: written at once, on that line only.
    QTableView& view = w.grid().view();
    // Three steps back from B1 pass A5 and A4 and land on A3. They move the journal directly, not
    // through `run`, so the grid is refreshed before its current row is read.
    w.journal().previous();
    w.journal().previous();
    w.journal().previous();
    w.grid().refresh();
    // Rows count from 0 with A1 first, so this is 2. It is kept for the double click further down,
    // which needs A3's row after the current line has moved to A1.
    const int row = view.currentIndex().row();
    view.setCurrentIndex(view.model()->index(row, 11));
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    // F2 should have moved the focus into a cell editor. If the grid still had it, the keys below
    // would go to the grid, so the test stops here.
    ASSERT_NE(editor, &view);
    // Selects what the cell holds, so the typed text replaces it instead of joining it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    testing::type(editor, QStringLiteral("Kupec d.o.o."));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the editor commits once the key is handled
    EXPECT_EQ(one("SELECT group_concat(sif_ar || ':' || vrsta1, ' ') FROM malodnev WHERE vrsta1 <> ''"),
              "A3:Kupec d.o.o.");
    EXPECT_EQ(w.journal()[col::sif_ar], "A3"); // the move stays where it landed
    w.run(ui::Op::First);                      // and the toolbar's moves are shown in the grid
    EXPECT_EQ(view.currentIndex().row(), 0);
    EXPECT_EQ(w.journal()[col::sif_ar], "A1");

    // A double click on the number previews the whole receipt, whichever line is current.
    EXPECT_EQ(view.model()->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(),
              "Dvoklik za kopijo računa");
    closingPreview([&] {
        // `visualRect` answers in viewport coordinates, which is why the click goes to the
        // viewport and not to the view.
        const QRect cell = view.visualRect(view.model()->index(row, 1));
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, cell.center());
    });
    EXPECT_EQ(previews, 1);
    // The VAT payer's copy goes through the print dialog: all five lines, the buyer as corrected.
    w.findChild<QPushButton*>("kopija_zav")->click();
    const QString text = printed();
    for (const char* code : {"Artikel A1", "Artikel A2", "Artikel A3", "Artikel A4", "Artikel A5"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(code))) << text.toStdString();
    EXPECT_FALSE(text.contains("Artikel B1"));
    EXPECT_TRUE(text.contains(QStringLiteral("ŠT. %1").arg(five))) << text.toStdString();

    // The final customer's copy asks nothing; with no printer installed it is a PDF in the data folder.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        bool asked = false;
        // The comma expression notes the call, then returns false, so a dialog asked for by
        // mistake would also be refused.
        station->printDialog = [&](QPrinter&, QWidget*) { return asked = true, false; };
        w.findChild<QPushButton*>("kopija")->click();
        EXPECT_FALSE(asked);
        const QFileInfoList copies = QDir(data()).entryInfoList({"malo-*.pdf"});
        ASSERT_EQ(copies.size(), 1);
        // Points `printed()` at the copy in the data folder; the fixture's own PDF still holds the
        // VAT payer's copy.
        pdf = copies[0].filePath();
        const QString copy = printed();
        for (const char* code : {"Artikel A1", "Artikel A5"})
            EXPECT_TRUE(copy.contains(QString::fromLatin1(code))) << copy.toStdString();
        EXPECT_FALSE(copy.contains("Artikel B1"));
    }
    EXPECT_EQ(one("SELECT count(*) FROM malodnev"), "6"); // a copy writes nothing
    // Two sales, two numbers: neither the preview nor the copies drew one from the counter.
    EXPECT_EQ(one("SELECT sif_dok FROM stev WHERE sif_tip = 'MALO'"), "2");
}

TEST_F(BackOffice, ADepositCountsItsCashAndCanBeUndone) {
    Malopolo w(*station);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.run(ui::Op::New);
    EXPECT_EQ(w.rows()[col::datum_dok], station->today());
    auto box = [&](const char* name) { return w.findChild<QLineEdit*>(QString::fromLatin1(name)); };
    // 3 × 10000 + 1 × 500 + 3 × 0.50 = 30501.50, so `sit05` counts halves of a tolar. The
    // spelled-out std::pair on the first element gives the braced ones after it their type.
    for (auto [name, count] : {std::pair{"sit10000", "3"}, {"sit500", "1"}, {"sit05", "3"}}) {
        QLineEdit* b = box(name);
        ASSERT_NE(b, nullptr) << name;
        b->setFocus();
        testing::type(b, QString::fromLatin1(count));
        QTest::keyClick(b, Qt::Key_Return);
    }
    EXPECT_EQ(w.rows()[col::pologgot], d("30501.50"));
    EXPECT_EQ(box("pologgot")->text(), "30.501,50"); // money with its thousands
    testing::shoot(w, "malopolo");
    w.run(ui::Op::Save);
    EXPECT_EQ(one("SELECT pologgot FROM malopolo"), "3050150");

    w.run(ui::Op::New);
    w.run(ui::Op::Undo);
    // The one row is the deposit saved above; the undone one left nothing in the table.
    EXPECT_EQ(one("SELECT count(*) FROM malopolo"), "1");
    EXPECT_FALSE(w.editing());

    // A second deposit of the day, and one of yesterday: the print of the day holds the two.
    store::Statement add =
        c->prepare("INSERT INTO malopolo (datum_dok, pologceki) VALUES (?1, 77700), (?2, 12300)");
    add.bind(1, station->today().toString(Qt::ISODate))
        .bind(2, station->today().addDays(-1).toString(Qt::ISODate))
        .run();
    w.run(ui::Op::Last);
    w.run(ui::Op::Tisk);
    const QString text = printed();
    EXPECT_TRUE(text.contains("30.501,50")) << text.toStdString();
    EXPECT_TRUE(text.contains("777,00")) << text.toStdString();
    EXPECT_FALSE(text.contains("123,00")) << text.toStdString();
}

} // namespace
} // namespace zop::windows::retail::test
