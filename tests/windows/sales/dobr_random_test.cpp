// A random run of credit and debit notes through their real windows: new notes, lines taken from
// delivery notes, written lines opened again, lines deleted, edits ended by Save or Undo, whole
// notes deleted. Afterwards every article's stock equals what "Obnova skladišča" computes.
#include "books/console/firm.h"
#include "books/stock/rebuild.h"
#include "store/cursor.h"
#include "support/windows.h"
#include "ui/boxes.h"
#include "ui/grid.h"
#include "windows/random_run.h"
#include "windows/sales/dobr.h"
#include "windows/sales/dobrdoda.h"
#include "windows/sales/dobrvnos.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <map>
#include <random>

namespace zop::windows::sales {
namespace {

using testing::enter;
using testing::KeepGoing;
using ui::Op;

class CreditRandomRun : public books::test::FirmTest {
protected:
    void SetUp() override {
        FirmTest::SetUp();
        c->exec("INSERT INTO sifranti.part (sif_pp, naz_pp) VALUES ('K1', 'Kupec'), ('K2', 'Drugi')");
        c->exec("INSERT INTO sifranti.arti (sif_ar, naz_ar, sif_da, skl_ar) VALUES "
                "('B1', 'Bela', '1', 1), ('B2', 'Bučka', '2', 1), ('S1', 'Storitev', '1', 0)");
        // Delivery notes of both customers, and the stock as the rebuild counts it from them.
        c->exec("INSERT INTO dobapart (sif_dok, sif_pp) VALUES (1, 'K1'), (2, 'K2'), (3, 'K1')");
        c->exec("INSERT INTO dobaarti (sif_dok, sif_ar, naz_ar, kolicina, cena, rabat, davek, mpcena) VALUES "
                "(1, 'B1', 'Bela', 10000, 1000, 0, 19000000000, 1190), "
                "(1, 'B2', 'Bučka', 5500, 250, 500, 2137500000, 259), "
                "(1, 'S1', 'Storitev', 1000, 5000, 0, 95000000000, 5950), "
                "(2, 'B1', 'Bela', 3000, 1000, 1000, 17100000000, 1071), "
                "(3, 'B2', 'Bučka', 20000, 300, 0, 2850000000, 329)");
        books::stock::rebuild(*c);
        clerk = std::make_unique<books::Station>(*installation, data(), *c, keepGoing);
        clerk->logIn({QStringLiteral("1"), QStringLiteral("Test"), 3}); // 3: deletes whole documents
    }
    std::map<QString, QString> stockFields() {
        std::map<QString, QString> out;
        store::Statement st = c->prepare("SELECT sif_ar, sta_ar, sta_nab, vre_nab FROM sifranti.arti");
        while (st.step())
            out[st.text(0)] = st.text(1) + " " + st.text(2) + " " + st.text(3);
        return out;
    }
    // What came back, a new price now and then; Escape now and then, which leaves the window open:
    // it is left only through "Zapiši".
    void correct(Dobrvnos& d) {
        enter(&d.returned(), QString::number(pick(8)) + (pick(2) ? QStringLiteral(",5") : QString()));
        if (pick(3) == 0)
            enter(d.findChild<QWidget*>("cena"),
                  QString::number(1 + pick(20)) + QStringLiteral(",") + QString::number(pick(100)));
        if (pick(8) == 0) {
            d.reject();
            EXPECT_TRUE(d.isVisible());
        }
        d.zapisiButton().click();
    }
    void addLine(Dobr& w) {
        QTimer::singleShot(0, [&] {
            auto* p = dynamic_cast<Dobrdoda*>(QApplication::activeModalWidget());
            if (!p) return;
            if (p->offered() == 0 || pick(10) == 0) {
                p->reject(); // nothing chosen: nothing added
                return;
            }
            p->list().selectRow(pick(int(p->offered())));
            QTimer::singleShot(0, [&] {
                if (auto* d = dynamic_cast<Dobrvnos*>(QApplication::activeModalWidget())) correct(*d);
            });
            p->izberi();
        });
        w.button(QStringLiteral("Dodaj")).click();
    }
    void reopenLine(Dobr& w) {
        if (w.lineGrid().model()->rowCount() == 0) return;
        w.lineGrid().selectRow(pick(w.lineGrid().model()->rowCount()));
        QTimer::singleShot(0, [&] {
            if (auto* d = dynamic_cast<Dobrvnos*>(QApplication::activeModalWidget())) correct(*d);
        });
        w.reopen();
    }
    void deleteLine(Dobr& w) {
        if (w.lineGrid().model()->rowCount() == 0) return;
        w.lineGrid().selectRow(pick(w.lineGrid().model()->rowCount()));
        w.button(QStringLiteral("Briši")).click();
    }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    KeepGoing keepGoing;
    std::unique_ptr<books::Station> clerk;
    std::mt19937 random{testing::randomSeed()};
};

TEST_F(CreditRandomRun, StockEqualsTheRebuildAfterNotesEditsDeletesAndUndo) {
    Dobr w(*clerk);
    w.resize(1000, 640);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    testing::RandomRun run;
    for (int step = 0, steps = testing::randomSteps(40); step < steps; ++step) {
        const int what = pick(10);
        if (what < 4 || w.header().atEnd()) { // a new note of a few lines
            w.run(Op::New);
            enter(w.findChild<QWidget*>("sif_pp"), pick(2) ? QStringLiteral("K1") : QStringLiteral("K2"));
            for (int n = 1 + pick(3); n > 0; --n)
                addLine(w);
            run.save(w);
        } else if (what < 8) { // an edit of an earlier note
            run.editEarlier(w, pick(int(w.header().count())));
            for (int n = 1 + pick(3); n > 0; --n)
                switch (pick(3)) {
                case 0:
                    addLine(w);
                    break;
                case 1:
                    reopenLine(w);
                    break;
                default:
                    deleteLine(w);
                }
            run.end(w, pick(3) == 0);
        } else { // a whole note deleted: its lines and their stock stay
            run.deleteShown(w);
        }
        ASSERT_FALSE(w.editing()) << "step " << step << ": " << keepGoing.refusals.join("; ").toStdString();
    }
    EXPECT_GT(run.saved, 10);
    EXPECT_GT(run.undone, 0);
    EXPECT_GT(run.deleted, 0);
    EXPECT_TRUE(keepGoing.refusals.isEmpty()) << keepGoing.refusals.join("; ").toStdString();
    EXPECT_GT(one("SELECT count(*) FROM dobrarti").toInt(), 10);

    const auto live = stockFields();
    books::stock::rebuild(*c);
    EXPECT_EQ(live, stockFields());
}

} // namespace
} // namespace zop::windows::sales
