// A random run of opening-balance lines and levelling pairs, with deletes, Undo and Save, by keys;
// afterwards the articles' live stock fields are what "Obnova skladišča" works out from the lines.
#include "books/console/firm.h"
#include "books/schema/columns.h"
#include "books/settings.h"
#include "books/stock/rebuild.h"
#include "store/cursor.h"
#include "support/windows.h"
#include "ui/grid.h"
#include "ui/list_box.h"
#include "ui/lookup.h"
#include "windows/purchasing/nive.h"
#include "windows/purchasing/nivevnos.h"
#include "windows/purchasing/zace.h"
#include "windows/purchasing/zacevnos.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <random>

namespace zop::windows::purchasing {
namespace {

using testing::enter;
using ui::Op;
namespace col = zop::col;

// Runs `act` on the line window that `open` brings up.
template <class D>
void withLineWindow(const std::function<void()>& open, const std::function<void(D&)>& act) {
    // `open` blocks in the modal window's own event loop, so the work is queued first and runs
    // inside that loop. The references captured here hold only because `open` does not return
    // before the window is closed.
    QTimer::singleShot(0, [&] {
        auto* d = dynamic_cast<D*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        act(*d);
        // A window that `act` left open, by choice or because the line was not accepted, is closed
        // here; otherwise `open` would never return.
        if (d->isVisible()) d->reject();
    });
    open();
}

// Both kinds of round draw from one generator and work on the same two articles, so the stock left
// by one round is what the next starts from.
class StockRun : public books::test::FirmTest {
protected:
    void SetUp() override {
        FirmTest::SetUp();
        // Both stocked and empty, so that the rebuild has only this run's lines to go by.
        c->exec("UPDATE sifranti.arti SET sif_da = '1', skl_ar = 1, ncena_ar = 1000, mpcena_ar = 1785, "
                "sta_ar = 0, sta_nab = 0, vre_nab = 0, povcena_ar = 0, rabat = 0");
        books::SettingsRecord poda(installation->poda());
        poda.write(poda.indexOf(QStringLiteral("nacin_pro")), Decimal(2));
    }
    // The inner ORDER BY keeps the articles in a fixed order, so two results can be compared as
    // text. The average is masked with '-' where `sta_nab` is 0, since an average left over there
    // says nothing about stock.
    QString live() {
        return one(
            "SELECT group_concat(sif_ar || ':' || sta_ar || ' ' || sta_nab || ' ' || vre_nab || ' ' || "
            "CASE WHEN sta_nab = 0 THEN '-' ELSE povcena_ar END, ', ') FROM "
            "(SELECT * FROM sifranti.arti ORDER BY sif_ar)");
    }
    template <class W> std::unique_ptr<W> show() {
        auto w = std::make_unique<W>(*station);
        w->resize(1000, 600);
        w->show();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
    std::mt19937 random{testing::randomSeed()};
    // Gives 0 to n - 1, so n must be at least 1; callers that pick among lines check first that
    // there are some.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    const char* article() { return pick(2) ? "A1" : "A2"; }

    void openingBalanceRound() {
        auto w = show<Zace>();
        w->run(Op::Uredi);
        for (int step = 0; step < 8; ++step) {
            // Of ten values, 0 to 5 add a line, 6 to 8 delete one and 9 undoes. A delete drawn
            // while there are no lines does nothing.
            const int action = pick(10);
            if (action < 6) {
                const QString code = QString::fromLatin1(article());
                const QString quantity = QString::number(1 + pick(9));
                const QString discount = QString::number(pick(20));
                withLineWindow<Zacevnos>([&] { w->findChild<QPushButton*>("Dodaj")->click(); },
                                         [&](Zacevnos& d) {
                                             enter(&d.code().box(), code);
                                             enter(d.findChild<QWidget*>("kolicina"), quantity);
                                             enter(d.findChild<QWidget*>("rabat"), discount);
                                             if (pick(5)) d.zapisiButton().click(); // else the close box
                                         });
            } else if (action < 9 && w->lines().count() > 0) {
                w->lines().first();
                // With 3 lines k is 0, 1 or 2, so the walk from the first line never passes the
                // last.
                for (int k = pick(int(w->lines().count())); k > 0; --k)
                    w->lines().next();
                // The answer must be lined up before the click, because the question comes up
                // while the click is being handled.
                prompts.expect("Res želiš zbrisati ?", Answer::Yes, "Brisanje");
                w->findChild<QPushButton*>("Briši")->click();
            } else if (action == 9) {
                // Undo ends the edit, so it is opened again for the steps that follow and for the
                // closing Save.
                w->run(Op::Undo);
                w->run(Op::Uredi);
            }
        }
        w->run(Op::Save);
        EXPECT_FALSE(w->editing());
    }

    void levellingRound() {
        auto w = show<Nive>();
        w->run(Op::New);
        for (const char* list : {"sif_sm", "sif_up"}) {
            auto* box = w->findChild<ui::ListBox*>(QString::fromLatin1(list));
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Down);
            QTest::keyClick(box, Qt::Key_Return);
        }
        for (int step = 0; step < 4; ++step) {
            const char* code = article();
            if (pick(3)) {
                const int price = 18 + pick(10);
                withLineWindow<Nivevnos>([&] { w->button(QStringLiteral("Dodaj")).click(); },
                                         [&](Nivevnos& d) {
                                             enter(&d.code().box(), QString::fromLatin1(code));
                                             // Returning early leaves the window open, and
                                             // `withLineWindow` then closes it without a line.
                                             if (d.line()[col::kolicina].isZero()) return; // nothing to level
                                             // The question is expected only when the price, 18 to
                                             // 27, differs from the article's current one. An
                                             // expectation that no question meets would fail the
                                             // `prompts.done()` check after the round.
                                             if (d.article()[col::mpcena_ar] != Decimal(price))
                                                 prompts.expect("Želiš spremeniti ceno v šifrantu?",
                                                                Answer::Yes, "Sprememba");
                                             enter(d.findChild<QWidget*>("mpcena"), QString::number(price));
                                             d.zapisiButton().click();
                                         });
            } else if (w->lines().count() > 0) {
                ui::Grid& g = w->lineGrid();
                g.setCurrentIndex(g.model()->index(pick(int(w->lines().count())), 0));
                prompts.expect("Res želiš zbrisati ?", Answer::Yes, "Brisanje");
                w->button(QStringLiteral("Briši")).click();
            }
        }
        w->run(Op::Save);
        EXPECT_FALSE(w->editing());
    }
};

TEST_F(StockRun, AfterARandomRunTheLiveStockIsWhatTheRebuildFinds) {
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        // Rounds 2 and 5 level; 0, 1, 3 and 4 enter opening balances, so each levelling comes
        // after two rounds that can give the articles stock.
        if (round % 3 == 2)
            levellingRound();
        else
            openingBalanceRound();
        EXPECT_TRUE(prompts.done());
    }
    // Taken before the rebuild, which writes its own results into the same fields.
    const QString kept = live();
    books::stock::rebuild(*c);
    EXPECT_EQ(live(), kept);
    // Without any stored line both sides would be all zeros and agree for nothing.
    EXPECT_NE(one("SELECT count(*) FROM zacearti"), "0");
}

} // namespace
} // namespace zop::windows::purchasing
