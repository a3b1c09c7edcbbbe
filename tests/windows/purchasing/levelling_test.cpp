// Price levelling and its line window, driven by keys over a fresh installation: a stocked article
// A1 with 10 on hand, bought at 80.00 and sold at 119.00 with the 19 % rate.
#include "books/console/firm.h"
#include "books/schema/columns.h"
#include "books/settings.h"
#include "core/format.h"
#include "store/cursor.h"
#include "store/row.h"
#include "support/keys.h"
#include "support/shots.h"
#include "ui/grid.h"
#include "ui/list_box.h"
#include "windows/purchasing/nive.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace zop {
inline void PrintTo(const Decimal& d, std::ostream* os) {
    *os << d.toString();
}
} // namespace zop

namespace zop::windows::purchasing {
namespace {

using ui::Op;
namespace col = zop::col;

Decimal dec(const char* text) {
    return Decimal::mustParse(text);
}

class Levelling : public books::test::FirmTest {
protected:
    void SetUp() override {
        FirmTest::SetUp();
        c->exec(
            "UPDATE sifranti.arti SET sif_da = '1', skl_ar = 1, em_ar = 'KOS', ncena_ar = 8000, rabat = 0, "
            "mpcena_ar = 11900, pcena_ar = 10000, sta_ar = 10000, sta_nab = 10000, vre_nab = 80000, "
            "povcena_ar = 8000, popust_ar = 1000 WHERE sif_ar = 'A1'");
    }
    void open() {
        w = std::make_unique<Nive>(*station);
        w->resize(1100, 640);
        w->show();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    template <class T = QWidget> T* field(const char* name) {
        return w->findChild<T*>(QString::fromLatin1(name));
    }
    void choose(const char* name) {
        auto* list = field<ui::ListBox>(name);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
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
    std::unique_ptr<Nive> w;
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

} // namespace
} // namespace zop::windows::purchasing
