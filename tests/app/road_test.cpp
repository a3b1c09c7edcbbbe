// One working day through the real main window, each window opened from its menu entry and worked
// by keys: a goods receipt, a delivery note from it, the invoice over the note, printed and handed
// to the ledger and the VAT book, the stock engine over the day, and a sale at the till.
#include "app/fixture.h"
#include "app/windows.h"
#include "books/schema/columns.h"
#include "books/settings.h"
#include "dbf/table.h"
#include "store/cursor.h"
#include "support/print_dialog.h"
#include "support/windows.h"
#include "ui/boxes.h"
#include "ui/grid.h"
#include "ui/list_box.h"
#include "ui/lookup.h"
#include "ui/mover.h"
#include "ui/preview_print.h"
#include "windows/purchasing/prev.h"
#include "windows/purchasing/prevvnos.h"
#include "windows/retail/malo.h"
#include "windows/retail/malovnos.h"
#include "windows/sales/doba.h"
#include "windows/sales/dobavnos.h"
#include "windows/sales/racu.h"
#include "windows/sales/racuvnos.h"
#include "windows/transfers/transfer_picker.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace zop::app::test {
namespace {

using testing::choose;
using testing::enter;
using ui::Op;

// The menu entry at the end of a path of captions, as the clerk goes down the menus.
QAction* menuEntry(QMenuBar& bar, const QStringList& path) {
    QList<QAction*> actions = bar.actions();
    QAction* found = nullptr;
    for (const QString& step : path) {
        // Cleared at each level, so that a missing caption ends in null and not in the entry found
        // one level higher.
        found = nullptr;
        for (QAction* a : actions)
            if (a->text().remove(u'&').section(u'\t', 0, 0) == step) found = a;
        if (!found) return nullptr;
        // The next caption is looked for only among this entry's own submenu, so the same caption
        // under another menu cannot be taken by mistake.
        if (found->menu()) actions = found->menu()->actions();
    }
    return found;
}

// A menu entry whose caption no other entry has, wherever it stands.
QAction* anywhere(const QList<QAction*>& actions, const QString& caption) {
    for (QAction* a : actions) {
        // An entry is compared before its submenu is entered, and the first hit ends the search.
        if (a->text().remove(u'&').section(u'\t', 0, 0) == caption) return a;
        if (a->menu())
            if (QAction* found = anywhere(a->menu()->actions(), caption)) return found;
    }
    return nullptr;
}

// Runs `inside` on the modal window that the next step opens, once it is up.
template <class Dialog> void whenOpen(bool& ran, std::function<void(Dialog&)> inside) {
    // Must be called before the step that opens the window, since that step blocks in the modal
    // loop where this timer fires. `inside` is copied because it runs after this function has
    // returned; `ran` is held by reference and must live until then.
    QTimer::singleShot(0, [&ran, inside] {
        auto* d = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        // Set only once the modal window proved to be a `Dialog`. The assertion above leaves just
        // this lambda, so callers check `ran` after the opening step.
        ran = true;
        inside(*d);
        // A window that `inside` did not close would keep its loop running and the opening step
        // would never return. This also covers an assertion in `inside` that gave up half way.
        if (d->isVisible()) d->reject();
    });
}

// Sets up one supplier, one customer, one article and the posting accounts, so that every figure
// the test expects can be worked out from the rows here. Money is stored in hundredths and
// quantities in thousandths: 10000 is 100.00 as a price but 10 pieces as a quantity.
class Road : public Installed {
protected:
    void SetUp() override {
        Installed::SetUp();
        w = &mainWindow(5, false, provideWindows);
        connection->exec("INSERT INTO sifranti.valu (sif_va, naz_va, dni_va) VALUES ('T30', '30 dni', 30)");
        // Only the customer has a tax number and the flag beside it; the printed invoice is later
        // expected to show that number with "SI" in front.
        connection->exec(
            "INSERT INTO sifranti.part (sif_pp, naz_pp, nas_pp, posta_pp, kraj_pp, sif_va, davcna_st, "
            "davcni_zav) VALUES ('D1', 'Dobavitelj d.o.o.', 'Cesta 1', 1000, 'Ljubljana', 'T30', '', 0), "
            "('K1', 'Kupec d.o.o.', 'Glavna 7', 2000, 'Maribor', 'T30', '12345678', 1)");
        // Coffee: bought at 100.00, sold at 150.00 + 19 %, 178.50 at the till; nothing on hand.
        connection->exec(
            "INSERT INTO sifranti.arti (sif_ar, naz_ar, em_ar, sif_da, skl_ar, ncena_ar, pcena_ar, "
            "mpcena_ar, veljaven_ar) VALUES ('3830000000017', 'Kava mleta', 'KOS', '1', 1, 10000, 15000, "
            "17850, 1)");
        // The accounts the ledger hand-over posts to. The sale at 19 % is expected on 1200, 2600
        // and 7600; the other two do not occur in the expected entries.
        books::SettingsRecord poda(installation->poda());
        const std::pair<const char*, const char*> accounts[] = {{"racu_kon1", "1200"},
                                                                {"racu_kon2", "2600"},
                                                                {"racu_kon3", "2610"},
                                                                {"racu_kon4", "7600"},
                                                                {"racu_kon5", "7610"}};
        for (const auto& [column, account] : accounts)
            poda.write(poda.indexOf(QString::fromLatin1(column)), QString::fromLatin1(account));
        poda.write(poda.indexOf(QStringLiteral("nicle")), Decimal(2));
    }
    // The window a menu entry opens, as the active child window.
    template <class W> W& open(const QStringList& path) {
        QAction* a = menuEntry(*w->menuBar(), path);
        // EXPECT and not ASSERT, since ASSERT returns without a value and this function must
        // return a reference.
        EXPECT_TRUE(a && a->isEnabled()) << path.join(" / ").toStdString();
        a->trigger();
        QMdiSubWindow* sub = w->area().activeSubWindow();
        // Windows opened earlier in the day stay in the area, so the active one is checked by
        // type. With nothing to refer to the function throws, which gtest reports as a failure of
        // the test.
        W* win = sub ? dynamic_cast<W*>(sub->widget()) : nullptr;
        if (!win) throw std::runtime_error("no window for " + path.join(" / ").toStdString());
        // Lets events queued while the window opened run before the test starts to press keys in
        // it.
        QApplication::processEvents();
        return *win;
    }
    void trigger(const QStringList& path) {
        QAction* a = menuEntry(*w->menuBar(), path);
        ASSERT_TRUE(a && a->isEnabled()) << path.join(" / ").toStdString();
        a->trigger();
    }
    // The first column of the first row; no row gives an empty string. Callers join several
    // columns with `||` to compare them in one go.
    QString one(const char* sql) {
        store::Statement st = connection->prepare(sql);
        return st.step() ? st.text(0) : QString();
    }
    QStringList all(const char* sql) {
        QStringList out;
        store::Statement st = connection->prepare(sql);
        while (st.step())
            out << st.text(0);
        return out;
    }
    // The article's live stock fields as stored: quantity, basis, value, average price.
    QString stock() {
        return one(
            "SELECT sta_ar || ' ' || sta_nab || ' ' || vre_nab || ' ' || povcena_ar FROM sifranti.arti "
            "WHERE sif_ar = '3830000000017'");
    }
    MainWindow* w = nullptr;
};

TEST_F(Road, AReceiptADeliveryItsInvoiceHandedOverAndASaleAtTheTill) {
    const QString kava = QStringLiteral("3830000000017");

    // 1-4. The goods receipt: 10 at the list price, saved.
    auto& prev = open<windows::purchasing::Prev>({"Nabava", "Prevzem", "Vnos"});
    prev.run(Op::New);
    // The number is taken from the counter already by New, before anything is saved.
    EXPECT_EQ(one("SELECT sif_dok FROM stev WHERE sif_tip = 'PREV'"), "1");
    enter(prev.findChild<QWidget*>("sif_pp"), "D1");
    choose(prev.findChild<ui::ListBox*>("sif_sm"));
    choose(prev.findChild<ui::ListBox*>("sif_up"));
    enter(prev.findChild<QWidget*>("stev_racu"), "R-17");
    bool ran = false;
    whenOpen<windows::purchasing::Prevvnos>(ran, [&](windows::purchasing::Prevvnos& d) {
        enter(&d.code().box(), kava);
        EXPECT_EQ(d.findChild<QLineEdit*>("naz_ar")->text().trimmed(), "Kava mleta");
        enter(d.findChild<QWidget*>("kolicina"), "10");
        d.zapisiButton().setFocus();
        QTest::keyClick(&d.zapisiButton(), Qt::Key_Space);
    });
    // The click returns only when the line dialog has closed, so its line is entered by the time
    // the receipt is saved.
    prev.button(QStringLiteral("Dodaj")).click();
    ASSERT_TRUE(ran);
    prev.run(Op::Save);
    EXPECT_FALSE(prev.editing());
    // 10 pieces at 100.00 make 1000.00, and with 19 % tax 1190.00, stored as 119000.
    EXPECT_EQ(one("SELECT sif_pp || ' ' || stev_racu || ' ' || znesek FROM prevpart WHERE sif_dok = 1"),
              "D1 R-17 119000");
    EXPECT_EQ(stock(), "10000 10000 100000 10000"); // 10 on hand, worth 1000.00, 100.00 each

    // 5. The delivery note: 4 to the customer at the list price, the stock lowered.
    auto& doba = open<windows::sales::Doba>({"Prodaja", "Izdaja", "Vnos"});
    doba.run(Op::New);
    EXPECT_EQ(one("SELECT sif_dok FROM stev WHERE sif_tip = 'DOBA'"), "1");
    enter(doba.findChild<QWidget*>("sif_pp"), "K1");
    choose(doba.findChild<ui::ListBox*>("sif_sm"));
    choose(doba.findChild<ui::ListBox*>("sif_up"));
    // Reset before each reuse, else the true left by the previous dialog would hide one that never
    // opened.
    ran = false;
    whenOpen<windows::sales::Dobavnos>(ran, [&](windows::sales::Dobavnos& d) {
        enter(&d.code().box(), kava);
        enter(&d.quantity(), "4");
        // Return alone passes price, discount and tax with the values the dialog proposed; the
        // focus must then have arrived at the save button.
        for (const char* f : {"cena", "rabat", "davek"})
            QTest::keyClick(d.findChild<QWidget*>(f), Qt::Key_Return);
        ASSERT_EQ(d.focusWidget(), &d.zapisiButton());
        QTest::keyClick(&d.zapisiButton(), Qt::Key_Return);
    });
    doba.button(QStringLiteral("Dodaj")).click();
    ASSERT_TRUE(ran);
    doba.run(Op::Save);
    EXPECT_FALSE(doba.editing());
    // 4 pieces at 150.00 make 600.00, plus 19 % (114.00) is 714.00. The 0 says that no invoice
    // holds this note yet.
    EXPECT_EQ(one("SELECT znesek || ' ' || sif_ra FROM dobapart WHERE sif_dok = 1"), "71400 0");
    EXPECT_EQ(one("SELECT kolicina || ' ' || cena || ' ' || znesek FROM dobaarti WHERE sif_dok = 1"),
              "4000 15000 71400");
    EXPECT_EQ(stock(), "6000 10000 100000 10000"); // an issue changes the quantity alone

    // 6. The invoice: the customer's note attached, saved, printed.
    auto& racu = open<windows::sales::Racu>({"Prodaja", "Račun", "Vnos"});
    static_cast<ui::ZopForm&>(racu).run(Op::New);
    EXPECT_EQ(one("SELECT sif_dok FROM stev WHERE sif_tip = 'RACU'"), "1");
    enter(&racu.customer().box(), "K1");
    choose(racu.findChild<ui::ListBox*>("sif_up"));
    ran = false;
    whenOpen<windows::sales::Racuvnos>(
        ran, [](windows::sales::Racuvnos& p) { QTest::keyClick(&p.list(), Qt::Key_Return); });
    racu.button(QStringLiteral("Dodaj")).setFocus();
    QTest::keyClick(&racu.button(QStringLiteral("Dodaj")), Qt::Key_Space);
    ASSERT_TRUE(ran);
    // The note carries the invoice's number as soon as it is attached, before the invoice itself
    // is saved.
    EXPECT_EQ(one("SELECT sif_ra FROM dobapart WHERE sif_dok = 1"), "1");
    static_cast<ui::ZopForm&>(racu).run(Op::Save);
    EXPECT_FALSE(racu.editing());
    EXPECT_EQ(one("SELECT sif_dok || ' ' || sif_pp || ' ' || znesek FROM racu"), "1 K1 71400");

    const QString pdf = dir.path() + "/racu.pdf";
    {
        // Stands in for the printer dialog: it turns the printer to a PDF file and accepts. The
        // block ends its life right after the print.
        const testing::PrintDialogAnswered toPdf(racu.station(), [&](QPrinter& p, QWidget*) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            return true;
        });
        static_cast<ui::ZopForm&>(racu).run(Op::Tisk);
    }
    // With ZOP_SHOTS set, the PDF is also kept in that folder for looking at. `QFile::copy` does
    // not overwrite, so a copy from an earlier run stays as it was.
    if (QString shots = qEnvironmentVariable("ZOP_SHOTS"); !shots.isEmpty())
        QFile::copy(pdf, QDir(shots).filePath("road-racu.pdf"));
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    // Also false when `pdftotext` cannot be started, so the test needs that program installed.
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    for (const QString& expected :
         {QStringLiteral("Kupec d.o.o."), QStringLiteral("Davčna številka: SI12345678"),
          QStringLiteral("RAČUN ŠT. 1"), QStringLiteral("Dobavnica št. 1"), QStringLiteral("Kava mleta"),
          QStringLiteral("KOS"), QStringLiteral("Po stopnji 19")})
        EXPECT_TRUE(printed.contains(expected)) << expected.toStdString() << "\n" << printed.toStdString();
    // `-layout` keeps the label and its amount on one text line with blanks between, which `\s+`
    // spans; either decimal sign is accepted.
    EXPECT_TRUE(printed.contains(QRegularExpression("ZA PLAČILO\\s+714[.,]00"))) << printed.toStdString();

