// The loan window and its line window driven by keys over a fresh installation, and the loan
// review and prints: a partner with a discount, an article with quantity tiers and stock, one whose
// last tier starts at 0, and a service that is not stocked.
#include "books/console/firm.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "support/numbers.h"
#include "support/print_dialog.h"
#include "support/shots.h"
#include "support/windows.h"
#include "ui/grid.h"
#include "ui/list_box.h"
#include "ui/lookup.h"
#include "ui/preview_print.h"
#include "ui/print_run.h"
#include "windows/sales/reve.h"
#include "windows/sales/revepre.h"
#include "windows/sales/revevnos.h"
#include "windows/window_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace zop::windows::sales {
namespace {

using testing::dec;
using testing::enter;
using testing::pick;
using ui::Op;
namespace col = zop::col;

class Loans : public testing::WindowFixture<Reve> {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        c->exec("INSERT INTO sifranti.part (sif_pp, naz_pp, nas_pp, posta_pp, kraj_pp, rabat) VALUES "
                "('K1', 'Kupec d.o.o.', 'Cesta 1', 1000, 'Ljubljana', 1000), ('K2', 'Brez reverza', '', 0, "
                "'', 0)");
        // T1: 119.00 with VAT, B 107.10 from 10, C 95.20 from 50; 100 in stock. T2: C from 0.
        c->exec("INSERT INTO sifranti.arti (sif_ar, naz_ar, sif_da, skl_ar, sta_ar, pcena_ar, mpcena_ar, "
                "meja1, pcena1_ar, meja2, pcena2_ar) VALUES "
                "('T1', 'Vijak M8', '1', 1, 100000, 10000, 11900, 10000, 10710, 50000, 9520), "
                "('T2', 'Ključ', '1', 1, 10000, 10000, 11900, 0, 0, 0, 9520), "
                "('S1', 'Montaža', '1', 0, 0, 2000, 2380, 0, 0, 0, 0)");
    }
    void open() { WindowFixture::open(1000, 640); }
    void newLoan() {
        w->run(Op::New);
        enter(field("sif_pp"), QStringLiteral("K1"));
        pick(field<ui::ListBox>("sif_sm"), "1");
        pick(field<ui::ListBox>("sif_up"), "2");
    }
    // "Dodaj", and `steps` in the line window it opens; a window the steps leave open is closed.
    void line(const std::function<void(Revevnos&)>& steps) {
        EXPECT_TRUE(stepsIn<Revevnos>(w->button(QStringLiteral("Dodaj")), steps));
    }
    // A line of `code`; `tierPrice`: its tier's price is not the list's, and the question is answered No.
    void lend(const char* code, const char* quantity, bool tierPrice = false) {
        line([&](Revevnos& d) {
            enter(&d.code().box(), QString::fromLatin1(code));
            enter(&d.quantity(), QString::fromLatin1(quantity));
            if (tierPrice) prompts.expect("Želiš spremeniti ceno v šifrantu?", Answer::No, "Sprememba");
            for (const char* f : {"cena", "rabat", "davek"})
                QTest::keyClick(testing::field(&d, f), Qt::Key_Return);
            QTest::keyClick(&d.zapisiButton(), Qt::Key_Return);
            EXPECT_FALSE(d.isVisible());
        });
    }
    Decimal stock(const char* code) {
        store::Workspace ws(*c);
        store::Cursor& a = ws.open(tables::arti).orderBy(QStringLiteral("sif_ar"));
        return a.find(QString::fromLatin1(code)) ? a[col::sta_ar] : Decimal(-1);
    }
    Decimal held(const char* code) {
        for (bool on = w->lines().first(); on; on = w->lines().next())
            if (w->lines()[col::sif_ar] == QLatin1String(code)) return w->article()[col::sta_ar];
        return Decimal(-1);
    }
};

