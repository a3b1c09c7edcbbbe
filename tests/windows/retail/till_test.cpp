// The till driven as a clerk and a scanner drive it: codes and Enter typed with no pause, the
// payment, the stored sale, the printed receipt and the bytes on the customer display.
#include "books/console/firm.h"
#include "books/retail/day_close.h"
#include "books/retail/sale.h"
#include "books/schema/columns.h"
#include "books/settings.h"
#include "core/format.h"
#include "core/password.h"
#include "store/cursor.h"
#include "support/keys.h"
#include "support/pty.h"
#include "support/shots.h"
#include "ui/boxes.h"
#include "ui/list_box.h"
#include "ui/lookup.h"
#include "ui/print_run.h"
#include "windows/retail/malo.h"
#include "windows/retail/malovnos.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace zop::windows::retail::test {
namespace {

class TillTest : public books::test::FirmTest {
protected:
    void SetUp() override {
        FirmTest::SetUp();
        // Two bar-coded articles, one with a code that begins with zeros, and a weighed one.
        c->exec("INSERT INTO sifranti.arti (sif_ar, naz_ar, mpcena_ar, sta_ar, skl_ar, sif_da, vnos_teze, "
                "veljaven_ar) VALUES ('3830000000017', 'Mleko', 10000, 5000, 1, '1', 0, 1), "
                "('0012345678905', 'Kruh', 25050, 2000, 1, '2', 0, 1), "
                "('2100001', 'Sir', 10000, 10000, 1, '1', 1, 1)");
    }
    void setPoda(const char* column, store::Value v) {
        books::SettingsRecord poda(installation->poda());
        poda.write(poda.indexOf(QString::fromLatin1(column)), std::move(v));
    }
    void open() {
        till = std::make_unique<Malo>(*station);
        till->resize(1000, 600);
        till->show();
        QApplication::setActiveWindow(till.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(till.get()));
        till->code().box().setFocus(Qt::OtherFocusReason);
    }
    // What a scanner does: the characters and Enter into whatever has the focus, one after another.
    void scan(const QString& keys) {
        for (QChar k : keys) {
            QWidget* w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr);
            if (k == u'\r')
                QTest::keyClick(w, Qt::Key_Return);
            else
                testing::type(w, QString(k));
        }
    }
    QStringList lines() {
        QStringList out;
        till->lines().forEach([&](const store::Row& r) {
            out << r[col::sif_ar] + u' ' + QString::fromStdString(r[col::kolicina].toString(3));
        });
        return out;
    }
    QStringList stored(const char* sql) {
        QStringList out;
        store::Statement st = c->prepare(sql);
        while (st.step())
            out << st.text(0);
        return out;
    }
    // "Konec", and in the payment window what `pay` does; the window is gone after it.
    void pay(const std::function<void(Malovnos&)>& inside) {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* p = dynamic_cast<Malovnos*>(QApplication::activeModalWidget());
            ASSERT_NE(p, nullptr);
            inside(*p);
            ran = true;
            if (p->isVisible()) p->done(0);
        });
        till->findChild<QPushButton*>(QStringLiteral("konec"))->click();
        EXPECT_TRUE(ran);
    }

    static void shoot(QWidget& w, const char* name) { testing::shoot(w, name); }

    std::unique_ptr<Malo> till;
};

