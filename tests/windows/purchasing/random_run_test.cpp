// A random run of purchasing documents through their real windows: goods and consignment receipts
// with lines, lines copied from orders and consignments into receipts, edits that add and delete
// lines and end in Save or Undo, whole documents deleted. Afterwards the live stock fields of every
// stocked article equal what "Obnova skladišča" computes from the lines.
#include "books/console/firm.h"
#include "books/schema/columns.h"
#include "books/settings.h"
#include "books/stock/rebuild.h"
#include "store/cursor.h"
#include "support/windows.h"
#include "ui/copy_window.h"
#include "ui/grid.h"
#include "ui/list_box.h"
#include "ui/lookup.h"
#include "windows/purchasing/kons.h"
#include "windows/purchasing/konsvnos.h"
#include "windows/purchasing/prev.h"
#include "windows/purchasing/prevvnos.h"
#include "windows/random_run.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <map>
#include <random>

namespace zop::windows::purchasing {
namespace {

using testing::enter;
using testing::KeepGoing;
using testing::whenOnTop;
using ui::Op;
namespace col = zop::col;

class RandomRun : public books::test::FirmTest {
protected:
    void SetUp() override {
        FirmTest::SetUp();
        c->exec("INSERT INTO sifranti.part (sif_pp, naz_pp, davcni_zav) VALUES ('D1', 'Dobavitelj', 1), "
                "('D2', 'Kmet', 0)");
        c->exec("INSERT INTO sifranti.arti (sif_ar, naz_ar, sif_da, skl_ar, ncena_ar) VALUES "
                "('B1', 'Bela', '1', 1, 1000), ('B2', 'Bučka', '2', 1, 250)");
        // Every article starts from nothing, as the rebuild counts from the lines alone.
        c->exec("UPDATE sifranti.arti SET sta_ar = 0, sta_nab = 0, vre_nab = 0, povcena_ar = 0, skl_ar = 1 "
                "WHERE sif_ar <> 'A2'");
        books::SettingsRecord poda(installation->poda());
        poda.write(poda.indexOf(QStringLiteral("nacin_pro")), Decimal(2));
        clerk = std::make_unique<books::Station>(*installation, data(), *c, keepGoing);
        clerk->logIn({QStringLiteral("1"), QStringLiteral("Test"), 3}); // 3: deletes whole documents
    }

    // The live fields as stored, per stocked article (only those carry live stock; the rebuild
    // also sums the receipts of the others): quantity, basis, value and, where the basis is not
    // 0, the average (with none the live field keeps the last average, the rebuild 0).
    std::map<QString, QString> stockFields() {
        std::map<QString, QString> out;
        store::Statement st = c->prepare("SELECT sif_ar, sta_ar, sta_nab, vre_nab, "
                                         "CASE WHEN sta_nab <> 0 THEN povcena_ar END FROM sifranti.arti "
                                         "WHERE skl_ar");
        while (st.step())
            out[st.text(0)] = st.text(1) + " " + st.text(2) + " " + st.text(3) + " " + st.text(4);
        return out;
    }

