// The invoice window driven by keys: a customer, notes attached through the picker, detached,
// undone, saved, handed over, deleted and printed, checked in the stored rows and the PDF.
#include "books/sales/invoice.h"
#include "books/schema/columns.h"
#include "books/settings.h"
#include "core/format.h"
#include "store/cursor.h"
#include "support/keys.h"
#include "support/print_dialog.h"
#include "support/shots.h"
#include "ui/boxes.h"
#include "ui/grid.h"
#include "ui/list_box.h"
#include "ui/lookup.h"
#include "ui/preview_print.h"
#include "ui/print_run.h"
#include "windows/sales/invoice_fixture.h"
#include "windows/sales/racu.h"
#include "windows/sales/racuvnos.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace zop::windows::sales {
namespace {

using testing::shoot;

using ui::Op;
namespace col = zop::col;

// Drives a real Racu window through focus and key events, then reads the outcome back from the
// store with SQL, so a test passes when the window and the rows agree. The helpers build on each
// other: show makes the window active, which gives enter a focused box to type into, and
// newInvoice leaves an edit open for attach and press. Modal boxes block the key that opens them,
// so their answers are queued beforehand, as a timer in attach or as prompts.expect. Amounts in
// the store are whole hundredths: 17860 is 178,60.
class InvoiceWindow : public test::InvoiceFirm {
protected:
    // What the navigation toolbar calls.
    static void op(Racu& w, Op o) { static_cast<ui::ZopForm&>(w).run(o); }
    void show(QWidget& w) {
        w.resize(1000, 640);
        w.show();
        QApplication::setActiveWindow(&w);
        // Without an active window focusWidget() is null and enter has nothing to type into. A
        // failed ASSERT leaves just this helper, not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    void enter(const QString& text) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        testing::type(w, text);
        QTest::keyClick(w, Qt::Key_Return);
    }
    // "Dodaj" by keys, and in the picker: `all` switches to "Vse dobavnice", `down` moves in the
    // list, Enter attaches.
    void attach(Racu& w, int down = 0, bool all = false) {
        // Queued before the button is pressed, because the picker is modal and press does not
        // return until it closes. The timer fires inside the picker's own event loop. The
        // arguments are captured by value, as the timer may still be pending when attach returns
        // if no picker opens.
        QTimer::singleShot(0, [this, down, all] {
            auto* p = dynamic_cast<Racuvnos*>(QApplication::activeModalWidget());
            ASSERT_NE(p, nullptr);
            if (all) {
                p->everyNote().setFocus();
                QTest::keyClick(&p->everyNote(), Qt::Key_Space);
            }
            shoot(*p, "racuvnos");
            for (int i = 0; i < down; ++i)
                QTest::keyClick(&p->list(), Qt::Key_Down);
            QTest::keyClick(&p->list(), Qt::Key_Return);
        });
        press(w, "Dodaj");
    }
    void press(Racu& w, const QString& caption) {
        QPushButton& b = w.button(caption);
        // Space goes to the button directly, and taking the focus first makes the box being edited
        // lose it, as it would for a clerk.
        b.setFocus();
        QTest::keyClick(&b, Qt::Key_Space);
    }
    // New, K1 by keys, the seller chosen from its list by keys.
    void newInvoice(Racu& w) {
        op(w, Op::New);
        // Types into whichever box New left focused, so nothing may move the focus between the two
        // calls.
        enter("K1");
        auto* seller = w.findChild<ui::ListBox*>("sif_up");
        seller->setFocus();
        QTest::keyClick(seller, Qt::Key_Down);
        QTest::keyClick(seller, Qt::Key_Return);
    }
    QString stored(const char* column) {
        // The highest number counts as the newest invoice, here and in invoice(). The column name
        // becomes part of the SQL text, so pass literals.
        return one(QStringLiteral("SELECT %1 FROM racu ORDER BY sif_dok DESC LIMIT 1").arg(column).toUtf8());
    }
    std::int64_t invoice() { return number("SELECT max(sif_dok) FROM racu"); }
    // The expected attachedTo() for notes 1, 2 and 3 in that order, with 0 for a free note. For
    // invoice 7 it gives "7,7,0", as arg replaces both places.
    QString attached(std::int64_t n) { return QStringLiteral("%1,%1,0").arg(n); }
};

TEST_F(InvoiceWindow, ACustomersNotesAttachedSavedAndPrinted) {
    Racu w(*station);
    show(w);
    newInvoice(w);
    EXPECT_EQ(w.header()[col::sif_va], "T30") << "the customer's payment term";
    EXPECT_EQ(w.findChild<ui::TextBox*>("naz_pl_pp")->text(), "Plačnik Ena d.o.o.");
    attach(w);
    // Takes the top row again: note 1 went with the first call and is no longer offered, so this
    // one attaches note 2.
    attach(w);
    EXPECT_EQ(w.notes().count(), 2);
    shoot(w, "racu");
    // The boxes have no meta-object of their own, so the first number box is found by its type.
    ui::NumberBox* total = nullptr;
    // Lists every line edit and lets dynamic_cast decide by the real type. A cast that fails sets
    // total back to null, so after the loop it is either a number box or null.
    for (QLineEdit* box : w.findChildren<QLineEdit*>())
        if ((total = dynamic_cast<ui::NumberBox*>(box))) break;
    ASSERT_NE(total, nullptr);
    EXPECT_FALSE(total->text().isEmpty());
    ASSERT_TRUE(w.commitFocused());
    op(w, Op::Save);
    ASSERT_FALSE(w.editing());
    const std::int64_t n = invoice();
    EXPECT_EQ(attachedTo(), attached(n));
    EXPECT_EQ(stored("znesek"), "17860");
    EXPECT_EQ(stored("sif_up"), "1");

    QTemporaryDir out;
    const QString pdf = out.path() + "/racu.pdf";
    // Must stay in scope until Tisk has run. It answers the print dialog by turning the printer to
    // a PDF file, and true accepts the dialog.
    const testing::PrintDialogAnswered toPdf(*station, [&](QPrinter& p, QWidget*) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    });
    op(w, Op::Tisk);
    // The temporary directory is removed at the end of the test, so the PDF is copied out when a
    // directory for shots is given.
    if (QString shots = qEnvironmentVariable("ZOP_SHOTS"); !shots.isEmpty())
        QFile::copy(pdf, QDir(shots).filePath("racu.pdf"));
    QProcess p;
    // The -layout switch keeps a label and its amount on one line, which the check of the sum
    // needs, and "-" writes to standard output. The test fails here if pdftotext cannot be
    // started.
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // T30 gives 30 days, counted from the station's date rather than the system clock.
    const QString due = formatDate(station->today().addDays(30));
    for (QString expected :
         {QStringLiteral("Plačnik Ena d.o.o."), QStringLiteral("Davčna številka: SI12345678"),
          QStringLiteral("RAČUN ŠT. %1").arg(n), QStringLiteral("Dobavnica št. 1"),
          QStringLiteral("Dobavnica št. 2"), QStringLiteral("Rok plačila: ") + due,
          QStringLiteral("Po stopnji 19"), QStringLiteral("Neobdavčeno"), QStringLiteral("ZA PLAČILO")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("ZA PLAČILO\\s+178[.,]60"))) << text.toStdString();
}