TEST_F(TillTest, AScannerTypingCodeAfterCodeLosesNoKeyAndLeadingZerosStay) {
    open();
    // Code, Enter; the next code lands in the quantity field and becomes the next line's code.
    scan(QStringLiteral("3830000000017\r0012345678905\r3830000000017\r"));
    EXPECT_EQ(lines(), QStringList({"3830000000017 1.000", "0012345678905 1.000"}));
    EXPECT_EQ(QApplication::focusWidget(), &till->quantity());
    // A quantity typed, then Enter: the line is added and the code field is next.
    scan(QStringLiteral("3\r"));
    EXPECT_EQ(lines().last(), "3830000000017 3.000");
    EXPECT_EQ(QApplication::focusWidget(), &till->code().box());
    // A scale label: 7 characters of a weighed article, then the price of what was weighed.
    scan(QStringLiteral("2100001005009\r"));
    EXPECT_EQ(till->code().box().text(), "2100001");
    scan(QStringLiteral("\r"));
    EXPECT_EQ(lines().last(), "2100001 0.500");
    // Tab leaves the quantity without a line; the total ignores nothing but the tiers.
    scan(QStringLiteral("3830000000017\r"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(lines().size(), 4);
    EXPECT_EQ(till->total(), Decimal::mustParse("100.00") * 4 + Decimal::mustParse("250.50") + Decimal(50));
}

TEST_F(TillTest, ASalePaidAndPrintedIsStoredBeforeItPrintsAndTheTillStartsAgain) {
    setPoda("zop_trak", true);
    open();
    scan(QStringLiteral("3830000000017\r2\r0012345678905\r\r"));
    shoot(*till, "malo");
    prompts.expect(QStringLiteral("Tipka za nadaljevanje"), Answer::Ok, QStringLiteral("Stop"));
    pay([&](Malovnos& p) {
        shoot(p, "malovnos");
        EXPECT_EQ(p.tender().toPay(), Decimal(451)); // 450.50 to whole tolars
        p.tisk().click();
        EXPECT_EQ(p.number(), 1);
    });
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(till->total(), Decimal());
    EXPECT_EQ(stored("SELECT sif_ar || ' ' || kolicina || ' ' || znesek || ' ' || gotovina FROM malodnev"),
              QStringList({"3830000000017 2000 20000 45100", "0012345678905 1000 25050 0"}));
    EXPECT_EQ(stored("SELECT sta_ar FROM sifranti.arti WHERE sif_ar IN ('3830000000017', '0012345678905') "
                     "ORDER BY sif_ar"),
              QStringList({"1000", "3000"}));
    // Printed as PDF where there is no printer, and journalled as text that reads well.
    EXPECT_FALSE(QDir(data()).entryList({"*.pdf"}).isEmpty());
    QFile trak(data() + QStringLiteral("/TRAK.TXT"));
    ASSERT_TRUE(trak.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(trak.readAll());
    for (const char* part : {"RAČUN ŠT. 1", "Mleko", "Kruh", "ZA PLAČILO", "451,00 SIT", "v EUR", "Gotovina"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    if (!qEnvironmentVariable("ZOP_SHOTS").isEmpty())
        for (const QString& f : QDir(data()).entryList({"*.pdf", "*.txt", "*.TXT"}))
            QFile::copy(data() + u'/' + f, qEnvironmentVariable("ZOP_SHOTS") + u'/' + f);
    for (const QString& l : text.split(u'\n'))
        EXPECT_LE(l.size(), 40) << l.toStdString();
}

TEST_F(TillTest, AStoreThatRefusesTheSaleLeavesTheLinesInTheTillAndNothingPrinted) {
    open();
    scan(QStringLiteral("3830000000017\r\r"));
    c->exec("CREATE TEMP TRIGGER full BEFORE INSERT ON main.malodnev BEGIN SELECT RAISE(ABORT, 'full'); END");
    prompts.expect(QStringLiteral("Napaka pri zapisu. Izvedi indeksiranje ali pokliči administratorja"),
                   Answer::Ok, QStringLiteral("Pozor"));
    pay([&](Malovnos& p) {
        p.tisk().click();
        EXPECT_EQ(p.number(), 0);
    });
    EXPECT_EQ(lines(), QStringList({"3830000000017 1.000"}));
    EXPECT_EQ(stored("SELECT sif_dok FROM stev WHERE sif_tip = 'MALO'"), QStringList({"0"}));
    EXPECT_EQ(stored("SELECT sta_ar FROM sifranti.arti WHERE sif_ar = '3830000000017'"),
              QStringList({"5000"}));
    EXPECT_TRUE(QDir(data()).entryList({"*.pdf"}).isEmpty());
}

TEST_F(TillTest, TooLittleMoneyIsRefusedAndAReturnNeedsAManager) {
    setPoda("zop_minus", true);
    open();
    scan(QStringLiteral("3830000000017\r"));
    // A negative quantity, no manager's password: refused, the quantity 0, the focus stays.
    prompts.expect(QStringLiteral("Nimaš pravice knjižiti vračilo blaga"), Answer::Ok,
                   QStringLiteral("Napaka"));
    QTimer::singleShot(0, [] {
        if (QWidget* d = QApplication::activeModalWidget()) QTest::keyClick(d, Qt::Key_Escape);
    });
    scan(QStringLiteral("-1\r"));
    QApplication::setActiveWindow(till.get()); // the authorisation window has gone
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), &till->quantity());
    EXPECT_EQ(readNumber(till->quantity().text()), Decimal());
    till->quantity().selectAll();
    scan(QStringLiteral("1\r"));
    prompts.expect(QStringLiteral("Premalo denarja"), Answer::Ok, QStringLiteral("Napaka"));
    using books::retail::Tender;
    pay([&](Malovnos& p) {
        auto retype = [&](Tender::Way w, const char* text) {
            ui::NumberBox& box = p.payment(w);
            box.setFocus(Qt::OtherFocusReason);
            box.selectAll();
            testing::type(&box, QString::fromLatin1(text));
            QTest::keyClick(&box, Qt::Key_Return);
        };
        EXPECT_EQ(p.tender().paid(Tender::Cash), Decimal(100));
        retype(Tender::Cash, "60"); // the shortfall moves on: cheques, vouchers, cards, and no further
        EXPECT_EQ(p.tender().paid(Tender::Cheques), Decimal(40));
        retype(Tender::Cheques, "0");
        EXPECT_EQ(p.tender().paid(Tender::Vouchers), Decimal(40));
        retype(Tender::Vouchers, "0");
        EXPECT_EQ(p.tender().paid(Tender::Cards), Decimal(40));
        retype(Tender::Cards, "0");
        EXPECT_EQ(p.tender().change(), Decimal(-40));
        p.tisk().click();
        EXPECT_EQ(p.focusWidget(), &p.payment(Tender::Cash));
        EXPECT_EQ(p.number(), 0);
    });
    EXPECT_EQ(lines().size(), 1);
}

// A return authorised by a manager is one line, and nothing of it is left pending: the focus is
// in the code field, the display keeps what it showed, and the next scan is the next article.
TEST_F(TillTest, AnAuthorisedReturnIsOneLineAndTheNextScanStartsTheNextOne) {
    testing::Pty display(dir.path(), 2);
    setPoda("pos_displa", Decimal(2));
    setPoda("zop_minus", true);
    store::Statement add = c->prepare("INSERT INTO sifranti.upor (sif_up, naz_up, ges_up, sto_up) "
                                      "VALUES ('3', 'Vodja', ?1, 3)");
    add.bind(1, hashPassword(QStringLiteral("sef"))).run();
    open();
    scan(QStringLiteral("3830000000017\r"));
    display.received();
    QTimer::singleShot(0, [] {
        QWidget* d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        auto* users = d->findChild<ui::ListBox*>();
        users->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(users, Qt::Key_End); // the manager, last in code order
        auto* password = d->findChild<ui::TextBox*>(QStringLiteral("ges_up"));
        password->setFocus(Qt::TabFocusReason);
        testing::type(password, QStringLiteral("sef"));
        QTest::keyClick(password, Qt::Key_Return); // on to "V redu"
        QTest::keyClick(d->focusWidget(), Qt::Key_Return);
    });
    scan(QStringLiteral("-2\r"));
    // The window system gives the till its focus back only after the authorisation has gone.
    QApplication::setActiveWindow(till.get());
    QApplication::processEvents();
    EXPECT_EQ(lines(), QStringList({"3830000000017 -2.000"}));
    EXPECT_EQ(QApplication::focusWidget(), &till->code().box());
    EXPECT_EQ(display.received(), QByteArray());
    scan(QStringLiteral("0012345678905\r\r"));
    EXPECT_EQ(lines(), QStringList({"3830000000017 -2.000", "0012345678905 1.000"}));
    EXPECT_EQ(display.received(), QByteArray("\fKruh                Cena       250.50SIT"));
}

// A code typed without its last digits is the article whose code begins with it: the line carries
// that article's own code, name and price, and the sale lowers its stock.
TEST_F(TillTest, ABeginningOfACodeSellsTheArticleItBeginsByItsOwnCode) {
    c->exec("INSERT INTO sifranti.arti (sif_ar, naz_ar, mpcena_ar, sta_ar, skl_ar, sif_da, veljaven_ar) "
            "VALUES ('3830000000024', 'Jogurt', 8000, 3000, 1, '1', 1)");
    open();
    scan(QStringLiteral("383000000002\r"));                         // the first seven are Mleko's too
    ASSERT_EQ(QApplication::focusWidget(), &till->code().button()); // not in the list: "..." is next
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(till->findChild<ui::TextBox*>(QStringLiteral("naz_ar"))->text(), QStringLiteral("Jogurt"));
    scan(QStringLiteral("2\r"));
    ASSERT_EQ(till->receipt().size(), 1u);
    const store::Row line = till->receipt().front();
    EXPECT_EQ(line[col::sif_ar], QStringLiteral("3830000000024"));
    EXPECT_EQ(line[col::naz_ar], QStringLiteral("Jogurt"));
    EXPECT_EQ(line[col::mpcena], Decimal(80));
    prompts.expect(QStringLiteral("Tipka za nadaljevanje"), Answer::Ok, QStringLiteral("Stop"));
    pay([&](Malovnos& p) { p.tisk().click(); });
    EXPECT_EQ(stored("SELECT sta_ar FROM sifranti.arti WHERE sif_ar = '3830000000024'"),
              QStringList({"1000"}));
}

// The name and the price overtyped before the quantity is confirmed are the line's; the next code,
// the same one too, brings the article's own again.
TEST_F(TillTest, TheNameAndPriceOvertypedReachTheLine) {
    open();
    scan(QStringLiteral("3830000000017\r"));
    auto overtype = [](QLineEdit* box, const char* text) {
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        testing::type(box, QString::fromUtf8(text));
        QTest::keyClick(box, Qt::Key_Return);
    };
    overtype(till->findChild<ui::TextBox*>(QStringLiteral("naz_ar")), "Mleko v akciji");
    overtype(till->findChild<ui::NumberBox*>(QStringLiteral("mpcena_ar")), "90");
    EXPECT_EQ(QApplication::focusWidget(), &till->quantity()); // Enter goes on to the quantity
    scan(QStringLiteral("2\r3830000000017\r\r"));
    const std::vector<store::Row> r = till->receipt();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0][col::naz_ar], QStringLiteral("Mleko v akciji"));
    EXPECT_EQ(r[0][col::mpcena], Decimal(90));
    EXPECT_EQ(r[0][col::znesek], Decimal(180));
    EXPECT_EQ(r[1][col::naz_ar], QStringLiteral("Mleko"));
    EXPECT_EQ(r[1][col::mpcena], Decimal(100));
}

// What the customer sees, byte for byte on the display's port: the article as it is scanned, the
// total at "Konec", the change after a payment, the amount to pay after a discount. A refused
// return and its authorisation window send nothing more and leave the quantity at 0.
TEST_F(TillTest, TheCustomerDisplayShowsEachStepByteForByte) {
    testing::Pty display(dir.path(), 2);
    setPoda("pos_displa", Decimal(2));
    setPoda("zop_minus", true);
    open();
    const QByteArray ff("\f");
    const QByteArray mleko = ff + "Mleko               Cena       100.00SIT";
    scan(QStringLiteral("3830000000017\r"));
    EXPECT_EQ(display.received(), mleko);
    prompts.expect(QStringLiteral("Nimaš pravice knjižiti vračilo blaga"), Answer::Ok,
                   QStringLiteral("Napaka"));
    QTimer::singleShot(0, [] {
        if (QWidget* d = QApplication::activeModalWidget()) QTest::keyClick(d, Qt::Key_Escape);
    });
    scan(QStringLiteral("-1\r"));
    QApplication::setActiveWindow(till.get()); // the authorisation window has gone
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), &till->quantity());
    EXPECT_EQ(readNumber(till->quantity().text()), Decimal());
    EXPECT_EQ(display.received(), QByteArray());
    till->quantity().selectAll(); // the clerk types the quantity anew
    scan(QStringLiteral("2\r0012345678905\r\r"));
    EXPECT_EQ(display.received(), ff + "Kruh                Cena       250.50SIT");
    prompts.expect(QStringLiteral("Tipka za nadaljevanje"), Answer::Ok, QStringLiteral("Stop"));
    using books::retail::Tender;
    pay([&](Malovnos& p) {
        EXPECT_EQ(display.received(), ff + "Skupaj SIT\n\r              450.50");
        auto retype = [](ui::NumberBox& box, const char* text) {
            box.setFocus(Qt::OtherFocusReason);
            box.selectAll();
            testing::type(&box, QString::fromLatin1(text));
            QTest::keyClick(&box, Qt::Key_Return);
        };
        retype(p.payment(Tender::Cash), "500");
        EXPECT_EQ(display.received(), ff + "Vracilo SIT                        49.00");
        retype(p.discount(), "10");
        EXPECT_EQ(display.received(), ff + "Skupaj SIT                        405.00");
        p.tisk().click();
        EXPECT_EQ(p.number(), 1);
    });
    EXPECT_EQ(display.received(), QByteArray()); // printing sends nothing
}

