// Price levelling and its line window, driven by keys over a fresh installation: a stocked article
// A1 with 10 on hand, bought at 80.00 and sold at 119.00 with the 19 % rate.
#include "books/console/firm.h"
#include "books/schema/columns.h"
#include "books/stock/label_queue.h"
#include "store/cursor.h"
#include "store/row.h"
#include "support/numbers.h"
#include "support/shots.h"
#include "support/windows.h"
#include "ui/grid.h"
#include "ui/lookup.h"
#include "windows/purchasing/nive.h"
#include "windows/purchasing/nivevnos.h"
#include "windows/window_fixture.h"

#include <QCheckBox>

#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace zop::windows::purchasing {
namespace {

using testing::dec;
using testing::enter;
using ui::Op;
namespace col = zop::col;

class Levelling : public testing::WindowFixture<Nive> {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        c->exec(
            "UPDATE sifranti.arti SET sif_da = '1', skl_ar = 1, em_ar = 'KOS', ncena_ar = 8000, rabat = 0, "
            "mpcena_ar = 11900, pcena_ar = 10000, sta_ar = 10000, sta_nab = 10000, vre_nab = 80000, "
            "povcena_ar = 8000, popust_ar = 1000 WHERE sif_ar = 'A1'");
    }
    // A stored levelling pair of A1 under document `n`: q at the new and −q at the old price.
    void pair(int n, int q) {
        for (int sign : {1, -1}) {
            store::Statement st = c->prepare(
                "INSERT INTO prevarti (sif_dok, sif_ar, naz_ar, kolicina, cena, mpcena, sif_da, stopnja_da, "
                "znesek) VALUES (?1, 'A1', 'Čaj zeleni', ?2, 8000, ?3, '1', 1900, ?4)");
            st.bind(1, std::int64_t(n));
            st.bind(2, std::int64_t(sign * q * 1000));
            st.bind(3, std::int64_t(sign > 0 ? 13090 : 11900));
            st.bind(4, std::int64_t(sign * q * 8000));
            st.step();
        }
    }
    QString liveStock() {
        return one(
            "SELECT sta_ar || ' ' || sta_nab || ' ' || vre_nab || ' ' || povcena_ar FROM sifranti.arti "
            "WHERE sif_ar = 'A1'");
    }
    // New with its cost centre and seller, then "Dodaj" with the line window worked by `act`.
    void newDocument() {
        w->run(Op::New);
        choose("sif_sm");
        choose("sif_up");
    }
    bool addLine(std::function<void(Nivevnos&)> act) {
        return lineAdded<Nivevnos>(w->button(QStringLiteral("Dodaj")), act);
    }
    // A1 chosen and levelled to `price`, the question on it answered `answer`.
    bool level(const char* price, Answer answer = Answer::No) {
        return addLine([&](Nivevnos& d) {
            enter(&d.code().box(), "A1");
            prompts.expect("Želiš spremeniti ceno v šifrantu?", answer, "Sprememba");
            enter(d.findChild<QWidget*>("mpcena"), QString::fromLatin1(price));
            d.zapisiButton().click();
        });
    }
    // The lines as held: quantity, retail price, net price, its VAT, margin and amount.
    QStringList lines() {
        QStringList out;
        w->lines().forEach([&](const store::Row& l) {
            QStringList v;
            for (NumberCol c :
                 {col::kolicina, col::mpcena, col::pcena, col::davek_p, col::marza, col::znesek})
                v << QString::fromStdString(l[c].toString(2));
            out << v.join(' ');
        });
        return out;
    }
};

// The window moves over levelling documents only, on the receipts' one series; Save asks for the
// cost centre and the seller, names the partner and stores the lines' total.
TEST_F(Levelling, ALevellingDocumentIsAReceiptHeaderOfItsOwn) {
    c->exec("INSERT INTO prevpart (sif_dok, sif_pp) VALUES (1, 'D1'), (2, 'NIVELACIJA'), (3, 'D1')");
    c->exec("UPDATE stev SET sif_dok = 3 WHERE sif_tip = 'PREV'");
    pair(2, 5);
    open();
    EXPECT_EQ(w->windowTitle(), "Prevzemnica št. 2");
    w->run(Op::Next);
    EXPECT_EQ(w->number(), dec("2")) << "the receipts are not among them";

    w->run(Op::New);
    EXPECT_EQ(w->windowTitle(), "Prevzemnica št. 4") << "the number the next receipt would have taken";
    EXPECT_FALSE(w->enabled(Op::Undo));
    prompts.expect("Šifra Stroškovnega mesta je obvezen podatek", Answer::Ok, "Napaka");
    w->run(Op::Save);
    EXPECT_EQ(QApplication::focusWidget(), field("sif_sm"));
    choose("sif_sm");
    prompts.expect("Šifra prodajalca je obvezen podatek", Answer::Ok, "Napaka");
    w->run(Op::Save);
    EXPECT_TRUE(w->editing());
    EXPECT_EQ(QApplication::focusWidget(), field("sif_up"));
    choose("sif_up");
    w->run(Op::Save);
    EXPECT_FALSE(w->editing());
    EXPECT_TRUE(prompts.done());
    EXPECT_EQ(one("SELECT group_concat(sif_dok || sif_pp, ' ') FROM prevpart"),
              "1D1 2NIVELACIJA 3D1 4NIVELACIJA");

    // A posted document refuses Uredi.
    c->exec("UPDATE prevpart SET knjizen = 1 WHERE sif_dok = 2");
    w->run(Op::First);
    prompts.expect("Prevzemnica je že knjižena. Ne moreš je spremeniti", Answer::Ok, "Napaka");
    w->run(Op::Uredi);
    EXPECT_FALSE(w->editing());
    EXPECT_TRUE(prompts.done());
}