TEST_F(InvoiceWindow, AnotherCustomersNoteCountsAndTheTermFollowsTheCustomerEnteredAgain) {
    Racu w(*station);
    show(w);
    newInvoice(w);
    w.header().set(col::sif_va, QStringLiteral("T8"));
    // The code in the box is still K1. Enter on an unchanged code must fetch the customer's term
    // again, over the T8 set by hand.
    w.customer().box().setFocus();
    QTest::keyClick(&w.customer().box(), Qt::Key_Return);
    EXPECT_EQ(w.header()[col::sif_va], "T30");
    attach(w, 2, true); // "Vse dobavnice": notes 1, 2, 3
    ASSERT_EQ(w.notes().count(), 1);
    // Puts the cursor on a row before a column is read from it.
    w.notes().first();
    EXPECT_EQ(w.notes()[col::sif_pp], "K2");
    op(w, Op::Save);
    EXPECT_EQ(stored("znesek"), "1000");
}

TEST_F(InvoiceWindow, DetachAndAttachUnderUndoAndSave) {
    Racu w(*station);
    show(w);
    newInvoice(w);
    attach(w);
    attach(w);
    op(w, Op::Save);
    const std::int64_t n = invoice();

    // Detached, then undone: attached again.
    op(w, Op::Uredi);
    // The note leaves the window's list at once, and Undo has to bring it back both there and in
    // the store.
    press(w, "Briši");
    EXPECT_EQ(w.notes().count(), 1);
    op(w, Op::Undo);
    EXPECT_EQ(attachedTo(), attached(n));
    EXPECT_EQ(w.notes().count(), 2);

    // Attached, then undone: it stays, and the stored total counts it.
    op(w, Op::Uredi);
    attach(w, 0, true);
    op(w, Op::Undo);
    // Undo does not take back an attachment: note 3 belongs to the invoice too, and its 1000
    // raises the total from 17860 to 18860.
    EXPECT_EQ(attachedTo(), QStringLiteral("%1,%1,%1").arg(n));
    EXPECT_EQ(stored("znesek"), "18860");

    // Detached and saved: free again, and the total without it.
    op(w, Op::Uredi);
    w.lineGrid().setFocus();
    // Briši detaches the row the grid stands on. Two steps down among three rows end on the last,
    // note 3, so notes 1 and 2 stay.
    QTest::keyClick(&w.lineGrid(), Qt::Key_Down);
    QTest::keyClick(&w.lineGrid(), Qt::Key_Down);
    press(w, "Briši");
    op(w, Op::Save);
    EXPECT_EQ(attachedTo(), attached(n));
    EXPECT_EQ(stored("znesek"), "17860");
}