// Bread for 250.50 paid with a 2-euro coin: the drawer gets 479.28 tolars' worth and gives back
// 228.28; the receipt, the journal and the day report all say so, and add tolars.
TEST_F(TillTest, APaymentInEurosIsShownInEurosWithItsTolarValueAndAddedAsTolars) {
    using books::retail::Tender;
    setPoda("zop_trak", true);
    open();
    scan(QStringLiteral("0012345678905\r\r"));
    prompts.expect(QStringLiteral("Tipka za nadaljevanje"), Answer::Ok, QStringLiteral("Stop"));
    pay([&](Malovnos& p) {
        auto* list = p.findChild<ui::ListBox*>(QStringLiteral("valuta"));
        list->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(list, Qt::Key_Up);
        ASSERT_EQ(list->value(), QStringLiteral("EUR"));
        ui::NumberBox& cash = p.payment(Tender::Cash);
        cash.setFocus(Qt::MouseFocusReason);
        cash.selectAll();
        testing::type(&cash, QStringLiteral("2"));
        QTest::keyClick(&cash, Qt::Key_Return);
        EXPECT_EQ(p.tender().change(), Decimal::mustParse("228.28")); // 2 × 239.64 − 251
        EXPECT_TRUE(p.findChild<ui::NumberBox*>(QStringLiteral("vracilo"))->text().contains(u"228,28"));
        shoot(p, "malovnos_eur");
        p.tisk().setFocus(Qt::OtherFocusReason);
        QTest::keyClick(&p.tisk(), Qt::Key_Return);
        EXPECT_EQ(p.number(), 1);
    });
    EXPECT_EQ(stored("SELECT znesek || ' ' || gotovina || ' ' || sif_de || ' ' || tecaj_de FROM malodnev"),
              QStringList({"25050 47928 EUR 2396400000000"}));
    QFile trak(data() + QStringLiteral("/TRAK.TXT"));
    ASSERT_TRUE(trak.open(QIODevice::ReadOnly));
    const QString receipt = QString::fromUtf8(trak.readAll()).simplified();
    for (const char* part : {"ZA PLAČILO 251,00 SIT", "Plačano v EUR 2,00 EUR", "Tečaj 239,6400 SIT",
                             "Gotovina 479,28 SIT", "Vračilo 228,28 SIT"})
        EXPECT_TRUE(receipt.contains(QString::fromUtf8(part))) << part << "\n" << receipt.toStdString();
    // A copy, from what the journal keeps, says the same.
    report::Input asked;
    asked.variables = books::retail::receiptVariables(*c, Decimal(251));
    EXPECT_EQ(ui::PrintRun::reportOf(*station, QStringLiteral("MALO"), books::retail::receipt(*c, 1), asked,
                                     {}, report::Medium::Text)
                  .text()
                  .simplified(),
              receipt);

    // The day report: cash in tolars, the euros beside it, the change and rounding what is left over.
    const QString day = ui::PrintRun::reportOf(*station, QStringLiteral("MALOZ"),
                                               books::retail::openLines(*c), {}, {}, report::Medium::Text)
                            .text()
                            .simplified();
    for (const char* part : {"Gotovina 479,28", "od tega prejeto v EUR: 2,00 EUR 479,28",
                             "Razlika (vračilo, zaokrožitev) 228,78"})
        EXPECT_TRUE(day.contains(QString::fromUtf8(part))) << part << "\n" << day.toStdString();
}

