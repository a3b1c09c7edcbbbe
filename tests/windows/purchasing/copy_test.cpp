// Copying order and consignment lines into a goods receipt, driven by keys over a fresh
// installation: two suppliers (D1 registered for VAT, D2 not) and the stocked article A1, whose list
// price is 100.00. The order and consignment lines are written as their own windows would write them.
#include "books/console/firm.h"
#include "books/schema/columns.h"
#include "books/stock/rebuild.h"
#include "core/format.h"
#include "store/cursor.h"
#include "support/numbers.h"
#include "support/shots.h"
#include "support/windows.h"
#include "ui/copy_window.h"
#include "ui/grid.h"
#include "ui/lookup.h"
#include "windows/purchasing/prev.h"
#include "windows/purchasing/prevvnos.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace zop::windows::purchasing {
namespace {

using testing::dec;
using testing::enter;
using testing::shoot;
using ui::Op;
namespace col = zop::col;

// The copy window's list as it shows it: the first column (the document) and the second (article).
QStringList listed(ui::CopyWindow& w) {
    QStringList out;
    auto* m = w.list().model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->data(m->index(r, 0)).toString() + ' ' +
                   QString::fromStdString(readNumber(m->data(m->index(r, 3)).toString()).value().toString(3));
    return out;
}

// A receipt window of one station.
struct Station {
    std::unique_ptr<Prev> w;

    explicit Station(books::Station& s)
        : w(testing::opened<Prev>(s, 1100, 640)) {}
    QWidget* field(const char* name) const { return w->findChild<QWidget*>(QString::fromLatin1(name)); }
    // New, with supplier, cost centre and receiver.
    void newReceipt(const char* supplier) {
        w->run(Op::New);
        testing::header(w.get(), supplier);
    }
    // "Uvozi ..." with `pick` working the copy window and `line` the line window, if one opens.
    void import(const char* button, const std::function<void(ui::CopyWindow&)>& pick,
                const std::function<void(Prevvnos&)>& line = {}) {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* copy = dynamic_cast<ui::CopyWindow*>(QApplication::activeModalWidget());
            ASSERT_NE(copy, nullptr);
            ran = QTest::qWaitForWindowActive(copy);
            if (line)
                QTimer::singleShot(0, [&] {
                    auto* d = dynamic_cast<Prevvnos*>(QApplication::activeModalWidget());
                    ASSERT_NE(d, nullptr);
                    line(*d);
                    if (d->isVisible()) d->reject();
                });
            pick(*copy);
            if (copy->isVisible()) copy->reject();
        });
        w->button(QString::fromUtf8(button)).click();
        EXPECT_TRUE(ran);
    }
};

// The clerk's keys in the copy window: the row `down` rows below the first, Enter, Enter on "V redu".
std::function<void(ui::CopyWindow&)> okOn(int down = 0) {
    return [down](ui::CopyWindow& c) {
        EXPECT_EQ(QApplication::focusWidget(), &c.list());
        for (int i = 0; i < down; ++i)
            QTest::keyClick(&c.list(), Qt::Key_Down);
        QTest::keyClick(&c.list(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), &c.okButton());
        QTest::keyClick(&c.okButton(), Qt::Key_Return);
    };
}

// In the line window: the code left with Enter (it fills the line from the article), the quantity
// and price typed where given, then "Zapiši".
std::function<void(Prevvnos&)> writeLine(const char* quantity = nullptr, const char* price = nullptr) {
    return [=](Prevvnos& d) {
        QTest::keyClick(&d.code().box(), Qt::Key_Return);
        if (quantity) enter(d.findChild<QWidget*>("kolicina"), QString::fromLatin1(quantity));
        if (price) enter(d.findChild<QWidget*>("cena"), QString::fromLatin1(price));
        d.zapisiButton().click();
    };
}