    QString quantity() {
        return QString::number(1 + pick(20)) + (pick(2) ? QStringLiteral(",5") : QString());
    }
    // A line typed whole into the line window that opens next, then written or, now and then, given up.
    template <class LineWindow> void typeLine() {
        const QString codes[] = {"A1", "A2", "B1", "B2"};
        const QString article = codes[pick(4)], q = quantity();
        const QString price =
            QString::number(1 + pick(300)) + QStringLiteral(",") + QString::number(pick(100));
        const QString discount = QString::number(pick(3) * 5);
        const bool give = pick(8) != 0;
        whenOnTop<LineWindow>([=](LineWindow& d) {
            enter(&d.code().box(), article);
            enter(d.template findChild<QWidget*>("kolicina"), q);
            enter(d.template findChild<QWidget*>("cena"), price);
            enter(d.template findChild<QWidget*>("rabat"), discount);
            if (give)
                d.zapisiButton().click();
            else
                d.reject(); // closed without "Zapiši": nothing stays
        });
    }
    template <class LineWindow> void addLine(ui::DocumentWindow& w) {
        typeLine<LineWindow>();
        w.button(QStringLiteral("Dodaj")).click();
    }
    // "Uvozi ...": a source line picked in the copy window, of the supplier or of anyone, and a
    // quantity of its own written in the receipt's line window, or the copy given up.
    void importLine(Prev& w, const char* button) {
        const QString q = quantity();
        const int down = pick(4);
        const bool everyone = pick(2), give = pick(6) != 0;
        whenOnTop<ui::CopyWindow>([=](ui::CopyWindow& w) {
            ui::CopyWindow* copy = &w;
            if (everyone) copy->allOption().click();
            copy->list().setFocus();
            for (int i = 0; i < down; ++i)
                QTest::keyClick(&copy->list(), Qt::Key_Down);
            if (!give) return copy->reject();
            whenOnTop<Prevvnos>([q](Prevvnos& d) {
                if (d.code().box().text().trimmed().isEmpty()) return d.reject(); // an empty list
                QTest::keyClick(&d.code().box(), Qt::Key_Return);
                enter(d.findChild<QWidget*>("kolicina"), q);
                d.zapisiButton().click();
                // The article's list price came in with its code: one of 0 is typed over.
                if (d.isVisible()) {
                    enter(d.findChild<QWidget*>("cena"), QStringLiteral("12,34"));
                    d.zapisiButton().click();
                }
            });
            copy->okButton().click();
        });
        w.button(QString::fromUtf8(button)).click();
    }
    void deleteLine(ui::DocumentWindow& w) {
        if (w.lineGrid().model()->rowCount() == 0) return;
        w.lineGrid().setCurrentIndex(w.lineGrid().model()->index(pick(w.lineGrid().model()->rowCount()), 0));
        w.button(QStringLiteral("Briši")).click();
    }
    void header(ui::DocumentWindow& w) {
        enter(w.findChild<QWidget*>("sif_pp"), pick(2) ? QStringLiteral("D1") : QStringLiteral("D2"));
        for (const char* list : {"sif_sm", "sif_up"}) {
            auto* l = w.findChild<ui::ListBox*>(QString::fromLatin1(list));
            l->setFocus();
            QTest::keyClick(l, Qt::Key_Down);
            QTest::keyClick(l, Qt::Key_Return);
        }
    }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    testing::Watchdog watchdog;
    KeepGoing keepGoing;
    std::unique_ptr<books::Station> clerk;
    std::mt19937 random{testing::randomSeed()};
};

TEST_F(RandomRun, LiveStockEqualsTheRebuildAfterReceiptsEditsDeletesAndUndo) {
    // Orders to copy from: they move no stock, so they are written as rows.
    c->exec("INSERT INTO naropart (sif_dok, sif_pp) VALUES (1, 'D1'), (2, 'D2')");
    c->exec("INSERT INTO naroarti (sif_dok, sif_ar, naz_ar, kolicina, cena, odprema) VALUES "
            "(1, 'A1', 'Čaj zeleni', 10000, 10000, 0), (1, 'B1', 'Bela', 4000, 1000, 1000), "
            "(2, 'B2', 'Bučka', 7500, 250, 0), (2, 'A1', 'Čaj zeleni', 3000, 9900, 0)");
    // Consignment receipts through their own window, so that their stock is live stock too.
    Kons k(*clerk);
    k.resize(1100, 640);
    k.show();
    for (int n = 0; n < 4; ++n) {
        k.run(Op::New);
        header(k);
        for (int l = 2 + pick(3); l > 0; --l)
            addLine<Konsvnos>(k);
        k.run(Op::Save);
        ASSERT_FALSE(k.editing()) << keepGoing.refusals.join("; ").toStdString();
    }
    k.close();

    Prev w(*clerk);
    w.resize(1100, 640);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    testing::RandomRun run;
    for (int step = 0, steps = testing::randomSteps(40); step < steps; ++step) {
        const int what = pick(10);
        auto change = [&] {
            switch (pick(5)) {
            case 0:
                importLine(w, "Uvozi naročilo");
                break;
            case 1:
                importLine(w, "Uvozi konsignacijo");
                break;
            case 2:
                deleteLine(w);
                break;
            default:
                addLine<Prevvnos>(w);
            }
        };
        if (what < 5 || w.header().atEnd()) { // a new receipt of a few lines
            w.run(Op::New);
            header(w);
            for (int n = 1 + pick(4); n > 0; --n)
                change();
            run.save(w);
        } else if (what < 9) { // an edit of an earlier receipt
            run.editEarlier(w, pick(int(w.header().count())));
            for (int n = 1 + pick(3); n > 0; --n)
                change();
            run.end(w, pick(3) == 0);
        } else { // a whole receipt deleted: its lines and their stock stay
            run.deleteShown(w);
        }
        ASSERT_FALSE(w.editing()) << "step " << step << ": " << keepGoing.refusals.join("; ").toStdString();
    }
    EXPECT_GT(run.saved, 10);
    EXPECT_GT(run.undone, 0);
    EXPECT_GT(run.deleted, 0);
    EXPECT_TRUE(watchdog.stuck.isEmpty()) << watchdog.stuck.join("; ").toStdString();
    EXPECT_TRUE(keepGoing.refusals.isEmpty()) << keepGoing.refusals.join("; ").toStdString();
    EXPECT_GT(one("SELECT count(*) FROM prevarti").toInt(), 20);
    EXPECT_NE(one("SELECT sum(odprema) FROM naroarti"), "1000") << "no order line was copied";
    EXPECT_GT(one("SELECT count(*) FROM konsarti").toInt(), 4); // a line now and then given up

    const auto live = stockFields();
    books::stock::rebuild(*c);
    EXPECT_EQ(live, stockFields());
}

} // namespace
} // namespace zop::windows::purchasing
