// The goods receipt and its line window, driven by keys over a fresh installation: two suppliers
// (one registered for VAT, with a 30-day term), a stocked article and one that is not stocked.
#include "books/console/firm.h"
#include "books/schema/columns.h"
#include "books/stock/label_queue.h"
#include "core/format.h"
#include "store/cursor.h"
#include "store/row.h"
#include "support/numbers.h"
#include "support/shots.h"
#include "support/windows.h"
#include "ui/boxes.h"
#include "ui/child_window.h"
#include "ui/grid.h"
#include "ui/lookup.h"
#include "windows/purchasing/prev.h"
#include "windows/purchasing/prevvnos.h"
#include "windows/window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace zop::windows::purchasing {
namespace {

using testing::byCaption;
using testing::dec;
using testing::enter;
using testing::number;
using testing::shown;
using testing::shownText;
using ui::Op;
namespace col = zop::col;

using testing::shoot;

class Receipts : public testing::WindowFixture<Prev> {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        c->exec("INSERT INTO sifranti.part (sif_pp, naz_pp, nas_pp, posta_pp, kraj_pp, sif_va, davcni_zav) "
                "VALUES ('D1', 'Dobavitelj d.o.o.', 'Cesta 1', 1000, 'Ljubljana', '30', 1), "
                "('D2', 'Kmet Janez', 'Vas 2', 4000, 'Kranj', '', 0)");
        // A1: stocked, 10.5 on hand, list price 100.00; A2: not stocked, 10 % web discount.
        c->exec("UPDATE sifranti.arti SET sif_da = '1', skl_ar = 1, em_ar = 'KOS', ncena_ar = 10000 "
                "WHERE sif_ar = 'A1'");
        setting("nacin_pro", 2); // wholesale: the retail price is free
        c->exec("UPDATE sifranti.arti SET sif_da = '1', skl_ar = 0, em_ar = 'KOS', ncena_ar = 50, "
                "popust_ar = 1000 WHERE sif_ar = 'A2'");
    }
    // "Dodaj" with the line window worked by `act` while it is open.
    bool addLine(std::function<void(Prevvnos&)> act) {
        return lineAdded<Prevvnos>(w->button(QStringLiteral("Dodaj")), act);
    }
    Decimal stored(const char* article, const char* column) {
        const std::string sql = "SELECT " + std::string(column) + " FROM sifranti.arti WHERE sif_ar = ?1";
        store::Statement st = c->prepare(sql);
        st.bind(1, article);
        return st.step() ? Decimal(st.integer(0)) : Decimal(-1);
    }
};

// As the main window opens it: every column of the lines stands in view, and prices show their
// thousands.
TEST_F(Receipts, InTheMainWindowEveryLineColumnIsInViewWithItsThousands) {
    c->exec("INSERT INTO prevpart (sif_dok, sif_pp, datum_dok) VALUES (1, 'D1', '2026-01-02')");
    c->exec("INSERT INTO prevarti (sif_dok, sif_ar, naz_ar, kolicina, cena, mpcena, stopnja_da) VALUES "
            "(1, 'A1', 'KAVA INSTANT 200G POHORJE', 48000, 158500, 212000, 1900)");
    testing::MainArea shown;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.main));
    QMdiArea* area = shown.area;
    auto* receipt = new Prev(*station);
    ui::showChild(*area, receipt);
    QApplication::processEvents();
    ui::Grid& lines = receipt->lineGrid();
    EXPECT_FALSE(lines.horizontalScrollBar()->isVisible());
    EXPECT_EQ(lines.model()->data(lines.model()->index(0, 3)).toString(),
              formatNumber(dec("1585.00"), 2, true));
    EXPECT_EQ(lines.model()->data(lines.model()->index(0, 7)).toString(),
              formatNumber(dec("2120.00"), 2, true));
    shoot(*receipt, "prev_glavno_okno");
}