TEST_F(InvoiceWindow, OnceHandedOverNothingDetachesNotEvenTheRestOfTheEdit) {
    Racu w(*station);
    show(w);
    newInvoice(w);
    attach(w);
    attach(w);
    op(w, Op::Save);
    const std::int64_t n = invoice();
    // The hand-over marks the stored invoice, as the VAT register's does.
    QStringList opened;
    // Stands in for opening the other program and records what was asked for. The flag is set
    // before the call returns, so the window meets an invoice already handed over when it carries
    // on.
    station->openWith = [&](const QString& name, const QString& argument) {
        opened << name + ' ' + argument;
        c->exec(
            QStringLiteral("UPDATE racu SET prenos_ir = 1 WHERE sif_dok = %1").arg(argument).toStdString());
    };
    op(w, Op::Uredi);
    press(w, "Briši");
    press(w, "Prenos v IR");
    EXPECT_EQ(opened, QStringList{QStringLiteral("prenosir %1").arg(n)});
    EXPECT_EQ(w.notes().count(), 2) << "the detached note is back";
    // From here the edit is still open but the invoice is locked: Dodaj and a second hand-over are
    // each refused with their own message.
    prompts.expect("Račun je že knjižen. Ne moreš ga spremeniti", Answer::Ok, "Napaka");
    press(w, "Dodaj");
    prompts.expect("Račun je že prenesen v knjigo računov", Answer::Ok, "Napaka");
    press(w, "Prenos v IR");
    op(w, Op::Save);
    EXPECT_FALSE(w.editing());
    EXPECT_EQ(attachedTo(), attached(n));
    // The edit began before the flag was set, so a Save that wrote back the old value would clear
    // it.
    EXPECT_EQ(stored("prenos_ir"), "1") << "the hand-over's flag survives Save";
    prompts.expect("Račun je že knjižen. Ne moreš ga spremeniti", Answer::Ok, "Napaka");
    op(w, Op::Uredi);
    EXPECT_FALSE(w.editing());
    EXPECT_TRUE(prompts.done());
}

// A hand-over that fails says why, and the detached note of the edit stays detached (nothing was
// handed over); the window goes on.
TEST_F(InvoiceWindow, AHandOverThatFailsSaysWhyAndTheEditGoesOn) {
    Racu w(*station);
    show(w);
    newInvoice(w);
    attach(w);
    attach(w);
    op(w, Op::Save);
    // The error is thrown inside the button's handling. The window has to turn it into a message
    // and keep the edit open.
    station->openWith = [](const QString&, const QString&) {
        throw Error(ErrorCode::File, QStringLiteral("Glavne knjige ni"), QStringLiteral("prenos_jta"));
    };
    op(w, Op::Uredi);
    press(w, "Briši");
    prompts.expect("Napaka: 20 Glavne knjige ni", Answer::Ok, "Napaka");
    press(w, "Prenos v JT");
    EXPECT_TRUE(prompts.last().text.startsWith("Napaka: 20 Glavne knjige ni"));
    EXPECT_EQ(w.notes().count(), 1) << "nothing was handed over: the note stays detached";
    EXPECT_TRUE(w.editing());
    op(w, Op::Undo);
    EXPECT_TRUE(prompts.done());
}

