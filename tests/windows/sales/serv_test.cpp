// The service order over a fresh installation: parts priced by quantity tier, the customer's
// discount and VAT, a stocked part taken out of stock as its line is written.
#include "books/console/firm.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "support/shots.h"
#include "support/windows.h"
#include "ui/boxes.h"
#include "ui/grid.h"
#include "ui/list_box.h"
#include "ui/lookup.h"
#include "windows/sales/serv.h"
#include "windows/sales/servvnos.h"
#include "windows/window_fixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace zop::windows::sales {
namespace {

using testing::enter;
using testing::pick;
using ui::Op;
namespace col = zop::col;

class ServiceOrders : public testing::WindowFixture<Serv> {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        c->exec("INSERT INTO sifranti.part (sif_pp, naz_pp, rabat) VALUES ('K1', 'Kupec d.o.o.', 1000)");
        // S1: retail 130.90, B 119.00 from 10, C 107.10 from 50; S2 the same without tier C; neither
        // stocked. C1 119.00, D8 1.07 at 8 %; T2 stocked, 5 on hand.
        c->exec(
            "INSERT INTO sifranti.arti (sif_ar, naz_ar, sif_da, skl_ar, sta_ar, mpcena_ar, meja1, pcena1_ar, "
            "meja2, pcena2_ar, povcena_ar) VALUES "
            "('S1', 'Popravilo', '1', 0, 0, 13090, 10000, 11900, 50000, 10710, 0), "
            "('S2', 'Pregled', '1', 0, 0, 13090, 10000, 11900, 50000, 0, 0), "
            "('C1', 'Ležaj', '1', 0, 0, 11900, 0, 0, 0, 0, 4000), "
            "('D8', 'Tesnilo', '2', 0, 0, 107, 0, 0, 0, 0, 50), "
            "('T2', 'Motor', '1', 1, 5000, 11900, 0, 0, 0, 0, 6000)");
        open(1000, 700);
    }
    void newOrder(const char* customer) {
        w->run(Op::New);
        if (*customer) enter(field("sif_pp"), QString::fromLatin1(customer));
        pickSeller();
    }
    void pickSeller() { pick(field<ui::ListBox>("sif_up"), "2"); }
    bool line(const std::function<void(Servvnos&)>& steps) {
        const bool ran = stepsIn<Servvnos>(w->button(QStringLiteral("Dodaj")), steps);
        EXPECT_TRUE(ran);
        return ran;
    }
    // Code and quantity, the rest left with Enter, "Zapiši".
    void part(const char* code, const char* quantity) {
        line([&](Servvnos& d) {
            enter(&d.code().box(), QString::fromLatin1(code));
            enter(&d.quantity(), QString::fromLatin1(quantity));
            d.zapisiButton().click();
            EXPECT_FALSE(d.isVisible()) << code;
        });
    }
    Decimal stock(const char* code) {
        store::Workspace ws(*c);
        store::Cursor& a = ws.open(tables::arti).orderBy(QStringLiteral("sif_ar"));
        return a.find(QString::fromLatin1(code)) ? a[col::sta_ar] : Decimal(-1);
    }
    Decimal held() {
        w->lines().last();
        return w->article()[col::sta_ar];
    }
};

TEST_F(ServiceOrders, PartsArePricedByTierDiscountAndVat) {
    EXPECT_EQ(w->windowTitle(), "Servisni nalog št. 0");
    w->run(Op::New);
    EXPECT_EQ(w->windowTitle(), "Servisni nalog št. 1");
    EXPECT_EQ(one("SELECT sif_dok FROM stev WHERE sif_tip = 'SERV'"), "1");
    EXPECT_FALSE(w->enabled(Op::Undo));
    EXPECT_EQ(w->header()[col::datum_dok], station->today());
    prompts.expect("Šifra prodajalca je obvezen podatek", Answer::Ok, "Napaka");
    w->run(Op::Save);
    EXPECT_TRUE(w->editing());
    EXPECT_EQ(QApplication::focusWidget(), field("sif_up"));
    enter(field("sif_pp"), QStringLiteral("K1"));
    pickSeller();

    // The article brings no price of its own, only the quantity does: tier C before B; without C,
    // B; below both, the retail price; each net of 19 %.
    line([&](Servvnos& d) {
        enter(&d.code().box(), QStringLiteral("S1"));
        EXPECT_EQ(d.line()[col::cena], Decimal());
        EXPECT_EQ(d.line()[col::rabat], Decimal::mustParse("10"));
        struct Case {
            const char *code, *quantity, *price;
        } cases[] = {{"S1", "5", "110.00"},
                     {"S1", "10", "100.00"},
                     {"S1", "50", "90.00"},
                     {"S2", "60", "100.00"},
                     {"S2", "5", "110.00"}};
        for (const Case& k : cases) {
            enter(&d.code().box(), QString::fromLatin1(k.code));
            enter(&d.quantity(), QString::fromLatin1(k.quantity));
            EXPECT_EQ(d.line()[col::cena], Decimal::mustParse(k.price)) << k.code << ' ' << k.quantity;
        }
    });
    // 100.00 less K1's 10 % at 19 %, three pieces.
    part("C1", "3");
    testing::shoot(*w, "serv");
    // Without a customer no discount; VAT per unit kept at two decimals before the total.
    w->run(Op::Save);
    newOrder("");
    part("D8", "100");
    w->run(Op::Save);
    EXPECT_FALSE(w->editing());

    store::Statement lines =
        c->prepare("SELECT sif_dok, sif_ar, kolicina, cena, rabat, davek, znesek, mpcena, "
                   "ncena, nab_cena, stopnja_da, sif_da FROM servarti ORDER BY sif_dok");
    QStringList got;
    while (lines.step()) {
        QStringList v;
        for (int i = 0; i < 12; ++i)
            v << lines.text(i);
        got << v.join(' ');
    }
    EXPECT_EQ(got.join(" | "), "1 C1 3000 10000 1000 1710 32130 10710 11900 4000 1900 1 | "
                               "2 D8 100000 99 0 8 10700 107 107 50 800 2");
    // The header: prices without VAT before the discount.
    EXPECT_EQ(one("SELECT group_concat(znesek, ' ') FROM (SELECT znesek FROM servpart ORDER BY sif_dok)"),
              "30000 9900");
}