TEST_F(Loans, ALoanIsNumberedCheckedAndSavedWithItsTotalsAndStock) {
    open();
    w->run(Op::New);
    EXPECT_EQ(w->windowTitle(), "Reverz št. 1");
    EXPECT_EQ(one("SELECT sif_dok FROM stev WHERE sif_tip = 'REVE'"), "1");
    EXPECT_FALSE(w->enabled(Op::Undo));
    EXPECT_EQ(w->header()[col::datum_dok], station->today());

    // A line before any header field; then the required fields, in their order.
    line([&](Revevnos& d) {
        prompts.expect("Šifra artikla je obvezna", Answer::Ok, "Napaka");
        d.zapisiButton().click();
        EXPECT_EQ(d.focusWidget(), &d.code().box());
        enter(&d.code().box(), QStringLiteral("T1"));
        EXPECT_EQ(d.line()[col::cena], Decimal(100));
        EXPECT_EQ(d.line()[col::davek], Decimal(19)); // no partner yet, so no discount
        enter(&d.quantity(), QStringLiteral("3"));
        // The tiers with VAT and their quantities only: no prices without VAT beside them.
        QStringList shown;
        for (QLabel* l : d.findChildren<QLabel*>())
            if (l->isVisible()) shown << l->text().trimmed();
        EXPECT_FALSE(shown.contains(QStringLiteral("Cena brez DDV")))
            << shown.join(QStringLiteral(", ")).toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("Cena C")) &&
                    shown.contains(QStringLiteral("od količine")));
        testing::shoot(d, "revevnos");
        d.zapisiButton().click(); // 100 is the list's price: no question
    });
    lend("S1", "0"); // a quantity of 0 is written, with a value of 0
    const struct {
        const char* message;
        const char* field;
    } required[] = {{"Šifra partnerja je obvezna", "sif_pp"},
                    {"Šifra stroškovnega mesta je obvezna ", "sif_sm"},
                    {"Šifra prodajalca je obvezna", "sif_up"}};
    for (const auto& r : required) {
        prompts.expect(QString::fromUtf8(r.message), Answer::Ok, "Napaka");
        w->run(Op::Save);
        EXPECT_TRUE(w->editing());
        EXPECT_EQ(w->focusWidget(), field(r.field)) << r.field;
        if (QLatin1String(r.field) == QLatin1String("sif_pp"))
            enter(field("sif_pp"), QStringLiteral("K1"));
        else
            pick(field<ui::ListBox>(r.field), QLatin1String(r.field) == QLatin1String("sif_sm") ? "1" : "2");
    }
    EXPECT_EQ(held("T1"), Decimal(97));
    EXPECT_EQ(stock("T1"), Decimal(100));
    testing::shoot(*w, "reve");
    w->run(Op::Save);
    EXPECT_FALSE(w->editing());
    EXPECT_EQ(stock("T1"), Decimal(97));
    EXPECT_EQ(stock("S1"), Decimal(0));
    // 100 + 19.00 = 119.00 a piece, three: 357.00, VAT 57.00.
    EXPECT_EQ(one("SELECT group_concat(sif_ar || ' ' || kolicina || ' ' || davek || ' ' || mpcena || ' ' || "
                  "znesek || ' ' || sif_da || ' ' || stopnja_da, '; ') FROM revearti"),
              "T1 3000 190000000000 11900 35700 1 1900; S1 0 38000000000 2380 0 1 1900");
    EXPECT_EQ(one("SELECT znesek || ' ' || davek || ' ' || sif_pp FROM revepart"), "35700 5700 K1");
}

// The tiers and the stock in one line window; a changed price is offered to the list in retail
// mode too, and Yes writes only the price without VAT.
TEST_F(Loans, TheLineWindowPricesByTierAndStockAndOffersThePriceBack) {
    open();
    newLoan();
    line([&](Revevnos& d) {
        enter(&d.code().box(), QStringLiteral("T1"));
        const struct {
            const char *quantity, *price;
            bool refused;
        } cases[] = {{"9", "100", false}, {"10", "90", false},  {"49.999", "90", false},
                     {"50", "80", false}, {"100", "80", false}, {"100.001", "80", true},
                     {"0", "100", false}};
        for (const auto& k : cases) {
            if (k.refused) prompts.expect("Ni zaloge, izvedi sumiranje", Answer::Ok, "Napaka");
            enter(&d.quantity(), QString::fromLatin1(k.quantity));
            EXPECT_EQ(d.focusWidget() == &d.quantity(), k.refused) << k.quantity;
            EXPECT_EQ(d.line()[col::cena], dec(k.price)) << k.quantity;
        }
        enter(&d.quantity(), QStringLiteral("10"));
        prompts.expect("Želiš spremeniti ceno v šifrantu?", Answer::Yes, "Sprememba");
        QTest::keyClick(testing::field(&d, "cena"), Qt::Key_Return); // 90 held, 100 in the list
        EXPECT_EQ(prompts.last().defaultAnswer, Answer::No);
        EXPECT_EQ(d.article()[col::pcena_ar], Decimal(90));
        EXPECT_EQ(d.article()[col::mpcena_ar], Decimal(119));
        d.zapisiButton().click();
    });
    lend("T2", "1", true); // tier C from 0: 80 at any quantity
    w->lines().last();
    EXPECT_EQ(w->lines()[col::cena], Decimal(80));
    line([&](Revevnos& d) { // a service has no stock to run out of
        enter(&d.code().box(), QStringLiteral("S1"));
        enter(&d.quantity(), QStringLiteral("500"));
        EXPECT_NE(d.focusWidget(), &d.quantity());
    });
    EXPECT_EQ(held("T1"), Decimal(90));
    w->run(Op::Save);
    EXPECT_EQ(
        one("SELECT pcena_ar || ' ' || mpcena_ar || ' ' || sta_ar FROM sifranti.arti WHERE sif_ar = 'T1'"),
        "9000 11900 90000");
    // 90 less 10 % = 81 + 15.39 VAT: ten pieces 963.90.
    EXPECT_EQ(one("SELECT znesek FROM revearti WHERE sif_ar = 'T1'"), "96390");
}

