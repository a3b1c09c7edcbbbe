// Proformas and their copies into delivery notes, driven by keys over a fresh installation: the
// customer K1 with a discount of 10 %, and T1, stocked, sold at 119.00 with VAT but stored at a net
// price of 99.00, with tiers B 107.10 from 10 and C 95.20 from 50.
#include "books/console/firm.h"
#include "books/schema/columns.h"
#include "books/stock/rebuild.h"
#include "report/output.h"
#include "store/cursor.h"
#include "support/numbers.h"
#include "support/shots.h"
#include "support/windows.h"
#include "ui/boxes.h"
#include "ui/chart_view.h"
#include "ui/chart_window.h"
#include "ui/copy_window.h"
#include "ui/grid.h"
#include "ui/lookup.h"
#include "windows/sales/doba.h"
#include "windows/sales/dobavnos.h"
#include "windows/sales/pred.h"
#include "windows/sales/predpre.h"
#include "windows/sales/predvnos.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <random>

namespace zop::windows::sales {
namespace {

using testing::choose;
using testing::dec;
using testing::enter;
using testing::field;
using testing::inModal;
using testing::opened;
using testing::shoot;
using ui::Op;
namespace col = zop::col;

class Proformas : public books::test::FirmTest {
protected:
    void SetUp() override {
        FirmTest::SetUp();
        c->exec("INSERT INTO sifranti.part (sif_pp, naz_pp, nas_pp, posta_pp, kraj_pp, rabat) VALUES "
                "('K1', 'Kupec d.o.o.', 'Cesta 1', 1000, 'Ljubljana', 1000), ('K2', 'Drugi kupec', '', 0, "
                "'', 0)");
        c->exec(
            "INSERT INTO sifranti.arti (sif_ar, naz_ar, sif_da, skl_ar, sta_ar, pcena_ar, mpcena_ar, meja1, "
            "pcena1_ar, meja2, pcena2_ar, ncena_ar, rabat, povcena_ar) VALUES "
            "('T1', 'Vijak M8', '1', 1, 100000, 9900, 11900, 10000, 10710, 50000, 9520, 5000, 1000, 4500)");
    }
    Decimal stored(const std::string& sql, int decimals) {
        store::Statement st = c->prepare(sql);
        if (!st.step()) return Decimal(-1);
        Decimal v(st.integer(0));
        for (int i = 0; i < decimals; ++i)
            v = v / Decimal(10);
        return v;
    }
    Decimal stock() { return stored("SELECT sta_ar FROM sifranti.arti WHERE sif_ar = 'T1'", 3); }
    // A stored proforma line of T1 as the proforma window writes it: cena 90, rabat 10, VAT 15.39.
    std::int64_t proformaLine(int number, const char* quantity) {
        store::Statement st = c->prepare(
            "INSERT INTO predarti (sif_dok, sif_ar, naz_ar, kolicina, cena, mpcena, znesek, davek, "
            "sif_da, stopnja_da, rabat) VALUES (?1, 'T1', 'Vijak M8', ?2, 9000, 9639, ?3, "
            "153900000000, '1', 1900, 1000)");
        const Decimal q = dec(quantity);
        st.bind(1, std::int64_t(number)).bind(2, (q * Decimal(1000)).toInt64());
        st.bind(3, (q * dec("96.39") * Decimal(100)).toInt64()).run();
        return c->lastRowid();
    }
    void proforma(int number, const char* partner) {
        store::Statement st =
            c->prepare("INSERT INTO predpart (sif_dok, sif_pp, sif_up) VALUES (?1, ?2, '1')");
        st.bind(1, std::int64_t(number)).bind(2, partner).run();
    }
    Decimal left(std::int64_t line) {
        return stored("SELECT kolicina FROM predarti WHERE rowid = " + std::to_string(line), 3);
    }
    static void newNote(Doba& w) {
        w.run(Op::New);
        enter(field(&w, "sif_pp"), QStringLiteral("K1"));
        choose(field(&w, "sif_sm"));
        choose(field(&w, "sif_up"));
    }
    // "Uvozi predračun" on the list row `down` below the first: whole, or through the line window
    // with `quantity` typed over the proposal (none: the proposal kept).
    static bool copy(Doba& w, int down, const char* quantity, bool whole = false,
                     const std::function<void(ui::CopyWindow&)>& look = {}) {
        return inModal<ui::CopyWindow>(
            [&] { w.button(QStringLiteral("Uvozi predračun")).click(); },
            [&](ui::CopyWindow& cw) {
                if (look) look(cw);
                if (!cw.isVisible()) return;
                for (int i = 0; i < down; ++i)
                    QTest::keyClick(&cw.list(), Qt::Key_Down);
                if (whole) cw.findChild<QCheckBox*>(QStringLiteral("tick"))->setChecked(true);
                inModal<Dobavnos>([&] { QTest::keyClick(&cw.okButton(), Qt::Key_Return); },
                                  [&](Dobavnos& d) {
                                      EXPECT_FALSE(whole) << "the whole copy opens no line window";
                                      QTest::keyClick(&d.code().box(), Qt::Key_Return);
                                      if (quantity)
                                          enter(&d.quantity(), QString::fromLatin1(quantity));
                                      else
                                          QTest::keyClick(&d.quantity(), Qt::Key_Return);
                                      d.zapisiButton().click();
                                  });
            });
    }
};

// New takes the number at once; the line is priced from the article, then by the quantity's tier
// or the stored net price; Save checks customer then seller and stores the totals; no stock moves.
TEST_F(Proformas, AProformaIsNumberedPricedCheckedAndSavedWithoutStock) {
    auto w = opened<Pred>(*station);
    w->run(Op::New);
    EXPECT_EQ(w->windowTitle(), "Predračun št. 1");
    EXPECT_EQ(one("SELECT sif_dok FROM stev WHERE sif_tip = 'PRED'"), "1");
    EXPECT_FALSE(w->enabled(Op::Undo));
    EXPECT_EQ(w->header()[col::datum_dok], station->today());
    EXPECT_EQ(QApplication::focusWidget(), field(w.get(), "sif_pp"));

    prompts.expect("Šifra Partnerja je obvezen podatek", Answer::Ok, "Napaka");
    w->run(Op::Save);
    enter(field(w.get(), "sif_pp"), QStringLiteral("K1"));
    EXPECT_EQ(QApplication::focusWidget(), field(w.get(), "datum_dok")) << "past the customer's address";
    prompts.expect("Šifra prodajalca je obvezen podatek", Answer::Ok, "Napaka");
    w->run(Op::Save);
    EXPECT_TRUE(w->editing());
    EXPECT_EQ(QApplication::focusWidget(), field(w.get(), "sif_up"));
    choose(field(w.get(), "sif_up"));

    struct Case {
        const char *quantity, *cena, *znesek;
    } cases[] = {{"3", "99.00", "318.09"}, {"10", "90.00", "963.90"}, {"0", "99.00", "0.00"}};
    for (const Case& k : cases)
        EXPECT_TRUE(inModal<Predvnos>([&] { w->button(QStringLiteral("Dodaj")).click(); },
                                      [&](Predvnos& d) {
                                          prompts.expect("Šifra artikla je obvezna", Answer::Ok, "Napaka");
                                          d.zapisiButton().click();
                                          enter(&d.code().box(), QStringLiteral("T1"));
                                          EXPECT_EQ(d.line()[col::cena], dec("100")); // 119 less VAT
                                          EXPECT_EQ(d.line()[col::rabat], dec("10"));
                                          // 50.00 less 10 %, and with 19 %.
                                          EXPECT_EQ(static_cast<QLineEdit*>(field(&d, "nabavna"))->text(),
                                                    "45,00");
                                          enter(&d.quantity(), QString::fromLatin1(k.quantity));
                                          EXPECT_EQ(d.line()[col::cena], dec(k.cena)) << k.quantity;
                                          shoot(d, "predvnos");
                                          d.zapisiButton().click();
                                          EXPECT_FALSE(d.isVisible());
                                      }));
    ASSERT_EQ(w->lines().count(), 3);
    shoot(*w, "pred");
    w->run(Op::Save);
    EXPECT_FALSE(w->editing());
    EXPECT_EQ(one("SELECT group_concat(znesek, ' ') FROM predarti"), "31809 96390 0");
    // The tax code goes with the line: a delivery note copied from it and the VAT book read it.
    EXPECT_EQ(one("SELECT group_concat(sif_da, ' ') FROM predarti"), "1 1 1");
    // Z = 318.09 + 963.90; V = 3 × 16.929 + 10 × 15.39.
    EXPECT_EQ(one("SELECT znesek || ' ' || davek FROM predpart"), "128199 20469");
    EXPECT_EQ(stock(), dec("100"));

    // The customer's print: its number, and the VAT of its one rate with the total.
    const QString text = w->reportOf(QStringLiteral("PRED"), report::Medium::Text).text();
    EXPECT_TRUE(text.contains(QStringLiteral("PREDRAČUN ŠT. 1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("po stopnji 19 %\\s+1.077,30\\s+204,69"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("SKUPAJ Z DDV\\s+1.281,99"))))
        << text.toStdString();
    if (const QString shots = qEnvironmentVariable("ZOP_SHOTS"); !shots.isEmpty())
        report::writePdf(w->reportOf(QStringLiteral("PRED"), report::Medium::Paper),
                         QDir(shots).filePath(QStringLiteral("PRED.pdf")));
}

// One line copied through the delivery-note line window changes exactly that line, also beside a
// look-alike; the rest stays on it, held until the note's Save; a line taken in full leaves the list.
TEST_F(Proformas, ACopiedLineLowersExactlyItsSourceOnSave) {
    proforma(1, "K1");
    const std::int64_t first = proformaLine(1, "5");
    const std::int64_t twin = proformaLine(1, "5");
    proforma(2, "K2");
    proformaLine(2, "7");
    auto w = opened<Doba>(*station);
    newNote(*w);
    EXPECT_TRUE(copy(*w, 1, "2", false, [](ui::CopyWindow& cw) {
        EXPECT_EQ(cw.list().model()->rowCount(), 2); // K2's proforma is not offered
        shoot(cw, "predprenos");
    }));
    ASSERT_EQ(w->lines().count(), 1);
    EXPECT_EQ(w->lines()[col::kolicina], dec("2"));
    EXPECT_EQ(left(twin), dec("5")) << "held until Save";
    w->run(Op::Save);
    EXPECT_FALSE(w->editing());
    EXPECT_EQ(left(first), dec("5"));
    EXPECT_EQ(left(twin), dec("3"));
    EXPECT_EQ(stored("SELECT znesek FROM predarti WHERE rowid = " + std::to_string(twin), 2), dec("289.17"));
    EXPECT_EQ(stock(), dec("98"));

    // The whole of the rest, then the list holds nothing of K1's.
    w->run(Op::Uredi);
    EXPECT_TRUE(copy(*w, 0, nullptr, true));
    EXPECT_EQ(w->lines().count(), 3);
    EXPECT_TRUE(copy(*w, 0, nullptr, false, [](ui::CopyWindow& cw) {
        EXPECT_EQ(cw.list().model()->rowCount(), 0);
        cw.reject();
    }));
    w->run(Op::Undo);
    EXPECT_EQ(left(first), dec("5"));
    EXPECT_EQ(left(twin), dec("3"));
    EXPECT_EQ(stock(), dec("98"));
}

// Two stations copying from one line: both copies count, and Undo gives back what one took.
TEST_F(Proformas, TwoStationsCopyingOneLineBothCount) {
    proforma(1, "K1");
    const std::int64_t line = proformaLine(1, "10");
    auto a = opened<Doba>(*station);
    auto b = opened<Doba>(*station);
    newNote(*a);
    newNote(*b);
    EXPECT_TRUE(copy(*a, 0, "3"));
    EXPECT_TRUE(copy(*b, 0, "4"));
    a->run(Op::Save);
    b->run(Op::Save);
    EXPECT_FALSE(b->editing());
    EXPECT_EQ(left(line), dec("3"));
    EXPECT_EQ(stored("SELECT znesek FROM predarti", 2), dec("289.17"));
    EXPECT_EQ(stock(), dec("93"));
}

// The whole proforma: every listed line at the proforma's own price, stock lowered without a check,
// the proforma lines at 0; Undo takes it all back, Save keeps it.
TEST_F(Proformas, AWholeProformaIsCopiedAsItStands) {
    proforma(1, "K1");
    proformaLine(1, "60");
    proformaLine(1, "70");
    auto w = opened<Doba>(*station);
    newNote(*w);
    w->run(Op::Save); // an empty note, so that Undo is offered
    w->run(Op::Uredi);
    EXPECT_TRUE(copy(*w, 0, nullptr, true));
    ASSERT_EQ(w->lines().count(), 2);
    EXPECT_EQ(w->lines()[col::cena], dec("90")); // not repriced by tier C
    EXPECT_EQ(w->lines()[col::nab_cena], dec("45"));
    EXPECT_EQ(w->lines()[col::ncena], dec("119"));
    w->run(Op::Undo);
    EXPECT_EQ(stored("SELECT sum(kolicina) FROM predarti", 3), dec("130"));
    EXPECT_EQ(stock(), dec("100"));

    w->run(Op::Uredi);
    EXPECT_TRUE(copy(*w, 0, nullptr, true));
    w->run(Op::Save);
    EXPECT_EQ(one("SELECT group_concat(kolicina || '/' || znesek, ' ') FROM predarti"), "0/0 0/0");
    EXPECT_EQ(one("SELECT group_concat(znesek, ' ') FROM dobaarti"), "578340 674730");
    EXPECT_EQ(stock(), dec("-30"));
}

// The review walks every partner by name, each with its own proformas only, and prints the lines of
// the partner shown; a code the list lacks shows nothing.
TEST_F(Proformas, TheReviewShowsAndPrintsThePartnersProformas) {
    proforma(1, "K1");
    proformaLine(1, "5");
    proformaLine(1, "2");
    proforma(2, "K1");
    proforma(3, "K2");
    proformaLine(3, "9");
    auto w = opened<Predpre>(*station);
    struct Seen {
        const char* partner;
        int documents, lines;
        const char* printed;
    } seen[] = {{"K2", 1, 1, "9,000"}, {"K1", 2, 2, "5,000"}};
    for (const Seen& k : seen) {
        ASSERT_EQ(w->partner()[col::sif_pp], QString::fromLatin1(k.partner));
        EXPECT_EQ(w->documentGrid().model()->rowCount(), k.documents) << k.partner;
        EXPECT_EQ(w->lineGrid().model()->rowCount(), k.lines) << k.partner;
        const QString text = w->reportOf(QStringLiteral("PREDIZAR"), report::Medium::Text).text();
        EXPECT_TRUE(text.contains(QString::fromLatin1(k.printed))) << k.partner;
        EXPECT_EQ(text.count(QStringLiteral("Vijak")), 1) << "one group of T1, " << text.toStdString();
        shoot(*w, "predpre");
        static_cast<ui::ZopForm&>(*w).run(Op::Next);
    }
    w->partnerCode().box().setFocus();
    for (int i = 0; i < 3; ++i) { // neither grid is a Tab stop
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), &w->partnerCode().box()) << i;
    }
    enter(&w->partnerCode().box(), QStringLiteral("NIKOGAR"));
    EXPECT_EQ(w->documentGrid().model()->rowCount(), 0);
    EXPECT_EQ(w->lineGrid().model()->rowCount(), 0);
}

// "Izpis Predračunov" has no cost-centre bound; its chart sums the amounts by month number, the
// same month of two years together, and a month without proformas has no column.
TEST_F(Proformas, TheReportChartsAmountsByMonth) {
    for (auto [number, date] : {std::pair{1, "2026-01-05"}, {2, "2025-01-20"}, {3, "2026-03-01"}}) {
        proforma(number, "K1");
        c->exec("UPDATE predpart SET datum_dok = '" + std::string(date) +
                "' WHERE sif_dok = " + std::to_string(number));
        proformaLine(number, "10"); // 963.90 each
    }
    Prediz w(*station);
    EXPECT_FALSE(w.findChild<QWidget*>(QStringLiteral("sif_sm1"))->isEnabled());
    EXPECT_TRUE(w.findChild<QWidget*>(QStringLiteral("sif_up1"))->isEnabled());
    w.show();
    shoot(w, "prediz");
    w.button(QStringLiteral("Graf po mesecih"))->click();
    QList<ui::ChartWindow*> charts;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* chart = qobject_cast<ui::ChartWindow*>(top)) charts << chart;
    ASSERT_EQ(charts.size(), 1);
    const ui::ChartData& d = charts.front()->chart()->data();
    ASSERT_EQ(d.columns.size(), 2u);
    EXPECT_EQ(d.columns[0].label, "1");
    EXPECT_DOUBLE_EQ(d.columns[0].value, 1927.8);
    EXPECT_EQ(d.columns[1].label, "3");
    EXPECT_DOUBLE_EQ(d.columns[1].value, 963.9);
    delete charts.front();
}

// A random run of two stations copying from the same proformas: new notes and re-edits, single and
// whole copies, each edit ending in Save or Undo. Afterwards every proforma line has given exactly
// what the saved notes hold, its amount follows its quantity, and the live stock equals the rebuild.
TEST_F(Proformas, ARandomRunOfCopiesLosesNothing) {
    std::mt19937 random{testing::randomSeed()};
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    // 1000 of each on the opening balance, so that no copied line runs out of stock.
    c->exec("UPDATE sifranti.arti SET skl_ar = 1");
    c->exec("INSERT INTO zacearti (sif_ar, naz_ar, kolicina, cena) VALUES ('T1', 'Vijak M8', 1000000, 4500), "
            "('A1', 'A1', 1000000, 4500)");
    books::stock::rebuild(*c);
    for (int n = 1; n <= 4; ++n) {
        proforma(n, n == 4 ? "K2" : "K1");
        for (int k = 0; k < 3; ++k)
            proformaLine(n, k == 2 ? "4" : "30");
    }
    c->exec("UPDATE predarti SET sif_ar = 'A1' WHERE rowid % 3 = 0");
    const Decimal offered = stored("SELECT sum(kolicina) FROM predarti", 3);
    std::unique_ptr<Doba> windows[] = {opened<Doba>(*station), opened<Doba>(*station)};
    int saved = 0, undone = 0, wholes = 0;
    for (int step = 0, steps = testing::randomSteps(24); step < steps; ++step) {
        Doba& w = *windows[pick(2)];
        QApplication::setActiveWindow(&w);
        if (w.header().atEnd() || pick(3) == 0) {
            newNote(w);
        } else {
            w.run(Op::Uredi);
        }
        for (int n = 1 + pick(3); n > 0; --n) {
            const bool whole = pick(4) == 0;
            wholes += whole;
            const QByteArray quantity = QByteArray::number(1 + pick(6));
            copy(w, pick(3), whole ? nullptr : quantity.constData(), whole, [](ui::CopyWindow& cw) {
                if (cw.list().model()->rowCount() == 0) cw.reject();
            });
        }
        if (w.enabled(Op::Undo) && pick(3) == 0) {
            w.run(Op::Undo);
            ++undone;
        } else {
            w.run(Op::Save);
            ++saved;
        }
        ASSERT_FALSE(w.editing()) << "step " << step;
    }
    EXPECT_GT(undone, 0);
    EXPECT_GT(wholes, 0);
    EXPECT_GT(saved, undone);
    const Decimal delivered = stored("SELECT sum(kolicina) FROM dobaarti", 3);
    EXPECT_GT(delivered, Decimal(0));
    EXPECT_EQ(offered - stored("SELECT sum(kolicina) FROM predarti", 3), delivered);
    EXPECT_EQ(one("SELECT count(*) FROM predarti WHERE znesek * 1000 <> kolicina * mpcena"), "0");
    const char* live = "SELECT group_concat(sif_ar || ' ' || sta_ar, ', ') FROM sifranti.arti";
    const QString before = one(live);
    books::stock::rebuild(*c);
    EXPECT_EQ(one(live), before);
}

} // namespace
} // namespace zop::windows::sales