// A stocked part leaves stock as it is written and comes back as it is deleted, held until Save;
// a service takes any quantity and moves nothing.
TEST_F(ServiceOrders, AStockedPartMovesItsStockWithTheLine) {
    newOrder("");
    line([&](Servvnos& d) {
        enter(&d.code().box(), QStringLiteral("T2"));
        prompts.expect("Ni zaloge, izvedi sumiranje", Answer::Ok, "Napaka");
        enter(&d.quantity(), QStringLiteral("6"));
        EXPECT_EQ(d.focusWidget(), &d.quantity());
    });
    part("T2", "5");
    EXPECT_EQ(held(), Decimal(0));
    line([&](Servvnos& d) {
        enter(&d.code().box(), QStringLiteral("T2"));
        prompts.expect("Ni zaloge, izvedi sumiranje", Answer::Ok, "Napaka");
        enter(&d.quantity(), QStringLiteral("0.001"));
    });
    part("T2", "-2"); // a return passes and raises the stock
    EXPECT_EQ(held(), Decimal(2));
    part("S1", "500");
    EXPECT_EQ(held(), Decimal(0)); // S1 has none and gets none
    EXPECT_EQ(stock("T2"), Decimal(5));
    w->run(Op::Save);
    EXPECT_EQ(stock("T2"), Decimal(2));
    EXPECT_EQ(stock("S1"), Decimal(0));

    // Editing takes nothing back; deleting the 5 gives them back, Undo keeps them out.
    w->run(Op::Uredi);
    EXPECT_EQ(w->focusWidget(), field("datum_dok"));
    w->lineGrid().setFocus();
    w->lineGrid().selectRow(0);
    prompts.expect("Res želiš zbrisati ?", Answer::Yes, "Brisanje");
    w->button(QStringLiteral("Briši")).click();
    w->run(Op::Undo);
    EXPECT_EQ(stock("T2"), Decimal(2));
    w->run(Op::Uredi);
    w->lineGrid().setFocus();
    w->lineGrid().selectRow(0);
    prompts.expect("Res želiš zbrisati ?", Answer::Yes, "Brisanje");
    w->button(QStringLiteral("Briši")).click();
    w->run(Op::Save);
    EXPECT_EQ(stock("T2"), Decimal(7));
    EXPECT_EQ(w->lines().count(), 2);
}

// A Save the store refuses says so and keeps everything typed; the parts' stock is not lost.
TEST_F(ServiceOrders, ARefusedSaveSaysSoAndKeepsTheOrder) {
    newOrder("");
    part("T2", "2");
    w->run(Op::Save);
    w->run(Op::Uredi);
    part("T2", "1");
    enter(field("kon_oseba"), QStringLiteral("Ana"));
    c->exec("UPDATE servpart SET kon_oseba = 'Bor'");
    prompts.expect(
        "Servisni nalog št. 1: podatek kon_oseba je medtem spremenila druga postaja. Nič ni shranjeno.",
        Answer::Ok, "Napaka");
    w->run(Op::Save);
    EXPECT_TRUE(w->editing());
    EXPECT_EQ(w->header()[col::kon_oseba], "Ana");
    EXPECT_EQ(w->lines().count(), 2);
    EXPECT_EQ(stock("T2"), Decimal(3));
    w->run(Op::Undo);
    w->run(Op::Uredi);
    part("T2", "1");
    w->run(Op::Save);
    EXPECT_EQ(stock("T2"), Decimal(2));
}

} // namespace
} // namespace zop::windows::sales