// The road of one receipt: New, the header by keys, one line through the line window, Save; the
// stored rows, and the lock and the refusals on the way.
TEST_F(Receipts, NewHeaderOneLineAndSaveBringTheGoodsIntoStock) {
    open();
    EXPECT_EQ(w->windowTitle(), "Prevzemnica št. 0");
    EXPECT_EQ(shown(*w, "Skupaj z DDV"), dec("0.00"));
    EXPECT_FALSE(w->button(QStringLiteral("Dodaj")).isEnabled());

    w->run(Op::New);
    EXPECT_EQ(w->windowTitle(), "Prevzemnica št. 1");
    EXPECT_TRUE(w->editing());
    EXPECT_FALSE(w->enabled(Op::Undo)); // a new receipt is saved or nothing
    EXPECT_EQ(one("SELECT sif_dok FROM stev WHERE sif_tip = 'PREV'"), "1");
    enter(field("sif_pp"), "D1");
    EXPECT_EQ(shownText(*w, "Naziv"), "Dobavitelj d.o.o.");
    EXPECT_EQ(shownText(*w, "Pošta in kraj"), "1000 Ljubljana");

    // The first empty required field stops Save and takes the focus.
    prompts.expect("Šifra Stroškovnega mesta je obvezen podatek", Answer::Ok, "Napaka");
    w->run(Op::Save);
    EXPECT_EQ(prompts.last().icon, Icon::Stop);
    EXPECT_TRUE(w->editing());
    EXPECT_EQ(QApplication::focusWidget(), field("sif_sm"));
    choose("sif_sm");
    prompts.expect("Šifra prodajalca  je obvezen podatek", Answer::Ok, "Napaka");
    w->run(Op::Save);
    choose("sif_up");

    // Leaving the invoice date sets an empty due date by the supplier's 30 days, and only then.
    const QDate invoiced(2026, 3, 10);
    enter(field("datum_racu"), formatDate(invoiced));
    EXPECT_EQ(w->header()[col::datum_val], invoiced.addDays(30));
    enter(field("datum_val"), formatDate(invoiced.addDays(5)));
    enter(field("datum_racu"), formatDate(invoiced.addDays(1)));
    EXPECT_EQ(w->header()[col::datum_val], invoiced.addDays(5));
    enter(field("stev_racu"), "R-2026/117");

    // A transfer flag says it cannot be changed, and the focus goes on, to the other one.
    prompts.expect("Vrednosti ni dovoljeno spremeniti", Answer::Ok)
        .expect("Vrednosti ni dovoljeno spremeniti", Answer::Ok);
    field("prenos_jt")->setFocus();
    for (int i = 0; i < 300 && !prompts.done(); ++i) // the messages come after the focus has settled
        QTest::qWait(10);
    EXPECT_TRUE(prompts.done());
    EXPECT_FALSE(w->header()[col::prenos_jt]);

    // 3 of A1 at 100.00 less 10 %, retail 129.00: the price questions answered No.
    prompts.expect("Želiš spremeniti ceno v šifrantu?", Answer::No, "Sprememba");
    prompts.expect("Želiš spremeniti ceno v šifrantu?", Answer::No, "Sprememba");
    EXPECT_TRUE(addLine([](Prevvnos& d) {
        enter(&d.code().box(), "A1");
        EXPECT_EQ(d.findChild<QLineEdit*>("naz_ar")->text().trimmed(), "Čaj zeleni");
        EXPECT_EQ(number(d.findChild<QLineEdit*>("cena")), dec("100"));
        EXPECT_EQ(shown(d, "Zaloga"), dec("10.50"));
        enter(d.findChild<QWidget*>("kolicina"), "3");
        enter(d.findChild<QWidget*>("cena"), "99");  // asks: No
        enter(d.findChild<QWidget*>("cena"), "100"); // the list's price again: no question
        enter(d.findChild<QWidget*>("rabat"), "10");
        EXPECT_EQ(d.line()[col::davek_n], dec("17.10"));
        EXPECT_EQ(shown(d, "Vrednost DDV"), dec("51.30"));
        enter(d.findChild<QWidget*>("mpcena"), "129"); // asks: No
        EXPECT_EQ(d.line()[col::marza], dec("20.45"));
        EXPECT_EQ(shown(d, "Vrednost brez DDV"), dec("270.00"));
        EXPECT_EQ(shown(d, "Znesek marže"), dec("55.22")); // 270.00 × 20.45 %, the quantity once
        shoot(d, "prevvnos");
        d.zapisiButton().click();
    }));
    EXPECT_TRUE(prompts.done());
    const store::Row line = w->lines().row();
    EXPECT_EQ(line[col::znesek], dec("321.30"));
    EXPECT_EQ(line[col::davek_p], dec("20.60"));
    EXPECT_EQ(line[col::pcena], dec("108.40"));
    EXPECT_EQ(shown(*w, "Skupaj z DDV"), dec("321.30"));
    EXPECT_EQ(shown(*w, "DDV"), dec("51.30"));
    EXPECT_EQ(shown(*w, "Skupaj brez DDV"), dec("270.00"));
    EXPECT_EQ(stored("A1", "sta_ar"), Decimal(10500)) << "held until Save";
    shoot(*w, "prev");

    w->run(Op::Save);
    EXPECT_FALSE(w->editing());
    EXPECT_EQ(one("SELECT znesek || ' ' || sif_pp || ' ' || stev_racu FROM prevpart WHERE sif_dok = 1"),
              "32130 D1 R-2026/117"); // 270.00 with VAT at the line's 19 %
    EXPECT_EQ(one("SELECT count(*) FROM prevarti WHERE sif_dok = 1"), "1");
    EXPECT_EQ(stored("A1", "sta_ar"), Decimal(13500));
    EXPECT_EQ(stored("A1", "sta_nab"), Decimal(3000));
    EXPECT_EQ(stored("A1", "vre_nab"), Decimal(27000));
    EXPECT_EQ(stored("A1", "povcena_ar"), Decimal(9000));
    EXPECT_EQ(stored("A1", "rabat"), Decimal(1000));
    EXPECT_EQ(stored("A1", "ncena_ar"), Decimal(10000)) << "answered No";

    // Handed over to the book of received invoices: Uredi is refused.
    c->exec("UPDATE prevpart SET prenos_pr = 1 WHERE sif_dok = 1");
    w->run(Op::First);
    prompts.expect("Prevzemnica je že knjižena. Ne moreš je spremeniti", Answer::Ok, "Napaka");
    w->run(Op::Uredi);
    EXPECT_FALSE(w->editing());
    EXPECT_TRUE(prompts.done());
}