TEST_F(TillTest, ChoosingACurrencyPricesTheReceiptAtOncePassingThroughTheListDoesNot) {
    open();
    scan(QStringLiteral("0012345678905\r\r"));
    pay([&](Malovnos& p) {
        auto* list = p.findChild<ui::ListBox*>(QStringLiteral("valuta"));
        ASSERT_NE(list, nullptr);
        list->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(list, Qt::Key_Tab);
        EXPECT_EQ(p.tender().toPay(), Decimal(251)) << "still rounded to whole tolars";
        list->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(list, Qt::Key_Up); // EUR, before SIT in code order
        EXPECT_EQ(list->value(), QStringLiteral("EUR"));
        EXPECT_EQ(p.tender().toPay(), Decimal::mustParse("1.05")); // 250.50 / 239.64, not rounded to units
        EXPECT_EQ(p.tender().paid(books::retail::Tender::Cash), Decimal::mustParse("1.05"))
            << "the cash is asked again in euros";
    });
}

// F10, and the cash typed at once, before any window system has had its say: the keys land in
// "Gotovina", not in the till behind the payment window.
TEST_F(TillTest, TheCashTypedStraightAfterF10GoesIntoTheCash) {
    using books::retail::Tender;
    open();
    scan(QStringLiteral("0012345678905\r\r"));
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* p = dynamic_cast<Malovnos*>(QApplication::activeModalWidget());
        ASSERT_NE(p, nullptr);
        scan(QStringLiteral("300\r"));
        EXPECT_EQ(p->tender().paid(Tender::Cash), Decimal(300));
        EXPECT_EQ(p->tender().change(), Decimal(49));
        ran = true;
        p->done(0);
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    EXPECT_TRUE(ran);
    EXPECT_EQ(lines(), QStringList({"0012345678905 1.000"})); // nothing typed into the till
    EXPECT_EQ(till->code().box().text(), QStringLiteral("0012345678905"));
}