    // 7. Handed over from the menu, once to the ledger and once to the VAT book.
    auto handOver = [&](const QString& entry) {
        // Says only that the picker opened. If the assertion on the count fails, the picker is
        // rejected and `done` is still true, but the failure is recorded. The local may be
        // captured by reference because the timer fires within `a->trigger()` below.
        bool done = false;
        whenOpen<windows::transfers::TransferPicker>(done, [](windows::transfers::TransferPicker& p) {
            QListWidget& source = p.mover().lstSource();
            // Holds for both hand-overs: the invoice is still offered for the VAT book after it
            // has gone to the ledger.
            ASSERT_EQ(source.count(), 1);
            source.setFocus();
            QTest::keyClick(&source, Qt::Key_Home);
            QTest::keyClick(&p.mover().button(">"), Qt::Key_Space);
            QTest::keyClick(p.findChild<QPushButton*>("prenos"), Qt::Key_Space);
            EXPECT_FALSE(p.isVisible());
        });
        QAction* a = anywhere(w->menuBar()->actions(), entry);
        ASSERT_TRUE(a && a->isEnabled()) << entry.toStdString();
        a->trigger();
        EXPECT_TRUE(done);
    };
    handOver(QStringLiteral("Prenos računov v glavno knjigo avtomatsko"));
    // Two flags side by side, the ledger's first and the VAT book's second: "10" after the first
    // hand-over, "11" after both.
    EXPECT_EQ(one("SELECT prenos_jt || prenos_ir FROM racu"), "10");
    EXPECT_EQ(all("SELECT sif_nal || ' ' || sif_kon || ' ' || debet || ' ' || veznidok || ' ' || sif_pp "
                  "FROM promsa"),
              QStringList{"R 1 1200 71400 1 K1"});
    // The entries balance: 714.00 in debit on the customer's account against 114.00 tax and 600.00
    // revenue in credit.
    EXPECT_EQ(all("SELECT sif_kon || ' ' || sif_protikon || ' ' || debet || ' ' || kredit FROM promjt"),
              (QStringList{"1200 2600 71400 0", "2600 1200 0 11400", "7600 1200 0 60000"}));
    handOver(QStringLiteral("Prenos računov v knjigo izdanih računov"));
    EXPECT_EQ(one("SELECT prenos_jt || prenos_ir FROM racu"), "11");
    EXPECT_EQ(all("SELECT sif_dok || ' ' || naz_pp || ' ' || promet_dz_19 || ' ' || davek_dz_19 || ' ' || "
                  "promet FROM knjigair"),
              QStringList{"1 Kupec d.o.o. 60000 11400 71400"});