// The line window's rules as the fields are left, one case per row.
TEST_F(Receipts, TheLineWindowWorksThePricesOutAsEachFieldIsLeft) {
    struct Case {
        const char* name;
        const char* supplier;
        int priceQuestions; // prices left that differ from the list's ("Zapiši" leaves the focused field)
        std::function<void(Prevvnos&)> act;
        std::function<void(const store::Row&)> check;
    };
    auto in = [](Prevvnos& d, const char* name) { return d.findChild<QWidget*>(name); };
    const Case cases[] = {
        {"margin 20 sets the retail price", "D1", 1,
         [&](Prevvnos& d) {
             typeLine(d, "A1", "3", "100", "10");
             enter(in(d, "marza"), "20");
         },
         [](const store::Row& l) {
             EXPECT_EQ(l[col::mpcena], dec("128.52"));
             EXPECT_EQ(l[col::marza], dec("20"));
         }},
        {"the margin typed stands until Zapiši fixes it from the rounded retail price", "D1", 2,
         [&](Prevvnos& d) {
             typeLine(d, "A1", "1", "1", "0");
             enter(in(d, "marza"), "10");
             EXPECT_EQ(d.line()[col::mpcena], dec("1.31"));
             EXPECT_EQ(d.line()[col::marza], dec("10"));
         },
         [](const store::Row& l) { EXPECT_EQ(l[col::marza], dec("10.08")); }},
        {"the net selling price has VAT added on top", "D1", 0,
         [&](Prevvnos& d) {
             typeLine(d, "A1", "3", "100", "10");
             enter(in(d, "pcena"), "100");
         },
         [](const store::Row& l) {
             EXPECT_EQ(l[col::davek_p], dec("19"));
             EXPECT_EQ(l[col::mpcena], dec("119"));
         }},
        {"the purchase value sets the price and clears the discount, asking nothing", "D1", 0,
         [&](Prevvnos& d) {
             typeLine(d, "A1", "3", "100", "5");
             byCaption(d, "Nabavna vrednost")->setFocus();
             enter(byCaption(d, "Nabavna vrednost"), "270");
         },
         [](const store::Row& l) {
             EXPECT_EQ(l[col::cena], dec("90"));
             EXPECT_EQ(l[col::rabat], dec("0"));
         }},
        {"a supplier not registered for VAT gives no input VAT", "D2", 0,
         [&](Prevvnos& d) {
             typeLine(d, "A1", "3", "100", "10");
             EXPECT_EQ(shown(d, "Vrednost DDV"), dec("0.00"));
         },
         [](const store::Row& l) {
             EXPECT_EQ(l[col::davek_n], dec("0"));
             EXPECT_EQ(l[col::znesek], dec("270"));
         }},
        {"a price set after the discount keeps the input VAT", "D1", 0,
         [&](Prevvnos& d) {
             typeLine(d, "A1", "3", "100", "10");
             byCaption(d, "Nabavna vrednost")->setFocus();
             enter(byCaption(d, "Nabavna vrednost"), "600");
         },
         [](const store::Row& l) {
             EXPECT_EQ(l[col::davek_n], dec("17.10"));
             EXPECT_EQ(l[col::znesek], dec("651.30")); // 3 × 200.00 + 3 × 17.10
         }},
    };
    open();
    w->run(Op::New);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        enter(field("sif_pp"), QString::fromLatin1(k.supplier));
        for (int i = 0; i < k.priceQuestions; ++i)
            prompts.expect("Želiš spremeniti ceno v šifrantu?", Answer::No, "Sprememba");
        ASSERT_TRUE(addLine([&](Prevvnos& d) {
            k.act(d);
            d.zapisiButton().click();
        }));
        k.check(w->lines().row());
        EXPECT_TRUE(prompts.done());
    }
}