class Copies : public books::test::FirmTest {
protected:
    void SetUp() override {
        FirmTest::SetUp();
        c->exec("INSERT INTO sifranti.part (sif_pp, naz_pp, sif_va, davcni_zav) "
                "VALUES ('D1', 'Dobavitelj d.o.o.', '', 1), ('D2', 'Kmet Janez', '', 0)");
        // A1: stocked, list price 100.00; 5 on hand, brought in by consignment at 100.00.
        c->exec("UPDATE sifranti.arti SET sif_da = '1', skl_ar = 1, ncena_ar = 10000, sta_ar = 5000, "
                "sta_nab = 5000, vre_nab = 50000, povcena_ar = 10000, webcena_ar = 1525 WHERE sif_ar = 'A1'");
    }
    void order(int number, const char* supplier) {
        store::Statement st = c->prepare("INSERT INTO naropart (sif_dok, sif_pp) VALUES (?1, ?2)");
        st.bind(1, std::int64_t(number)).bind(2, supplier).run();
    }
    // An order line of `ordered` with `received` taken so far, at 100.00; its rowid.
    std::int64_t orderLine(int number, const char* ordered, const char* received) {
        store::Statement st =
            c->prepare("INSERT INTO naroarti (sif_dok, sif_ar, naz_ar, kolicina, cena, odprema) "
                       "VALUES (?1, 'A1', 'Čaj zeleni', ?2, 10000, ?3)");
        st.bind(1, std::int64_t(number))
            .bind(2, (dec(ordered) * Decimal(1000)).toInt64())
            .bind(3, (dec(received) * Decimal(1000)).toInt64())
            .run();
        return c->lastRowid();
    }
    std::int64_t consignment(const char* supplier, const char* q, const char* price, const char* discount,
                             const char* vat, const char* amount) {
        store::Statement h = c->prepare("INSERT INTO konspart (sif_dok, sif_pp) VALUES (1, ?1)");
        h.bind(1, supplier).run();
        store::Statement st = c->prepare(
            "INSERT INTO konsarti (sif_dok, sif_ar, naz_ar, kolicina, cena, rabat, davek_n, znesek) "
            "VALUES (1, 'A1', 'Čaj zeleni', ?1, ?2, ?3, ?4, ?5)");
        auto scaled = [](const char* v, int by) { return (dec(v) * Decimal(by)).toInt64(); };
        st.bind(1, scaled(q, 1000))
            .bind(2, scaled(price, 100))
            .bind(3, scaled(discount, 100))
            .bind(4, scaled(vat, 100))
            .bind(5, scaled(amount, 100))
            .run();
        return c->lastRowid();
    }
    // A stored value at its true size.
    Decimal stored(const std::string& sql, int decimals) {
        store::Statement st = c->prepare(sql);
        if (!st.step()) return Decimal(-1);
        Decimal v(st.integer(0));
        for (int i = 0; i < decimals; ++i)
            v = v / Decimal(10);
        return v;
    }
    Decimal article(const char* column, int decimals) {
        return stored("SELECT " + std::string(column) + " FROM sifranti.arti WHERE sif_ar = 'A1'", decimals);
    }
    // "Obnova skladišča" finds the live stock fields as the copies left them.
    void rebuildAgrees() {
        const char* fields = "SELECT sta_ar || ' ' || sta_nab || ' ' || vre_nab || ' ' || povcena_ar "
                             "FROM sifranti.arti WHERE sif_ar = 'A1'";
        const QString before = one(fields);
        books::stock::rebuild(*c);
        EXPECT_EQ(one(fields), before);
    }
};