// Deleting one line of a pair moves the article by that line; deleting the other restores it. A
// double click on a line does nothing.
TEST_F(Levelling, DeletingOneLineOfAPairMovesTheStockByThatLine) {
    c->exec("INSERT INTO prevpart (sif_dok, sif_pp, sif_sm, sif_up) VALUES (1, 'NIVELACIJA', 'S1', '1')");
    pair(1, 5);
    open();
    EXPECT_EQ(w->lines().count(), 2);
    w->run(Op::Uredi);
    ui::Grid& g = w->lineGrid();
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(0, 0)).center());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    g.setCurrentIndex(g.model()->index(0, 0));
    prompts.expect("Res želiš zbrisati ?", Answer::Yes, "Brisanje");
    w->button(QStringLiteral("Briši")).click();
    EXPECT_EQ(w->article()[col::sta_ar], dec("5"));
    EXPECT_EQ(w->article()[col::sta_nab], dec("5"));
    EXPECT_EQ(w->article()[col::vre_nab], dec("400.00"));
    w->run(Op::Save);
    EXPECT_EQ(one("SELECT znesek FROM prevpart WHERE sif_dok = 1"), "-40000");
    EXPECT_EQ(liveStock(), "5000 5000 40000 8000");

    w->run(Op::Uredi);
    prompts.expect("Res želiš zbrisati ?", Answer::Yes, "Brisanje");
    w->button(QStringLiteral("Briši")).click();
    w->run(Op::Save);
    EXPECT_TRUE(prompts.done());
    EXPECT_EQ(liveStock(), "10000 10000 80000 8000");
    EXPECT_EQ(one("SELECT znesek FROM prevpart WHERE sif_dok = 1"), "0");
}

// Opened on a stored document, Save is on in the browse state until the first Save or Undo, and
// stores the document shown again with its total worked out anew.
TEST_F(Levelling, OpenedOnAStoredDocumentSaveStoresItAgain) {
    c->exec("INSERT INTO prevpart (sif_dok, sif_pp, sif_sm, sif_up, znesek) "
            "VALUES (1, 'NIVELACIJA', 'S1', '1', 12345)");
    pair(1, 5);
    open();
    EXPECT_FALSE(w->editing());
    ASSERT_TRUE(w->enabled(Op::Save));
    w->run(Op::Save);
    EXPECT_EQ(one("SELECT znesek FROM prevpart WHERE sif_dok = 1"), "0");
    EXPECT_FALSE(w->enabled(Op::Save));
    EXPECT_TRUE(prompts.done());
}

// The worked pair: 10 in at the new price 130.90, 10 out at the old 119.00; the article's stock
// and purchase value as they were; its retail and web price as answered.
TEST_F(Levelling, APairLevelsTheRetailPriceOfTheWholeStock) {
    struct Case {
        Answer answer;
        const char* article; // mpcena_ar pcena_ar webcena_ar, as stored
    };
    for (const Case& k : {Case{Answer::Yes, "13090 11000 11781"}, Case{Answer::No, "11900 10000 10710"}}) {
        SCOPED_TRACE(k.article);
        c->exec("DELETE FROM prevarti");
        c->exec("UPDATE sifranti.arti SET mpcena_ar = 11900, pcena_ar = 10000 WHERE sif_ar = 'A1'");
        open();
        newDocument();
        const QString stock = liveStock();
        EXPECT_TRUE(addLine([&](Nivevnos& d) {
            enter(&d.code().box(), "A1");
            for (const char* f : {"kolicina", "cena", "rabat", "davek_n"})
                EXPECT_FALSE(d.findChild<QWidget*>(f)->isEnabled()) << f;
            EXPECT_EQ(d.line()[col::kolicina], dec("10"));
            prompts.expect("Želiš spremeniti ceno v šifrantu?", k.answer, "Sprememba");
            enter(d.findChild<QWidget*>("mpcena"), "130.90");
            testing::shoot(d, "nivevnos");
            d.zapisiButton().click();
        }));
        EXPECT_EQ(lines(), (QStringList{"10.00 130.90 110.00 20.90 37.50 800.00",
                                        "-10.00 119.00 100.00 19.00 25.00 -800.00"}));
        testing::shoot(*w, "nive");
        w->run(Op::Save);
        EXPECT_TRUE(prompts.done());
        EXPECT_EQ(liveStock(), stock);
        EXPECT_EQ(one("SELECT mpcena_ar || ' ' || pcena_ar || ' ' || webcena_ar FROM sifranti.arti "
                      "WHERE sif_ar = 'A1'"),
                  k.article);
        EXPECT_EQ(one("SELECT znesek || sif_pp FROM prevpart"), "0NIVELACIJA");
    }
}

