// Loan lines turned into delivery-note lines, driven by keys over a fresh installation: K1 holds
// loan 1 (10 of the stocked T1, 5 of the service S1) and loan 2 (two alike lines of T1), K2 holds
// loan 3. The goods on loan are out of stock already: T1 has 86 left of 100.
#include "books/console/firm.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "core/format.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "support/shots.h"
#include "support/windows.h"
#include "ui/copy_window.h"
#include "ui/grid.h"
#include "ui/lookup.h"
#include "windows/sales/doba.h"
#include "windows/sales/dobavnos.h"
#include "windows/sales/reve.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace zop::windows::sales {
namespace {

using testing::choose;
using testing::enter;
using ui::Op;
namespace col = zop::col;

// The list as shown: loan number and quantity still on loan.
QStringList listed(ui::CopyWindow& w) {
    QStringList out;
    auto* m = w.list().model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->data(m->index(r, 0)).toString().trimmed() + ' ' +
                   m->data(m->index(r, 1)).toString().trimmed() + ' ' +
                   QString::fromStdString(readNumber(m->data(m->index(r, 3)).toString()).value().toString(0));
    return out;
}

// The clerk's keys: the row `down` rows below the first, Enter, Enter on "V redu".
std::function<void(ui::CopyWindow&)> okOn(int down = 0) {
    return [down](ui::CopyWindow& c) {
        EXPECT_EQ(QApplication::focusWidget(), &c.list());
        for (int i = 0; i < down; ++i)
            QTest::keyClick(&c.list(), Qt::Key_Down);
        QTest::keyClick(&c.list(), Qt::Key_Return);
        QTest::keyClick(&c.okButton(), Qt::Key_Return);
    };
}

// The delivery-note line window: the quantity typed where given, then "Zapiši".
std::function<void(Dobavnos&)> deliver(const char* quantity = nullptr) {
    return [=](Dobavnos& d) {
        if (quantity) enter(&d.quantity(), QString::fromLatin1(quantity));
        d.zapisiButton().click();
    };
}

struct Note {
    std::unique_ptr<Doba> w;
    explicit Note(books::Station& s)
        : w(testing::opened<Doba>(s, 1100, 640)) {}
    QWidget* field(const char* name) const { return w->findChild<QWidget*>(QString::fromLatin1(name)); }
    void newNote(const char* customer = "K1") {
        w->run(Op::New);
        testing::header(w.get(), customer);
    }
    // "Uvozi reverz", `pick` in the copy window and `line` in the line window, if one opens.
    void import(const std::function<void(ui::CopyWindow&)>& pick,
                const std::function<void(Dobavnos&)>& line = {}) {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* copy = dynamic_cast<ui::CopyWindow*>(QApplication::activeModalWidget());
            ASSERT_NE(copy, nullptr);
            ran = QTest::qWaitForWindowActive(copy);
            if (line)
                QTimer::singleShot(0, [&] {
                    QWidget* m = QApplication::activeModalWidget();
                    auto* d = dynamic_cast<Dobavnos*>(m);
                    ASSERT_NE(d, nullptr) << (m ? m->metaObject()->className() : "none") << ' '
                                          << (m ? m->objectName().toStdString() : "");
                    line(*d);
                    if (d->isVisible()) d->reject();
                });
            pick(*copy);
            if (copy->isVisible()) copy->reject();
        });
        w->button(QStringLiteral("Uvozi reverz")).click();
        EXPECT_TRUE(ran);
    }
};

class LoanCopies : public books::test::FirmTest {
protected:
    void SetUp() override {
        FirmTest::SetUp();
        c->exec("INSERT INTO sifranti.part (sif_pp, naz_pp, rabat) VALUES ('K1', 'Kupec', 0), ('K2', "
                "'Drugi', 0)");
        c->exec(
            "INSERT INTO sifranti.arti (sif_ar, naz_ar, sif_da, skl_ar, sta_ar, pcena_ar, mpcena_ar) VALUES "
            "('T1', 'Vijak', '1', 1, 86000, 10000, 11900), ('S1', 'Montaža', '1', 0, 0, 2000, 2380)");
        c->exec("INSERT INTO revepart (sif_dok, sif_pp) VALUES (1, 'K1'), (2, 'K1'), (3, 'K2')");
        // At 100.00, VAT 19.00: 119.00 a piece; the service at 23.80.
        c->exec(
            "INSERT INTO revearti (sif_dok, sif_ar, naz_ar, kolicina, cena, davek, mpcena, znesek) VALUES "
            "(1, 'T1', 'Vijak', 10000, 1000000000000, 190000000000, 11900, 119000), "
            "(1, 'S1', 'Montaža', 5000, 200000000000, 38000000000, 2380, 11900), "
            "(2, 'T1', 'Vijak', 2000, 1000000000000, 190000000000, 11900, 23800), "
            "(2, 'T1', 'Vijak', 2000, 1000000000000, 190000000000, 11900, 23800), "
            "(3, 'T1', 'Vijak', 2000, 1000000000000, 190000000000, 11900, 23800)");
    }
    QString loans() {
        return one("SELECT group_concat(rowid || ':' || kolicina || '/' || znesek, ' ') FROM "
                   "(SELECT rowid, kolicina, znesek FROM revearti ORDER BY rowid)");
    }
    Decimal stock() {
        return Decimal::mustParse(one("SELECT sta_ar FROM sifranti.arti WHERE sif_ar = 'T1'").toStdString()) /
               Decimal(1000);
    }
};