TEST_F(InvoiceWindow, DeletingFreesTheNotesOfAnInvoiceNotHandedOver) {
    c->exec("INSERT INTO racu (sif_dok, sif_pp, sif_va, sif_up) VALUES (1, 'K1', 'T30', '1'), (2, 'K2', "
            "'T8', '1')");
    c->exec("UPDATE racu SET prenos_jt = 1 WHERE sif_dok = 2");
    // Note 1 goes to invoice 1 and note 2 to invoice 2. With the next statement attachedTo() is
    // "1,2,2", and deleting both invoices must change just the first number.
    c->exec("UPDATE dobapart SET sif_ra = sif_dok WHERE sif_dok < 3");
    c->exec("UPDATE dobapart SET sif_ra = 2 WHERE sif_dok = 3");
    logIn(3);
    // Opened after the rows are written, so that it finds both invoices.
    Racu w(*station);
    show(w);
    op(w, Op::Uredi);
    op(w, Op::Undo); // Delete comes after the first Save or Undo
    for (int i = 0; i < 2; ++i) {
        // Each deletion asks again, so an answer is queued per round. The second round deletes the
        // invoice the window moved to after the first.
        prompts.expect("Ali res želiš brisati zapis?", Answer::Yes, "Brisanje");
        op(w, Op::Delete);
    }
    EXPECT_EQ(one("SELECT count(*) FROM racu"), "0");
    EXPECT_EQ(attachedTo(), "0,2,2") << "note 2 went with invoice 1, invoice 2 was handed over";
}

TEST_F(InvoiceWindow, SaveAndDodajAskForWhatIsMissingInOrder) {
    Racu w(*station);
    show(w);
    op(w, Op::New);
    prompts.expect("Šifra Partnerja je obvezen podatek", Answer::Ok, "Napaka");
    press(w, "Dodaj");
    // The refusal puts the focus where the missing code belongs, and enter("K2") below relies on
    // that.
    EXPECT_EQ(QApplication::focusWidget(), &w.customer().box());
    prompts.expect("Šifra Partnerja je obvezen podatek", Answer::Ok, "Napaka");
    op(w, Op::Save);
    enter("K2");
    // Emptied after the customer is entered, since entering one fills in the term.
    w.header().set(col::sif_va, QString());
    prompts.expect("Šifra Valute je obvezen podatek", Answer::Ok, "Napaka");
    op(w, Op::Save);
    w.header().set(col::sif_va, QStringLiteral("T8"));
    prompts.expect("Šifra prodajalca je obvezna ", Answer::Ok, "Napaka");
    op(w, Op::Save);
    // Three refused Saves in a row have left the edit open.
    EXPECT_TRUE(w.editing());
    w.header().set(col::sif_up, QStringLiteral("1"));
    op(w, Op::Save);
    EXPECT_EQ(stored("znesek"), "0") << "an invoice without notes";
    EXPECT_TRUE(prompts.done());
}

// A rate the firm added itself has a row of its own in the VAT by rate.
TEST_F(InvoiceWindow, ARateOfTheFirmsOwnStandsInTheVatByRateOfNoteAndInvoice) {
    c->exec("INSERT INTO sifranti.davk (sif_da, naz_da, stopnja_da) VALUES ('5', 'DDV 5 %', 500)");
    // Note 3 becomes 10,00 at 5 %: 500 is the rate in hundredths of a percent, the VAT is 0,50 and
    // the total 1050.
    c->exec("UPDATE dobaarti SET sif_da = '5', stopnja_da = 500, davek = 5000000000, znesek = 1050 "
            "WHERE sif_dok = 3");
    c->exec("UPDATE dobapart SET davek = 50, znesek = 1050, sif_ra = 4 WHERE sif_dok = 3");
    c->exec("INSERT INTO racu (sif_dok, sif_pp, znesek) VALUES (4, 'K2', 1050)");
    // Renders a layout to plain text without a printer. The rows are moved into the report, so
    // each call needs a fresh set.
    auto text = [&](const char* layout, books::PrintRows rows, int number) {
        report::Input in;
        in.variables = {{QStringLiteral("psif_dok"), Decimal(number)}};
        return ui::PrintRun::reportOf(*station, QString::fromLatin1(layout), std::move(rows), std::move(in),
                                      {}, report::Medium::Text)
            .text();
    };
    const QString invoice = text("RACU", books::sales::invoiceLines(*c, 4), 4);
    // The columns are base, VAT and total: 10,00 + 0,50 = 10,50. Either decimal sign is accepted.
    EXPECT_TRUE(invoice.contains(QRegularExpression("Po stopnji 5 %\\s+10[.,]00\\s+0[.,]50\\s+10[.,]50")))
        << invoice.toStdString();
    // Base and VAT add up to the stored 1050 exactly, so no rounding line may appear.
    EXPECT_FALSE(invoice.contains("Zaokrožitev")) << invoice.toStdString();
    // Note 3 is the one note on invoice 4, so the invoice's lines serve as the note's lines too.
    // The number passed with them is the note's, 3.
    books::PrintRows note = books::sales::invoiceLines(*c, 4);
    const QString delivery = text("DOBA", std::move(note), 3);
    EXPECT_TRUE(delivery.contains(QRegularExpression("po stopnji 5 %\\s+10[.,]00\\s+0[.,]50")))
        << delivery.toStdString();
}

} // namespace
} // namespace zop::windows::sales