// 100.00 with VAT is 84.0336134454 without: the field shows 84,03, the line keeps all ten decimals
// as the clerk passes through, and the list's 84.03 still differs, so it is offered.
TEST_F(Loans, APriceHeldToTenDecimalsPassesItsFieldUnchanged) {
    c->exec("INSERT INTO sifranti.arti (sif_ar, naz_ar, sif_da, skl_ar, pcena_ar, mpcena_ar) VALUES "
            "('T3', 'Matica', '1', 0, 8403, 10000)");
    open();
    newLoan();
    line([&](Revevnos& d) {
        enter(&d.code().box(), QStringLiteral("T3"));
        enter(&d.quantity(), QStringLiteral("1"));
        const Decimal net = dec("84.0336134454");
        EXPECT_EQ(d.line()[col::cena], net);
        prompts.expect("Želiš spremeniti ceno v šifrantu?", Answer::No, "Sprememba");
        QTest::keyClick(testing::field(&d, "cena"), Qt::Key_Return);
        EXPECT_EQ(d.line()[col::cena], net);
        for (const char* f : {"rabat", "davek"})
            QTest::keyClick(testing::field(&d, f), Qt::Key_Return);
        d.zapisiButton().click();
    });
    w->run(Op::Save);
    EXPECT_EQ(one("SELECT cena || ' ' || davek FROM revearti"), "840336134454 143697478992");
}

// A deleted line gives back only what is still on loan; a line delivered from since the edit
// began stops Save, which would give back too much.
TEST_F(Loans, ADeletedLineGivesBackWhatIsStillOnLoan) {
    open();
    newLoan();
    lend("T1", "10", true);
    w->run(Op::Save);
    auto deleteFirst = [&] {
        w->run(Op::Uredi);
        c->exec("UPDATE revearti SET kolicina = 4000"); // six delivered from it since
        w->lineGrid().setFocus();
        w->lineGrid().selectRow(0);
        prompts.expect("Res želiš zbrisati ?", Answer::Yes, "Brisanje");
        w->button(QStringLiteral("Briši")).click();
        EXPECT_EQ(w->lines().count(), 0);
    };
    deleteFirst();
    prompts.expect(
        "Reverz št. 1, vrstica artikla T1: podatek kolicina je medtem spremenila druga postaja. Nič ni "
        "shranjeno.",
        Answer::Ok, "Napaka");
    w->run(Op::Save);
    EXPECT_TRUE(w->editing());
    EXPECT_EQ(stock("T1"), Decimal(90));
    w->run(Op::Undo);
    w.reset();
    open();
    deleteFirst();
    w->run(Op::Save);
    EXPECT_FALSE(w->editing());
    EXPECT_EQ(stock("T1"), Decimal(94));
}