// "Zapiši" refuses an incomplete line in order; the close box keeps nothing, a price answered Yes
// included; a line of an article that is not stocked changes its discount and web price only.
TEST_F(Receipts, ZapisiRefusesAndTheCloseBoxKeepsNothing) {
    c->exec("UPDATE sifranti.arti SET ncena_ar = 0 WHERE sif_ar = 'A1'"); // no list price
    open();
    w->run(Op::New);
    header("D1");
    prompts.expect("Vnesi artikel", Answer::Ok, "Napaka")
        .expect("Želiš spremeniti ceno v šifrantu?", Answer::Yes, "Sprememba");
    EXPECT_FALSE(addLine([](Prevvnos& d) {
        d.zapisiButton().click();
        EXPECT_EQ(d.focusWidget(), &d.code().box());
        enter(&d.code().box(), "A1");
        enter(d.findChild<QWidget*>("kolicina"), "2");
        enter(d.findChild<QWidget*>("cena"), "120"); // Yes, then given up
    }));
    EXPECT_EQ(w->lines().count(), 0);

    // No price: nothing with VAT. (A discount cannot reach 100 %: it has two digits before the point.)
    prompts.expect("Cena ne more biti 0", Answer::Ok, "Napaka");
    EXPECT_FALSE(addLine([](Prevvnos& d) {
        enter(&d.code().box(), "A1");
        EXPECT_EQ(number(d.findChild<QLineEdit*>("cena")), dec("0")) << "the Yes went with the line";
        enter(d.findChild<QWidget*>("kolicina"), "1");
        d.code().box().setFocus();
        d.zapisiButton().click();
        EXPECT_TRUE(d.isVisible());
    }));

    prompts.expect("Želiš spremeniti ceno v šifrantu?", Answer::No, "Sprememba");
    EXPECT_TRUE(addLine([](Prevvnos& d) {
        typeLine(d, "A2", "4", "0.60", "0");
        d.zapisiButton().click();
    }));
    w->lines().first();
    EXPECT_EQ(w->article()[col::rabat], dec("0"));
    EXPECT_EQ(w->article()[col::webcena_ar], dec("1.09")); // 1.21 less 10 %
    EXPECT_EQ(w->article()[col::sta_ar], dec("0"));
    EXPECT_EQ(w->article()[col::sta_nab], dec("0"));
    EXPECT_TRUE(prompts.done());
}