// 300 tolars typed, then the euro chosen: the tolars must not count as 300 euros (71,541 tolars of
// change). The payments start again in euros, as at opening, and the sale stores what that is worth.
// 351 tolars are 1.4647 €: the window asks 1.47, and so does the receipt, a copy too.
TEST_F(TillTest, ACurrencyChosenAfterAnAmountWasTypedAsksThePaymentAgainInIt) {
    using books::retail::Tender;
    setPoda("zop_trak", true);
    open();
    scan(QStringLiteral("3830000000017\r\r0012345678905\r\r"));
    prompts.expect(QStringLiteral("Tipka za nadaljevanje"), Answer::Ok, QStringLiteral("Stop"));
    pay([&](Malovnos& p) {
        ui::NumberBox& cash = p.payment(Tender::Cash);
        ASSERT_EQ(QApplication::focusWidget(), &cash);
        cash.selectAll();
        testing::type(&cash, QStringLiteral("300"));
        QTest::keyClick(&cash, Qt::Key_Return); // 51 tolars short: on to the cheques
        ASSERT_EQ(p.tender().paid(Tender::Cheques), Decimal(51));
        auto* list = p.findChild<ui::ListBox*>(QStringLiteral("valuta"));
        list->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(list, Qt::Key_Up);
        ASSERT_EQ(list->value(), QStringLiteral("EUR"));
        EXPECT_TRUE(cash.text().contains(u"1,47")) << cash.text().toStdString();
        EXPECT_TRUE(p.payment(Tender::Cheques).text().contains(u"0,00"))
            << p.payment(Tender::Cheques).text().toStdString();
        auto* change = p.findChild<ui::NumberBox*>(QStringLiteral("vracilo"));
        EXPECT_TRUE(change->text().contains(u"1,27")) << change->text().toStdString(); // 1.47 × 239.64 − 351
        shoot(p, "malovnos_valuta");
        p.tisk().setFocus(Qt::OtherFocusReason);
        QTest::keyClick(&p.tisk(), Qt::Key_Return);
        EXPECT_EQ(p.number(), 1);
    });
    EXPECT_EQ(stored("SELECT gotovina || ' ' || cek || ' ' || sif_de FROM malodnev WHERE gotovina <> 0"),
              QStringList({"35227 0 EUR"}));
    QFile trak(data() + QStringLiteral("/TRAK.TXT"));
    ASSERT_TRUE(trak.open(QIODevice::ReadOnly));
    const QString receipt = QString::fromUtf8(trak.readAll()).simplified();
    EXPECT_TRUE(receipt.contains(QStringLiteral("ZA PLAČILO 351,00 SIT v EUR 1,47 EUR")))
        << receipt.toStdString();
    const books::PrintRows copy = books::retail::receipt(*c, 1);
    report::Input asked;
    asked.variables = books::retail::receiptVariables(*c, books::retail::owedOf(copy.rows));
    EXPECT_EQ(ui::PrintRun::reportOf(*station, QStringLiteral("MALO"), copy, asked, {}, report::Medium::Text)
                  .text()
                  .simplified(),
              receipt);
}

} // namespace
} // namespace zop::windows::retail::test