// An order line of 10 with 4 received proposes 6; what the receipt line writes is counted as
// received, above the ordered quantity too, and a line received in full leaves the next list.
TEST_F(Copies, AnOrderLineCountsWhatTheReceiptLineWrote) {
    struct Case {
        const char* typed; // the quantity typed over the proposal, or none
        const char* received;
        int listedAfter;
    };
    const Case cases[] = {{nullptr, "10", 0}, {"8", "12", 0}, {"2", "6", 1}};
    order(1, "D1");
    const std::int64_t line = orderLine(1, "10", "4");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed ? k.typed : "the proposal");
        c->exec("UPDATE naroarti SET odprema = 4000");
        Station s(*station);
        s.newReceipt("D1");
        s.import(
            "Uvozi naročilo",
            [](ui::CopyWindow& w) {
                EXPECT_EQ(w.windowTitle(), "Prenos naročil");
                EXPECT_EQ(listed(w), QStringList{"1 10.000"});
                okOn()(w);
            },
            [&](Prevvnos& d) {
                EXPECT_EQ(d.line()[col::kolicina], dec("6"));
                EXPECT_EQ(d.line()[col::cena], dec("100"));
                writeLine(k.typed)(d);
            });
        EXPECT_EQ(s.w->lines().count(), 1);
        const Decimal quantity = k.typed ? dec(k.typed) : dec("6");
        EXPECT_EQ(s.w->lines()[col::kolicina], quantity);
        s.import("Uvozi naročilo",
                 [&](ui::CopyWindow& w) { EXPECT_EQ(w.list().model()->rowCount(), k.listedAfter); });
        EXPECT_EQ(stored("SELECT odprema FROM naroarti", 3), dec("4")) << "held until Save";
        s.w->run(Op::Save);
        EXPECT_FALSE(s.w->editing());
        EXPECT_EQ(stored("SELECT odprema FROM naroarti WHERE rowid = " + std::to_string(line), 3),
                  dec(k.received));
        EXPECT_EQ(stored("SELECT kolicina FROM prevarti ORDER BY rowid DESC", 3), quantity);
        EXPECT_TRUE(prompts.done());
    }
}