// Deleting a line takes back from a stocked article exactly what the line brought in; the average
// stays at its last value when nothing is left to average.
TEST_F(Receipts, ADeletedLineTakesItsStockBackAndUndoBringsBothBack) {
    open();
    w->run(Op::New);
    header("D1");
    ASSERT_TRUE(addLine([](Prevvnos& d) {
        typeLine(d, "A1", "3", "100", "0");
        enter(d.findChild<QWidget*>("davek_n"), "20"); // typed by mouse, as the clerk may
        d.zapisiButton().click();
    }));
    prompts.expect("Želiš spremeniti ceno v šifrantu?", Answer::No);
    ASSERT_TRUE(addLine([](Prevvnos& d) {
        typeLine(d, "A2", "1", "1", "0");
        d.zapisiButton().click();
    }));
    w->run(Op::Save);
    EXPECT_EQ(stored("A1", "vre_nab"), Decimal(30000));
    EXPECT_EQ(stored("A1", "povcena_ar"), Decimal(10000));

    w->run(Op::Uredi);
    EXPECT_TRUE(w->enabled(Op::Undo));
    auto removeRow = [&](int row, Answer answer) {
        w->lineGrid().setCurrentIndex(w->lineGrid().model()->index(row, 0));
        prompts.expect("Res želiš zbrisati ?", answer, "Brisanje");
        w->button(QStringLiteral("Briši")).click();
    };
    removeRow(0, Answer::No);
    EXPECT_EQ(w->lines().count(), 2);
    removeRow(0, Answer::Yes); // 3 at 100.00 with 20.00 input VAT: 360.00, of which 300.00 into stock
    EXPECT_EQ(w->lines().count(), 1);
    w->lines().first();
    EXPECT_EQ(w->lines()[col::sif_ar], "A2");
    removeRow(0, Answer::Yes); // not stocked: nothing to take back
    EXPECT_EQ(shown(*w, "Skupaj z DDV"), dec("0.00"));
    w->run(Op::Save);
    EXPECT_EQ(stored("A1", "sta_ar"), Decimal(10500));
    EXPECT_EQ(stored("A1", "sta_nab"), Decimal(0));
    EXPECT_EQ(stored("A1", "vre_nab"), Decimal(0));
    EXPECT_EQ(stored("A1", "povcena_ar"), Decimal(10000)) << "the last average stays";
    EXPECT_EQ(one("SELECT znesek FROM prevpart"), "0");
    EXPECT_TRUE(prompts.done());
}

