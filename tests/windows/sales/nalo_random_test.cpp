// A random run of work orders through their real window, over stock received beforehand: new
// orders from a bill of materials or line by line, edits that add and delete materials and end in
// Save or Undo. Afterwards no stock is below nothing, and the live stock fields of every article
// equal what "Obnova skladišča" computes from the lines.
#include "books/console/firm.h"
#include "books/schema/columns.h"
#include "books/stock/rebuild.h"
#include "store/cursor.h"
#include "support/windows.h"
#include "ui/grid.h"
#include "ui/list_box.h"
#include "ui/lookup.h"
#include "windows/random_run.h"
#include "windows/sales/nalo.h"
#include "windows/sales/nalovnos.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <map>
#include <random>

namespace zop::windows::sales {
namespace {

using testing::enter;
using testing::KeepGoing;
using ui::Op;
namespace col = zop::col;

class WorkOrderRun : public books::test::FirmTest {
protected:
    void SetUp() override {
        FirmTest::SetUp();
        c->exec("INSERT INTO sifranti.arti (sif_ar, naz_ar, sif_da, skl_ar, sestavljen) VALUES "
                "('P1', 'Omara', '1', 1, 1), ('P2', 'Polica', '1', 1, 0), ('M1', 'Plošča', '1', 1, 0), "
                "('M2', 'Vijak', '1', 1, 0)");
        c->exec("UPDATE sifranti.arti SET skl_ar = 1");
        c->exec("INSERT INTO sifranti.sest (sif_ss, sif_ar, naz_ar, kolicina) VALUES "
                "('P1', 'M1', 'Plošča', 2000), ('P1', 'M2', 'Vijak', 8000)");
        // Goods received before the run, and the live fields as the rebuild makes them.
        c->exec("INSERT INTO prevpart (sif_dok, sif_pp, datum_dok) VALUES (1, 'D1', '2026-01-02')");
        c->exec("INSERT INTO prevarti (sif_dok, sif_ar, naz_ar, kolicina, cena, rabat) VALUES "
                "(1, 'M1', 'Plošča', 30000, 1275, 0), (1, 'M2', 'Vijak', 200000, 3, 0), "
                "(1, 'A1', 'Čaj zeleni', 15500, 833, 1000)");
        books::stock::rebuild(*c);
        clerk = std::make_unique<books::Station>(*installation, data(), *c, keepGoing);
        clerk->logIn({QStringLiteral("1"), QStringLiteral("Test"), 5});
    }
    std::map<QString, QString> stockFields() {
        std::map<QString, QString> out;
        store::Statement st = c->prepare("SELECT sif_ar, sta_ar, sta_nab, vre_nab, "
                                         "CASE WHEN sta_nab <> 0 THEN povcena_ar END FROM sifranti.arti "
                                         "WHERE skl_ar");
        while (st.step())
            out[st.text(0)] = st.text(1) + " " + st.text(2) + " " + st.text(3) + " " + st.text(4);
        return out;
    }
    void addMaterial(Nalo& w) {
        const QString codes[] = {"M1", "M2", "A1", "P2"};
        const QString article = codes[pick(4)];
        const QString quantity =
            QString::number(1 + pick(12)) + (pick(2) ? QStringLiteral(",25") : QString());
        const bool giveUp = pick(8) == 0;
        QTimer::singleShot(0, [&] {
            auto* d = dynamic_cast<Nalovnos*>(QApplication::activeModalWidget());
            if (!d) return;
            enter(&d->code().box(), article);
            enter(&d->quantity(), quantity);
            if (giveUp)
                d->reject(); // closed without "Zapiši": nothing stays
            else
                d->zapisiButton().click();
        });
        w.button(QStringLiteral("Dodaj")).click();
        QApplication::processEvents(); // a bill taken opens no window
    }
    void deleteMaterial(Nalo& w) {
        if (w.lineGrid().model()->rowCount() == 0) return;
        w.lineGrid().setCurrentIndex(w.lineGrid().model()->index(pick(w.lineGrid().model()->rowCount()), 0));
        w.button(QStringLiteral("Briši")).click();
    }
    void header(Nalo& w) {
        enter(w.findChild<QWidget*>("sif_ar"), pick(2) ? QStringLiteral("P1") : QStringLiteral("P2"));
        auto* l = w.findChild<ui::ListBox*>(QStringLiteral("sif_up"));
        l->setFocus();
        QTest::keyClick(l, Qt::Key_Down);
        QTest::keyClick(l, Qt::Key_Return);
        enter(w.findChild<QWidget*>("kolicina"), QString::number(1 + pick(5)));
    }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    // The bill is taken, cuts to the stock counted apart.
    KeepGoing keepGoing{{QStringLiteral("Na zalogi samo")}, {QStringLiteral("sestavnico")}};
    std::unique_ptr<books::Station> clerk;
    std::mt19937 random{testing::randomSeed()};
};

TEST_F(WorkOrderRun, LiveStockEqualsTheRebuildAfterOrdersEditsAndUndo) {
    Nalo w(*clerk);
    w.resize(1100, 640);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    testing::RandomRun run;
    for (int step = 0, steps = testing::randomSteps(40); step < steps; ++step) {
        if (pick(2) == 0 || w.header().atEnd()) { // a new order
            w.run(Op::New);
            header(w);
            for (int n = 1 + pick(3); n > 0; --n)
                addMaterial(w);
            run.save(w);
        } else { // an edit of an earlier order
            run.editEarlier(w, pick(int(w.header().count())));
            for (int n = 1 + pick(3); n > 0; --n)
                pick(2) ? addMaterial(w) : deleteMaterial(w);
            run.end(w, pick(3) == 0);
        }
        ASSERT_FALSE(w.editing()) << "step " << step << ": " << keepGoing.refusals.join("; ").toStdString();
    }
    EXPECT_GT(run.saved, 15);
    EXPECT_GT(run.undone, 0);
    EXPECT_GT(keepGoing.takenCount, 0);
    EXPECT_TRUE(keepGoing.refusals.isEmpty()) << keepGoing.refusals.join("; ").toStdString();
    EXPECT_GT(one("SELECT count(*) FROM prevproi").toInt(), 30);
    EXPECT_EQ(one("SELECT count(*) FROM sifranti.arti WHERE sta_ar < 0"), "0");

    const auto live = stockFields();
    books::stock::rebuild(*c);
    EXPECT_EQ(live, stockFields());
}

} // namespace
} // namespace zop::windows::sales