// The consignment line gives up what the receipt line takes, at its own prices; the article's
// quantities end where they began and its value trades the consignment's for the receipt's.
TEST_F(Copies, AConsignmentLineKeepsWhatTheReceiptDidNotTake) {
    struct Case {
        const char* name;
        const char* supplier;
        const char *q, *price, *discount, *vat, *amount; // the consignment line
        const char *taken, *receiptPrice;
        const char *left, *leftAmount, *value; // the consignment line after, the article's vre_nab
    };
    const Case cases[] = {
        {"2 of 5 at 110.00 from a supplier not registered for VAT", "D2", "5", "100", "0", "0", "500", "2",
         "110", "3", "300", "520"},
        {"1 of 4 with discount and input VAT, at its net price", "D1", "4", "50", "10", "8.55", "214.20", "1",
         "45", "3", "160.65", "180"},
        {"all of it", "D2", "5", "100", "0", "0", "500", nullptr, nullptr, "0", "0", "500"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        for (const char* t : {"konsarti", "konspart", "prevarti", "prevpart"})
            c->exec(std::string("DELETE FROM ") + t);
        const std::int64_t line = consignment(k.supplier, k.q, k.price, k.discount, k.vat, k.amount);
        books::stock::rebuild(*c); // the consignment in stock
        Station s(*station);
        s.newReceipt(k.supplier);
        if (k.receiptPrice) prompts.expect("Želiš spremeniti ceno v šifrantu?", Answer::No, "Sprememba");
        s.import(
            "Uvozi konsignacijo",
            [](ui::CopyWindow& w) {
                EXPECT_EQ(w.windowTitle(), "");
                okOn()(w);
            },
            [&](Prevvnos& d) {
                EXPECT_EQ(d.line()[col::kolicina], dec(k.q));
                writeLine(k.taken, k.receiptPrice)(d);
            });
        ASSERT_EQ(s.w->lines().count(), 1);
        shoot(*s.w, "prev-konsignacija");
        s.w->run(Op::Save);
        EXPECT_FALSE(s.w->editing());
        const std::string at = " FROM konsarti WHERE rowid = " + std::to_string(line);
        EXPECT_EQ(stored("SELECT kolicina" + at, 3), dec(k.left));
        EXPECT_EQ(stored("SELECT znesek" + at, 2), dec(k.leftAmount));
        EXPECT_EQ(article("sta_ar", 3), dec(k.q));
        EXPECT_EQ(article("sta_nab", 3), dec(k.q));
        EXPECT_EQ(article("vre_nab", 2), dec(k.value));
        EXPECT_EQ(article("povcena_ar", 2), dec(k.value) / dec(k.q));
        rebuildAgrees();
        EXPECT_TRUE(prompts.done());
    }
}

// The list: the supplier's lines with something open, or everyone's; the chosen one is copied even
// among look-alikes (same order, article and quantities), and "Prekliči" or a double click copy nothing.
TEST_F(Copies, TheListOffersOpenLinesAndTheChosenOneIsCopied) {
    order(1, "D1");
    order(2, "D2");
    order(3, "D1");
    const std::int64_t first = orderLine(1, "10", "4"), second = orderLine(1, "10", "4");
    orderLine(1, "5", "5"); // received in full
    orderLine(2, "7", "0"); // another supplier's
    orderLine(3, "3", "0");
    Station s(*station);
    s.newReceipt("D1");
    s.import("Uvozi naročilo", [](ui::CopyWindow& w) {
        const QStringList own = {"1 10.000", "1 10.000", "3 3.000"};
        EXPECT_TRUE(w.ownOption().isChecked());
        EXPECT_EQ(listed(w), own);
        w.ownOption().setFocus(); // the options by arrow keys
        QTest::keyClick(&w.ownOption(), Qt::Key_Right);
        QApplication::processEvents();
        EXPECT_TRUE(w.allOption().isChecked());
        EXPECT_EQ(listed(w), (QStringList{"1 10.000", "1 10.000", "2 7.000", "3 3.000"}));
        EXPECT_EQ(QApplication::focusWidget(), &w.list());
        QTest::mouseClick(&w.ownOption(), Qt::LeftButton);
        EXPECT_EQ(listed(w), own);
        shoot(w, "naroprenos");
        QTest::keyClick(&w.list(), Qt::Key_Down);
        w.cancelButton().click();
    });
    s.import("Uvozi naročilo", [](ui::CopyWindow& w) {
        const QRect row = w.list().visualRect(w.list().model()->index(1, 1));
        QTest::mouseClick(w.list().viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(w.list().viewport(), Qt::LeftButton, {}, row.center());
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(s.w->lines().count(), 0);

    s.import("Uvozi naročilo", okOn(1), writeLine("6"));
    s.import("Uvozi naročilo", [](ui::CopyWindow& w) {
        EXPECT_EQ(listed(w), (QStringList{"1 10.000", "3 3.000"}));
    });
    s.w->run(Op::Save);
    auto received = [&](std::int64_t rowid) {
        return stored("SELECT odprema FROM naroarti WHERE rowid = " + std::to_string(rowid), 3);
    };
    EXPECT_EQ(received(first), dec("4"));
    EXPECT_EQ(received(second), dec("10"));
    EXPECT_EQ(stored("SELECT sum(odprema) FROM naroarti", 3), dec("19"));
}

// Undo after copies from an order and a consignment in one edit brings back the source lines, the
// receipt's lines and the article's values; the next copy lists the lines as they were.
TEST_F(Copies, UndoTakesBackEveryCopy) {
    order(1, "D2");
    orderLine(1, "10", "4");
    consignment("D2", "5", "100", "0", "0", "500");
    Station s(*station);
    s.newReceipt("D2");
    s.w->run(Op::Save);
    s.w->run(Op::Uredi);
    prompts.expect("Želiš spremeniti ceno v šifrantu?", Answer::No, "Sprememba");
    s.import("Uvozi konsignacijo", okOn(), writeLine("2", "110"));
    s.import("Uvozi naročilo", okOn(), writeLine());
    EXPECT_EQ(s.w->lines().count(), 2);
    EXPECT_EQ(s.w->article()[col::vre_nab], dec("1120")); // 500 − 500 + 220 + 300, then 6 × 100.00
    s.w->run(Op::Undo);
    EXPECT_FALSE(s.w->editing());
    EXPECT_EQ(s.w->lines().count(), 0);
    s.w->run(Op::Uredi);
    s.import("Uvozi konsignacijo", [](ui::CopyWindow& w) {
        EXPECT_EQ(listed(w), QStringList{"1 5.000"});
        shoot(w, "konsprenos");
    });
    s.import("Uvozi naročilo", [](ui::CopyWindow& w) { EXPECT_EQ(listed(w), QStringList{"1 10.000"}); });
    s.w->run(Op::Save);
    EXPECT_EQ(one("SELECT kolicina || ' ' || znesek FROM konsarti"), "5000 50000");
    EXPECT_EQ(stored("SELECT odprema FROM naroarti", 3), dec("4"));
    EXPECT_EQ(article("sta_ar", 3), dec("5"));
    EXPECT_EQ(article("vre_nab", 2), dec("500"));
    EXPECT_EQ(stored("SELECT count(*) FROM prevarti", 0), dec("0"));
    rebuildAgrees();
    EXPECT_TRUE(prompts.done());
}

// Two stations copy from one order line and one consignment line at once; both Saves count.
TEST_F(Copies, TwoStationsCopyingFromOneLineBothCount) {
    order(1, "D2");
    orderLine(1, "10", "4");
    consignment("D2", "5", "100", "0", "0", "500");
    auto c2 = installation->connect(data());
    testing::ExpectedPrompts prompts2;
    books::Station other(*installation, data(), *c2, prompts2);
    other.logIn({QStringLiteral("1"), QStringLiteral("Test"), 5});

    Station a(*station), b(other);
    a.newReceipt("D2");
    b.newReceipt("D2");
    a.import("Uvozi naročilo", okOn(), writeLine("6"));
    b.import("Uvozi naročilo", okOn(), writeLine("3"));
    a.import("Uvozi konsignacijo", okOn(), writeLine("2"));
    b.import("Uvozi konsignacijo", okOn(), writeLine("1"));
    a.w->run(Op::Save);
    b.w->run(Op::Save);
    EXPECT_FALSE(a.w->editing());
    EXPECT_FALSE(b.w->editing());
    EXPECT_EQ(stored("SELECT odprema FROM naroarti", 3), dec("13"));
    EXPECT_EQ(stored("SELECT kolicina FROM konsarti", 3), dec("2"));
    EXPECT_EQ(stored("SELECT znesek FROM konsarti", 2), dec("200"));
    // 9 received from the order and 3 moved from consignment, all at 100.00.
    EXPECT_EQ(article("sta_ar", 3), dec("14"));
    EXPECT_EQ(article("sta_nab", 3), dec("14"));
    EXPECT_EQ(article("vre_nab", 2), dec("1400"));
    EXPECT_EQ(article("povcena_ar", 2), dec("100"));
    rebuildAgrees();
    EXPECT_TRUE(prompts.done());
    EXPECT_TRUE(prompts2.done());
}

// The import buttons want the supplier first; with nothing to copy, "V redu" gives an ordinary line.
TEST_F(Copies, AnImportWantsASupplierAndAnEmptyListGivesAnOrdinaryLine) {
    Station s(*station);
    s.w->run(Op::New);
    prompts.expect("Šifra partnerja je obvezna", Answer::Ok, "Napaka");
    s.w->button(QStringLiteral("Uvozi naročilo")).click();
    EXPECT_EQ(QApplication::focusWidget(), s.field("sif_pp"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(prompts.done());

    enter(s.field("sif_pp"), QStringLiteral("D2"));
    s.import(
        "Uvozi konsignacijo", [](ui::CopyWindow& w) { w.okButton().click(); },
        [](Prevvnos& d) {
            EXPECT_EQ(d.line()[col::sif_ar], "");
            enter(&d.code().box(), QStringLiteral("A1"));
            enter(d.findChild<QWidget*>("kolicina"), QStringLiteral("1"));
            d.zapisiButton().click();
        });
    EXPECT_EQ(s.w->lines().count(), 1);
    EXPECT_EQ(s.w->lines()[col::sif_ar], "A1");
}

} // namespace
} // namespace zop::windows::purchasing