// A document window opens with Save, Undo and Delete off; a level-3 user gets Delete after the
// first Save or Undo, and a deleted header (held a row at a time) is written at once.
TEST_F(Receipts, AReceiptOpensWithSaveUndoAndDeleteOffAndDeletesAtOnceAfterwards) {
    c->exec("INSERT INTO prevpart (sif_dok, sif_pp, sif_sm) VALUES (1, 'D1', '1'), (2, 'D1', '1')");
    logIn(3);
    open();
    for (Op op : {Op::Save, Op::Undo, Op::Delete})
        EXPECT_FALSE(w->enabled(op)) << int(op);
    EXPECT_TRUE(w->enabled(Op::Uredi));
    EXPECT_FALSE(field("sif_pp")->isEnabled());
    w->run(Op::Uredi);
    w->run(Op::Undo);
    EXPECT_TRUE(w->enabled(Op::Undo));
    ASSERT_TRUE(w->enabled(Op::Delete));
    prompts.expect("Ali res želiš brisati zapis?", Answer::Yes, "Brisanje");
    w->run(Op::Delete);
    EXPECT_EQ(one("SELECT group_concat(sif_dok) FROM prevpart"), "2");
    EXPECT_TRUE(prompts.done());
}

// Tab leaves the lines grid, however many cells the lines have: the grid stands between the line
// buttons and the header, so that the clerk reaches "Briši" and "Dodaj" by Shift+Tab from a line.
TEST_F(Receipts, TabLeavesTheLinesGridBothWays) {
    open();
    w->run(Op::New);
    header("D1");
    for (const char* article : {"A1", "A2"}) {
        prompts.expect("Želiš spremeniti ceno v šifrantu?", Answer::No);
        ASSERT_TRUE(addLine([article](Prevvnos& d) {
            typeLine(d, article, "1", "1", "0");
            d.zapisiButton().click();
        }));
    }
    QApplication::setActiveWindow(w.get());
    ui::Grid& grid = w->lineGrid();
    grid.setFocus();
    grid.setCurrentIndex(grid.model()->index(0, 0));
    QTest::keyClick(&grid, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), field("sif_pp")) << "on to the header";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), &grid);
    QTest::keyClick(&grid, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), &w->button(QStringLiteral("Uvozi naročilo")));
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), &w->button(QStringLiteral("Briši")));
}

// Labels: the marks flip line by line from the headings; "Nalepke" queues the counts with the
// receipt's number; the line window's tick boxes queue whole units.
TEST_F(Receipts, LabelsCountWholeUnitsAndCarryTheReceiptsNumber) {
    books::stock::LabelQueue queue(*station);
    open();
    w->run(Op::New);
    header("D1");
    struct Ticks {
        const char* quantity;
        bool whole, one;
        int labels;
    };
    for (Ticks t : {Ticks{"2.5", true, false, 2}, Ticks{"-4", true, false, 0}, Ticks{"3", true, true, 4}}) {
        SCOPED_TRACE(t.quantity);
        queue.clear();
        ASSERT_TRUE(addLine([&](Prevvnos& d) {
            typeLine(d, "A1", t.quantity, "100", "0");
            d.wholeQuantityLabels().setChecked(t.whole);
            d.oneLabel().setChecked(t.one);
            d.zapisiButton().click();
        }));
        EXPECT_EQ(queue.count(), t.labels);
    }
    EXPECT_EQ(queue.rows().front()[col::mpcena_ar], w->lines()[col::mpcena]);
    EXPECT_EQ(queue.rows().front()[col::kolicina], dec("0"));

    // Line 1 marked "1" in its cell, then the heading "M" flips every line: 2.5 + 1 → 3 labels,
    // -4 → none, 3 → 3; six in all, each with the receipt's number.
    w->lines().first();
    w->lines().set(col::nalepke_1, true);
    const int m = w->lineGrid().model()->columnCount() - 1;
    emit w->lineGrid().horizontalHeader()->sectionClicked(m);
    w->lines().first();
    EXPECT_TRUE(w->lines()[col::nalepke_m]);
    prompts.expect("Ali želiš zbrisati ?", Answer::Yes, "Datoteka nalepk ni prazna")
        .expectDialog(Prompt::OpenFile, {}) // no layout chosen: nothing printed
        .expect("Zbrišem nalepke?", Answer::No, "Brisanje");
    w->button(QStringLiteral("Nalepke")).click();
    EXPECT_TRUE(prompts.done());
    const std::vector<store::Row> rows = queue.rows();
    ASSERT_EQ(rows.size(), 6u);
    for (const store::Row& r : rows) {
        EXPECT_EQ(r[col::kolicina], w->number());
        EXPECT_EQ(r[col::em_ar], "KOS");
    }
    EXPECT_EQ(rows.front()[col::pcena_ar], w->lines()[col::pcena]);
    w->run(Op::Save);
    w->run(Op::Uredi);
    w->run(Op::Undo);
    EXPECT_EQ(queue.count(), 6) << "Save and Undo leave the queue";
}