    // 8. The stock engine over the day: the receipt in, the delivery out.
    catalogue->open(QStringLiteral("sklafilt"), {}, Catalogue::Gate::Everyone);
    QStringList movements;
    // The result is read from the table file the engine leaves, not through the connection. Text
    // fields in a DBF are padded with blanks, hence the trimming.
    dbf::Table temp = dbf::Table::open(data() + "/TEMP.DBF");
    temp.scan([&](const dbf::Record& r) {
        movements << r.text(u"tip_dok").trimmed() + ' ' +
                         QString::fromStdString(r.number(u"sif_dok").toString()) + ' ' +
                         QString::fromStdString(r.number(u"prejem").toString(3)) + ' ' +
                         QString::fromStdString(r.number(u"izdaja").toString(3));
        return true;
    });
    EXPECT_EQ(movements.size(), 2) << movements.join("; ").toStdString();
    EXPECT_EQ(movements, (QStringList{"PREV 1 10.000 0.000", "DOBA 1 0.000 4.000"}));

    // A sale of one at the till: scanned, paid, stored, the stock down by one.
    auto& till = open<windows::retail::Malo>({"Prodaja", "Maloprodaja", "Vnos"});
    showActive(*w); // the offscreen platform gives no window the focus back after a modal one
    till.code().box().setFocus(Qt::OtherFocusReason);
    for (QChar k : kava + "\r\r") {
        // Asked anew for each character, since a key may move the focus; the keys thus go wherever
        // a clerk's or a scanner's would.
        QWidget* at = QApplication::focusWidget();
        ASSERT_NE(at, nullptr);
        if (k == u'\r')
            QTest::keyClick(at, Qt::Key_Return);
        else
            testing::type(at, QString(k));
    }
    ASSERT_EQ(till.lines().count(), 1);
    // Announced before the sale is finished, because the question comes up while the payment
    // window is being worked; `prompts.done()` below checks that it was asked.
    prompts.expect(QStringLiteral("Tipka za nadaljevanje"), Answer::Ok, QStringLiteral("Stop"));
    ran = false;
    whenOpen<windows::retail::Malovnos>(ran, [](windows::retail::Malovnos& p) {
        EXPECT_EQ(p.tender().toPay(), Decimal(179)); // 178.50 to whole units
        p.tisk().click();
        EXPECT_EQ(p.number(), 1);
    });
    till.findChild<QPushButton*>(QStringLiteral("konec"))->click();
    ASSERT_TRUE(ran);
    EXPECT_TRUE(prompts.done());
    // The sale keeps the exact 178.50, although 179 was to be paid. No quantity was typed, and one
    // piece (1000) is stored.
    EXPECT_EQ(all("SELECT sif_ar || ' ' || kolicina || ' ' || znesek FROM malodnev"),
              QStringList{kava + " 1000 17850"});
    // From 6 pieces to 5; as with the delivery note, basis, value and average price stay.
    EXPECT_EQ(stock(), "5000 10000 100000 10000");
}

} // namespace
} // namespace zop::app::test