// The buttons carry their access keys: Alt+D adds a line, Alt+B deletes one, Alt+Z in the line
// window writes it.
TEST_F(Levelling, TheButtonsCarryTheirAccessKeys) {
    open();
    auto key = [](const QPushButton& b) { return QKeySequence::mnemonic(b.text()); };
    EXPECT_EQ(key(w->button(QStringLiteral("Dodaj"))), QKeySequence(Qt::ALT | Qt::Key_D));
    EXPECT_EQ(key(w->button(QStringLiteral("Briši"))), QKeySequence(Qt::ALT | Qt::Key_B));
    newDocument();
    EXPECT_FALSE(
        addLine([&](Nivevnos& d) { EXPECT_EQ(key(d.zapisiButton()), QKeySequence(Qt::ALT | Qt::Key_Z)); }));
}

// The line window's other rules, one case per row; A1's stock is set first.
TEST_F(Levelling, TheLineWindowsRules) {
    struct Case {
        const char* name;
        int stock; // in thousandths
        std::function<void()> act;
        QStringList lines;
        std::int64_t labels;
    };
    const Case cases[] = {
        {"no stock: refused",
         0,
         [&] {
             EXPECT_FALSE(addLine([&](Nivevnos& d) {
                 enter(&d.code().box(), "A1");
                 prompts.expect("Vnesi količino", Answer::Ok, "Napaka");
                 d.zapisiButton().click();
             }));
         },
         {},
         0},
        {"below zero: the pair the other way round",
         -3000,
         [&] { EXPECT_TRUE(level("130.90")); },
         {"-3.00 130.90 110.00 20.90 37.50 -240.00", "3.00 119.00 100.00 19.00 25.00 240.00"},
         0},
        {"the price unchanged: the amounts cancel",
         10000,
         [&] {
             EXPECT_TRUE(addLine([&](Nivevnos& d) {
                 enter(&d.code().box(), "A1");
                 d.zapisiButton().click();
             }));
         },
         {"10.00 119.00 100.00 19.00 25.00 800.00", "-10.00 119.00 100.00 19.00 25.00 -800.00"},
         0},
        {"twice: the second minus line at the price chosen the second time",
         1000,
         [&] {
             EXPECT_TRUE(level("130.90", Answer::Yes));
             EXPECT_TRUE(level("142.80"));
         },
         {"1.00 130.90 110.00 20.90 37.50 80.00", "-1.00 119.00 100.00 19.00 25.00 -80.00",
          "1.00 142.80 120.00 22.80 50.00 80.00", "-1.00 130.90 110.00 20.90 37.50 -80.00"},
         0},
        {"labels for the whole stock of 4, at the new price",
         4000,
         [&] {
             EXPECT_TRUE(addLine([&](Nivevnos& d) {
                 enter(&d.code().box(), "A1");
                 prompts.expect("Želiš spremeniti ceno v šifrantu?", Answer::No, "Sprememba");
                 enter(d.findChild<QWidget*>("mpcena"), "130.90");
                 d.wholeQuantityLabels().setChecked(true);
                 d.zapisiButton().click();
             }));
         },
         {"4.00 130.90 110.00 20.90 37.50 320.00", "-4.00 119.00 100.00 19.00 25.00 -320.00"},
         4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        c->exec("DELETE FROM prevarti");
        c->exec("UPDATE sifranti.arti SET mpcena_ar = 11900, sta_ar = " + std::to_string(k.stock) +
                " WHERE sif_ar = 'A1'");
        open();
        newDocument();
        k.act();
        EXPECT_TRUE(prompts.done());
        EXPECT_EQ(lines(), k.lines);
        books::stock::LabelQueue queue(*station);
        EXPECT_EQ(queue.count(), k.labels);
        for (const store::Row& r : queue.rows())
            EXPECT_EQ(r[col::mpcena_ar], dec("130.90"));
        queue.clear();
        w->run(Op::Save);
    }
}

} // namespace
} // namespace zop::windows::purchasing