// In retail mode a stocked article with stock on hand, below zero too, keeps its retail price.
TEST_F(Receipts, RetailModeLocksTheRetailPriceOfAStockedArticleWithStock) {
    c->exec("UPDATE sifranti.arti SET sta_ar = -2000 WHERE sif_ar = 'A1'");
    setting("nacin_pro", 1);
    open();
    w->run(Op::New);
    header("D1");
    for (auto [code, locked] : {std::pair{"A1", true}, std::pair{"A2", false}}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(addLine([&](Prevvnos& d) {
            enter(&d.code().box(), QString::fromLatin1(code));
            for (const char* name : {"marza", "pcena", "mpcena"})
                EXPECT_EQ(d.findChild<QWidget*>(name)->isEnabled(), !locked) << name;
        }));
    }
}

// A scanner types a code and Enter with no pause and the clerk goes on at once: "Dodaj", the code,
// the quantity and Enter through the rest, for three lines. Every key goes where it was meant,
// through the opening and closing of the line window.
TEST_F(Receipts, CodesScannedOneAfterAnotherLoseNoKey) {
    c->exec("INSERT INTO sifranti.arti (sif_ar, naz_ar, sif_da, skl_ar, em_ar, ncena_ar, mpcena_ar, "
            "veljaven_ar) VALUES ('3830000000017', 'Matica M8', '1', 1, 'KOS', 1000, 1220, 1), "
            "('0012345678905', 'Vijak M8', '1', 1, 'KOS', 2000, 2440, 1)");
    open();
    w->run(Op::New);
    header("D1");
    w->button(QStringLiteral("Dodaj")).setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &w->button(QStringLiteral("Dodaj")));
    testing::TypeAhead keys;
    for (const char* code : {"3830000000017", "0012345678905", "3830000000017"}) {
        keys.key(Qt::Key_Space, QStringLiteral(" ")); // "Dodaj"
        keys.text(QString::fromLatin1(code));
        keys.enter();
        keys.enter(); // the name
        keys.text(QStringLiteral("7"));
        // Quantity, price, discount, margin, retail price, net retail price, the two label boxes
        // and "Zapiši".
        for (int i = 0; i < 9; ++i)
            keys.enter();
    }
    // A line window that the keys leave open would hold the test: it is closed, and that fails.
    QTimer watchdog;
    bool stuck = false;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        if (!keys.done()) return;
        if (auto* m = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            stuck = true;
            m->reject();
        }
    });
    watchdog.start(200);
    keys.drain();
    EXPECT_FALSE(stuck);
    EXPECT_EQ(keys.lost(), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    QStringList got;
    w->lines().forEach([&](const store::Row& r) {
        got << r[col::sif_ar] + ' ' + QString::fromStdString(r[col::kolicina].toString()) + ' ' +
                   QString::fromStdString(r[col::cena].toString());
    });
    EXPECT_EQ(got.join(QStringLiteral(", ")),
              "3830000000017 7 10.00, 0012345678905 7 20.00, 3830000000017 7 10.00");
}

} // namespace
} // namespace zop::windows::purchasing