TEST_F(LoanCopies, APartDeliveredStaysOnLoanRecomputedAndTheStockDoesNotMove) {
    Note n(*station);
    prompts.expect("Šifra partnerja je obvezna", Answer::Ok, "Napaka");
    n.w->run(Op::New);
    n.w->button(QStringLiteral("Uvozi reverz")).click();
    enter(n.field("sif_pp"), QStringLiteral("K1"));
    choose(n.field("sif_sm"));
    choose(n.field("sif_up"));

    n.import(
        [](ui::CopyWindow& c) {
            EXPECT_EQ(listed(c), (QStringList{"1 T1 10", "1 S1 5", "2 T1 2", "2 T1 2"}));
            okOn()(c);
        },
        [](Dobavnos& d) {
            EXPECT_EQ(d.line()[col::kolicina], Decimal(10));
            EXPECT_EQ(d.line()[col::cena], Decimal(100));
            EXPECT_EQ(d.article()[col::sta_ar], Decimal(96)); // the loan's goods back for the check
            deliver("3")(d);
        });
    EXPECT_EQ(n.w->lines().count(), 1);
    EXPECT_EQ(n.w->article()[col::sta_ar], Decimal(86));
    n.import(okOn(1), deliver()); // the whole service
    n.w->run(Op::Save);
    EXPECT_FALSE(n.w->editing());
    // 7 × 119.00 on the loan; the service is gone from it.
    EXPECT_EQ(loans(), "1:7000/83300 2:0/0 3:2000/23800 4:2000/23800 5:2000/23800");
    EXPECT_EQ(stock(), Decimal(86));
    EXPECT_EQ(one("SELECT group_concat(sif_ar || ' ' || kolicina, ', ') FROM dobaarti"), "T1 3000, S1 5000");

    // Delivered whole: off the partner's list, on the list of all; Undo brings it back.
    n.w->run(Op::Uredi);
    n.import(okOn(), deliver());
    n.import([](ui::CopyWindow& c) {
        EXPECT_EQ(listed(c), (QStringList{"2 T1 2", "2 T1 2"}));
        c.allOption().click();
        EXPECT_EQ(listed(c), (QStringList{"1 T1 0", "1 S1 0", "2 T1 2", "2 T1 2", "3 T1 2"}));
        testing::shoot(c, "reveprenos"); // here, as it lets the events run
        c.cancelButton().click();
    });
    n.w->run(Op::Undo);
    EXPECT_EQ(loans(), "1:7000/83300 2:0/0 3:2000/23800 4:2000/23800 5:2000/23800");
    EXPECT_EQ(stock(), Decimal(86));
}

// Of two alike lines exactly the chosen one changes; two stations delivering from one line both
// count; more than is on loan leaves the loan below 0; another partner's line can be delivered; a
// deleted delivery-note line gives its goods to the stock and nothing to the loan.
TEST_F(LoanCopies, TheChosenLineChangesByWhatEachStationDelivered) {
    Note a(*station), b(*station);
    a.newNote();
    a.import(okOn(3), deliver("1")); // the second of the alike lines of loan 2
    b.newNote();
    b.import(okOn(0), deliver("4"));
    b.import(okOn(2), deliver("5")); // 5 of the first alike line's 2, the stock allowing
    b.import(
        [](ui::CopyWindow& c) {
            c.allOption().click();
            okOn(4)(c);
        },
        deliver("1")); // K2's loan on K1's note
    b.w->run(Op::Save);
    a.w->run(Op::Save);
    ASSERT_FALSE(a.w->editing());
    ASSERT_FALSE(b.w->editing());
    EXPECT_EQ(loans(), "1:6000/71400 2:5000/11900 3:-3000/-35700 4:1000/11900 5:1000/11900");
    EXPECT_EQ(stock(), Decimal(86));

    a.w->run(Op::Uredi);
    a.w->lineGrid().setFocus();
    a.w->lineGrid().selectRow(0);
    prompts.expect("Res želiš zbrisati ?", Answer::Yes, "Brisanje");
    a.w->button(QStringLiteral("Briši")).click();
    a.w->run(Op::Save);
    EXPECT_EQ(loans(), "1:6000/71400 2:5000/11900 3:-3000/-35700 4:1000/11900 5:1000/11900");
    EXPECT_EQ(stock(), Decimal(87));
}

// A loan shown with its line before a delivery note delivered from that line: its edit starts from
// the line as it is stored now, so the line's delete is saved and gives back only what was still
// on loan.
TEST_F(LoanCopies, ALineDeliveredFromWhileItsLoanWasShownIsDeletedAsStoredNow) {
    c->exec("UPDATE revepart SET sif_sm = '1', sif_up = '2'");
    auto loan = testing::opened<Reve>(*station);
    loan->lineGrid().selectRow(0);
    ASSERT_TRUE(loan->lineGrid().syncCursor());
    Note n(*station);
    n.newNote();
    n.import(okOn(), deliver("3"));
    n.w->run(Op::Save);
    ASSERT_FALSE(n.w->editing());

    QApplication::setActiveWindow(loan.get());
    loan->run(Op::Uredi);
    loan->lineGrid().selectRow(0);
    prompts.expect("Res želiš zbrisati ?", Answer::Yes, "Brisanje");
    loan->button(QStringLiteral("Briši")).click();
    loan->run(Op::Save);
    EXPECT_FALSE(loan->editing());
    EXPECT_EQ(loans(), "2:5000/11900 3:2000/23800 4:2000/23800 5:2000/23800");
    EXPECT_EQ(stock(), Decimal(93));
    EXPECT_TRUE(prompts.done());
}

} // namespace
} // namespace zop::windows::sales