class LoanReview : public Loans {
protected:
    void SetUp() override {
        Loans::SetUp();
        c->exec("INSERT INTO sifranti.upor (sif_up, naz_up, ges_up, sto_up) VALUES ('3', 'Drugi', 'x', 1)");
        c->exec("INSERT INTO revepart (sif_dok, sif_pp, sif_up, datum_dok, prevzel, znesek, davek) VALUES "
                "(1, 'K1', '2', '2026-03-02', 'Mojca', 10710, 1710), (2, 'K1', '3', '2025-03-20', '', 2142, "
                "342), "
                "(3, 'K3', '2', '2026-05-01', '', 0, 0)");
        c->exec("INSERT INTO revearti (sif_dok, sif_ar, naz_ar, kolicina, cena, rabat, davek, mpcena, "
                "znesek) VALUES "
                "(1, 'T1', 'Prvi', 1000, 1000000000000, 1000, 171000000000, 10710, 10710), "
                "(2, 'S1', 'Drugi', 1000, 200000000000, 1000, 34200000000, 2142, 2142), "
                "(3, 'T2', 'Tretji', 0, 1000000000000, 0, 0, 11900, 0)");
        c->exec("INSERT INTO sifranti.part (sif_pp, naz_pp) VALUES ('K3', 'Zadnji kupec')");
    }
};

TEST_F(LoanReview, MovesByPartnerAndPrintsThePartnersLoans) {
    Revepre r(*station);
    r.resize(1000, 600);
    r.show();
    EXPECT_EQ(r.windowTitle(), "Pregled reverzov");
    EXPECT_FALSE(r.supplies(Op::Pregled));
    EXPECT_FALSE(r.supplies(Op::Uredi));
    ASSERT_EQ(r.partner()[col::sif_pp], "K2"); // "Brez reverza" first by name
    EXPECT_EQ(r.documentGrid().model()->rowCount(), 0);
    EXPECT_EQ(r.lineGrid().model()->rowCount(), 0);
    static_cast<ui::ZopForm&>(r).run(Op::Next);
    ASSERT_EQ(r.partner()[col::sif_pp], "K1");
    EXPECT_EQ(r.documentGrid().model()->rowCount(), 2);
    EXPECT_EQ(r.lineGrid().model()->index(0, 1).data().toString().trimmed(), "Prvi");
    r.documentGrid().setCurrentIndex(r.documentGrid().model()->index(1, 0));
    QApplication::processEvents();
    EXPECT_EQ(r.lineGrid().model()->index(0, 1).data().toString().trimmed(), "Drugi");
    EXPECT_EQ(r.lineGrid().model()->index(0, 3).data().toString(), "20,0000"); // four of its ten decimals
    testing::shoot(r, "revepre");
    const QString text = r.reportOf(QStringLiteral("reveizdo"), report::Medium::Text).text();
    EXPECT_TRUE(text.contains(QLatin1String("Prvi")) && text.contains(QLatin1String("Drugi")));
    EXPECT_FALSE(text.contains(QLatin1String("Tretji")));
}

// Each order prints its layout; the seller's bound reaches the loan's header.
TEST_F(LoanReview, IzpisReverzovPrintsEachOrderAndHonoursTheSeller) {
    Reveiz w(*station);
    w.show();
    testing::shoot(w, "reveiz");
    const testing::PrintDialogAnswered cancelled(*station, [](QPrinter&, QWidget*) { return false; });
    auto run = [&](const char* order) {
        for (QRadioButton* b : w.findChildren<QRadioButton*>())
            if (b->text() == QString::fromUtf8(order)) b->click();
        w.button(QStringLiteral("Natisni"))->click();
        QStringList got{w.lastRun()->report().layout().title};
        for (std::int64_t i = 0; i < w.lastRun()->rows().size(); ++i)
            got << w.lastRun()->rows().at(i)[col::naz_ar].trimmed();
        return got.join(QStringLiteral(", "));
    };
    EXPECT_EQ(run("Urejeno po artiklih"), "Reverzi po artiklih, Drugi, Prvi, Tretji");
    EXPECT_EQ(run("po poslovnih partnerjih"), "Reverzi po partnerjih, Prvi, Drugi, Tretji");
    EXPECT_EQ(run("po dokumentih"), "Reverzi po dokumentih, Prvi, Drugi, Tretji");
    pick(testing::field<ui::ListBox>(&w, "sif_up1"), "3");
    pick(testing::field<ui::ListBox>(&w, "sif_up2"), "3");
    EXPECT_EQ(run("po dokumentih"), "Reverzi po dokumentih, Drugi");
}

} // namespace
} // namespace zop::windows::sales
