// The consignment receipt and its line window, driven by keys over a fresh installation: a supplier
// registered for VAT and one that is not, a stocked article with stock and one that is not stocked.
#include "books/console/firm.h"
#include "books/schema/columns.h"
#include "books/stock/rebuild.h"
#include "report/report.h"
#include "store/cursor.h"
#include "store/row.h"
#include "support/numbers.h"
#include "support/shots.h"
#include "support/windows.h"
#include "ui/grid.h"
#include "ui/lookup.h"
#include "ui/option_group.h"
#include "ui/preview_print.h"
#include "ui/print_choice.h"
#include "windows/purchasing/kons.h"
#include "windows/purchasing/konsvnos.h"
#include "windows/window_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <random>

namespace zop::windows::purchasing {
namespace {

using testing::byCaption;
using testing::dec;
using testing::enter;
using testing::shown;
using ui::Op;
namespace col = zop::col;

class Consignments : public testing::WindowFixture<Kons> {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        c->exec("INSERT INTO sifranti.part (sif_pp, naz_pp, nas_pp, posta_pp, kraj_pp, davcni_zav) "
                "VALUES ('D1', 'Dobavitelj d.o.o.', 'Cesta 1', 1000, 'Ljubljana', 1), "
                "('D2', 'Kmet Janez', 'Vas 2', 4000, 'Kranj', 0)");
        // A1: stocked, 10.5 on hand, list price 119.00; A2: not stocked, at the lower rate.
        c->exec("UPDATE sifranti.arti SET sif_da = '1', skl_ar = 1, em_ar = 'KOS', ncena_ar = 11900, "
                "mpcena_ar = 23800 WHERE sif_ar = 'A1'");
        c->exec("UPDATE sifranti.arti SET sif_da = '2', skl_ar = 0, em_ar = 'KOS', ncena_ar = 10000, "
                "popust_ar = 1000 WHERE sif_ar = 'A2'");
        // A3: not stocked, at 19 %, its retail price free on the line.
        c->exec("INSERT INTO sifranti.arti (sif_ar, naz_ar, sif_da, skl_ar, ncena_ar, mpcena_ar) "
                "VALUES ('A3', 'Kozarec', '1', 0, 5000, 11900)");
        setting("nacin_pro", 2);
    }
    bool addLine(std::function<void(Konsvnos&)> act) {
        return lineAdded<Konsvnos>(w->button(QStringLiteral("Dodaj")), act);
    }
    QString stored(const char* article) {
        const std::string sql =
            "SELECT sta_ar || ' ' || sta_nab || ' ' || vre_nab FROM sifranti.arti WHERE sif_ar = ?1";
        store::Statement st = c->prepare(sql);
        st.bind(1, article);
        return st.step() ? st.text(0) : QString();
    }
};

// One receipt's road: New, the header in order, a line of 2 at 119.00 with the discount passed,
// the totals, Save storing them in the header, the stock; a line deleted gives its stock back.
TEST_F(Consignments, ALineBringsStockAndSaveStoresTheTotalAndItsVat) {
    open();
    EXPECT_EQ(w->windowTitle(), "Konsignacijska Prevzemnica št. 0");
    w->run(Op::New);
    EXPECT_EQ(w->windowTitle(), "Konsignacijska Prevzemnica št. 1");
    EXPECT_FALSE(w->enabled(Op::Undo));
    EXPECT_EQ(one("SELECT sif_dok FROM stev WHERE sif_tip = 'KONS'"), "1");
    prompts.expect("Šifra Partnerja je obvezen podatek", Answer::Ok, "Napaka");
    w->run(Op::Save);
    enter(field("sif_pp"), "D2");
    prompts.expect("Šifra Stroškovnega mesta je obvezen podatek", Answer::Ok, "Napaka");
    w->run(Op::Save);
    choose("sif_sm");
    prompts.expect("Šifra prodajalca je obvezen podatek", Answer::Ok, "Napaka");
    w->run(Op::Save);
    EXPECT_EQ(QApplication::focusWidget(), field("sif_up"));
    choose("sif_up");

    EXPECT_TRUE(addLine([](Konsvnos& d) {
        typeLine(d, "A1", "2", "119", "0");
        EXPECT_EQ(d.line()[col::davek_n], dec("19.00")) << "every supplier";
        testing::shoot(d, "konsvnos");
        d.zapisiButton().click();
    }));
    EXPECT_EQ(w->lines()[col::znesek], dec("276.00"));
    EXPECT_EQ(shown(*w, "DDV"), dec("38.00"));
    EXPECT_EQ(shown(*w, "Skupaj brez DDV"), dec("238.00"));
    EXPECT_EQ(shown(*w, "Skupaj z DDV"), dec("276.00"));
    testing::shoot(*w, "kons");
    w->run(Op::Save);
    EXPECT_FALSE(w->editing());
    EXPECT_EQ(one("SELECT znesek || ' ' || davek FROM konspart WHERE sif_dok = 1"), "27600 3800");
    EXPECT_EQ(stored("A1"), "12500 2000 23800");

    w->run(Op::Uredi);
    w->lineGrid().setCurrentIndex(w->lineGrid().model()->index(0, 0));
    prompts.expect("Res želiš zbrisati ?", Answer::Yes, "Brisanje");
    w->button(QStringLiteral("Briši")).click();
    EXPECT_EQ(shown(*w, "Skupaj z DDV"), dec("0.00"));
    w->run(Op::Save);
    EXPECT_EQ(stored("A1"), "10500 0 0");
    EXPECT_EQ(one("SELECT znesek || ' ' || davek FROM konspart WHERE sif_dok = 1"), "0 0");

    // Written off: viewed and printed, never edited.
    c->exec("UPDATE konspart SET odpisan = 1");
    w->run(Op::First);
    prompts.expect("KONSzemnica je že odpisana. Ne moreš je spremeniti", Answer::Ok, "Napaka");
    w->run(Op::Uredi);
    EXPECT_FALSE(w->editing());
    EXPECT_TRUE(w->enabled(Op::Pregled));

    // Opened on a stored receipt, Save is on until the first Save or Undo and stores the totals anew.
    c->exec("UPDATE konspart SET znesek = 100, davek = 100");
    open();
    EXPECT_FALSE(w->editing());
    ASSERT_TRUE(w->enabled(Op::Save));
    w->run(Op::Save);
    EXPECT_EQ(one("SELECT znesek || ' ' || davek FROM konspart"), "0 0");
    EXPECT_FALSE(w->enabled(Op::Save));
    EXPECT_TRUE(prompts.done());
}

// The line window's figures as each field is left, one case per row.
TEST_F(Consignments, TheLineWindowWorksTheInputVatOutOfTheNetPrice) {
    struct Case {
        const char* name;
        const char* supplier;
        int priceQuestions; // prices typed that differ from the article's
        std::function<void(Konsvnos&)> act;
        std::map<const char*, const char*> line;         // column: value after "Zapiši"
        std::map<const char*, const char*> shownAfter{}; // caption: value before "Zapiši"
    };
    auto in = [](Konsvnos& d, const char* name) { return d.findChild<QWidget*>(name); };
    const Case cases[] = {
        {"119.00 at 19 %: the VAT it contains",
         "D2",
         0,
         [](Konsvnos& d) { typeLine(d, "A1", "1", "119", "0"); },
         {{"davek_n", "19.00"}, {"znesek", "138.00"}}},
        {"100.00 at 8 %",
         "D1",
         0,
         [](Konsvnos& d) { typeLine(d, "A2", "1", "100", "0"); },
         {{"davek_n", "7.41"}, {"znesek", "107.41"}}},
        {"100.00 less 10 % at 19 %: of N = 90",
         "D1",
         1,
         [](Konsvnos& d) { typeLine(d, "A1", "1", "100", "10"); },
         {{"davek_n", "14.37"}}},
        {"the discount not passed: no VAT",
         "D1",
         1,
         [](Konsvnos& d) {
             typeLine(d, "A3", "2", "119", nullptr);
             d.findChild<QWidget*>("naz_ar")->setFocus(); // by mouse, past the discount
         },
         {{"davek_n", "0"}, {"znesek", "238.00"}}},
        {"retail 119.00 over N = 50: margin 100, its amount counts the quantity once",
         "D1",
         0,
         [&](Konsvnos& d) {
             typeLine(d, "A3", "2", "50", "0");
             enter(in(d, "mpcena"), "119");
         },
         {{"davek_p", "19.00"}, {"pcena", "100.00"}, {"marza", "100"}},
         {{"Vrednost", "100.00"}, {"Znesek marže", "100.00"}}},
        {"a purchase value over 4 units sets the price, clears the discount",
         "D1",
         0,
         [&](Konsvnos& d) {
             typeLine(d, "A1", "4", "119", "5");
             byCaption(d, "Nabavna vrednost")->setFocus();
             enter(byCaption(d, "Nabavna vrednost"), "1000");
         },
         {{"cena", "250"}, {"rabat", "0"}}},
    };
    open();
    w->run(Op::New);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        enter(field("sif_pp"), QString::fromLatin1(k.supplier));
        for (int i = 0; i < k.priceQuestions; ++i)
            prompts.expect("Želiš spremeniti ceno v šifrantu?", Answer::No, "Sprememba");
        ASSERT_TRUE(addLine([&](Konsvnos& d) {
            k.act(d);
            for (const auto& [caption, value] : k.shownAfter)
                EXPECT_EQ(shown(d, QString::fromUtf8(caption)), dec(value)) << caption;
            d.zapisiButton().click();
        }));
        const store::Row l = w->lines().row();
        for (const auto& [column, value] : k.line)
            EXPECT_EQ(std::get<Decimal>(l.value(w->lines().layout()->indexOf(QString::fromLatin1(column)))),
                      dec(value))
                << column;
        EXPECT_TRUE(prompts.done());
    }
}

// A stocked article with stock keeps its selling prices on the line, in wholesale as in retail.
TEST_F(Consignments, AStockedArticleWithStockKeepsItsSellingPricesInEitherMode) {
    for (int nacin : {1, 2}) {
        SCOPED_TRACE(nacin);
        setting("nacin_pro", nacin);
        open();
        w->run(Op::New);
        header("D1");
        for (auto [code, locked] : {std::pair{"A1", true}, std::pair{"A2", false}}) {
            SCOPED_TRACE(code);
            EXPECT_FALSE(addLine([&](Konsvnos& d) {
                enter(&d.code().box(), QString::fromLatin1(code));
                for (const char* name : {"marza", "pcena", "mpcena"})
                    EXPECT_EQ(d.findChild<QWidget*>(name)->isEnabled(), !locked) << name;
                EXPECT_TRUE(d.findChild<QWidget*>("cena")->isEnabled());
            }));
        }
        w->run(Op::Save);
    }
}

// Undo after Uredi takes back the lines added since and gives a deleted line's stock back.
TEST_F(Consignments, UndoRestoresTheLinesAndTheArticles) {
    open();
    w->run(Op::New);
    header("D1");
    auto line = [&](const char* code, const char* quantity) {
        ASSERT_TRUE(addLine([&](Konsvnos& d) {
            typeLine(d, code, quantity, code[1] == '1' ? "119" : "100", "0");
            d.zapisiButton().click();
        }));
    };
    line("A1", "3");
    w->run(Op::Save);
    const QString saved = stored("A1");
    w->run(Op::Uredi);
    line("A1", "5");
    line("A2", "1");
    w->lineGrid().setCurrentIndex(w->lineGrid().model()->index(0, 0));
    prompts.expect("Res želiš zbrisati ?", Answer::Yes, "Brisanje");
    w->button(QStringLiteral("Briši")).click();
    EXPECT_EQ(w->lines().count(), 2);
    w->run(Op::Undo);
    EXPECT_EQ(w->lines().count(), 1);
    EXPECT_EQ(w->lines()[col::kolicina], dec("3"));
    EXPECT_EQ(w->article()[col::sta_ar], dec("13.5"));
    EXPECT_EQ(stored("A1"), saved);
    EXPECT_TRUE(prompts.done());
}

// "Izbira" runs the receipt, or the lines that the article's stock no longer covers; a deleted
// header leaves its lines, which stored documents rely on.
TEST_F(Consignments, ThePrintChoiceRunsTheReceiptOrWhatStockNoLongerCovers) {
    logIn(3); // who may delete a header
    open();
    w->run(Op::New);
    header("D1");
    for (const char* code : {"A1", "A2"})
        ASSERT_TRUE(addLine([&](Konsvnos& d) {
            typeLine(d, code, "2", code[1] == '1' ? "119" : "100", "0");
            d.zapisiButton().click();
        }));
    w->run(Op::Save);
    // A1 has 12.5 in stock: covered. A2 is not stocked: 0 covers nothing.
    auto lines = [&](int choice) {
        w->choosePrint(choice);
        const QString text = w->reportOf(w->layout(), report::Medium::Text).text();
        return QStringList{text.contains(QStringLiteral("Čaj zeleni")) ? "A1" : "",
                           text.contains(QStringLiteral("Šivanka")) ? "A2" : ""}
            .join(QLatin1Char(' '))
            .trimmed();
    };
    EXPECT_EQ(lines(1), "A1 A2");
    EXPECT_EQ(lines(2), "A2");
    c->exec("UPDATE sifranti.arti SET skl_ar = 1, sta_ar = 5000 WHERE sif_ar = 'A2'");
    EXPECT_EQ(lines(2), "");

    // The window asks, 1 chosen at first, and the choice is left for the print.
    QTimer::singleShot(0, [] {
        auto* d = dynamic_cast<ui::PrintChoice*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), "Izbira");
        EXPECT_EQ(d->chosen(), 1);
        testing::shoot(*d, "izbira");
        d->options().button(2)->click();
        QTest::keyClick(d, Qt::Key_Escape); // no way out but "V redu"
        ASSERT_TRUE(d->isVisible());
        d->findChild<QPushButton*>("v_redu")->click();
    });
    w->choosePrint(1);
    const auto dialog = station->printDialog;
    QString printed;
    station->printDialog = [&](QPrinter&, QWidget*) { return printed = w->layout(), false; };
    w->run(Op::Tisk);
    station->printDialog = dialog;
    EXPECT_EQ(printed, "KONSIZOD");

    prompts.expect("Ali res želiš brisati zapis?", Answer::Yes, "Brisanje");
    w->run(Op::Delete);
    EXPECT_EQ(one("SELECT count(*) FROM konspart"), "0");
    EXPECT_EQ(one("SELECT count(*) FROM konsarti"), "2");
    EXPECT_TRUE(prompts.done());
}

// A Save that meets another station's change of the same field writes nothing, says so and keeps
// the window in the edit state with what was typed.
TEST_F(Consignments, ASaveThatMeetsAnotherStationsChangeIsRefusedAndStaysInEdit) {
    open();
    w->run(Op::New);
    header("D1");
    w->run(Op::Save);
    w->run(Op::Uredi);
    enter(field("stev_racu"), "R-1");
    c->exec("UPDATE konspart SET stev_racu = 'R-drugi'");
    prompts.expect("Konsignacijska Prevzemnica št. 1: podatek stev_racu je medtem spremenila druga postaja",
                   Answer::Ok, "Napaka");
    w->run(Op::Save);
    EXPECT_TRUE(w->editing());
    EXPECT_EQ(w->header()[col::stev_racu], "R-1");
    EXPECT_EQ(one("SELECT stev_racu FROM konspart"), "R-drugi");
}

// A random run of consignment receipts, lines added, deleted and undone, headers deleted: the live
// stock fields of the stocked articles end as the stock rebuild works them out from the lines.
TEST_F(Consignments, ARandomRunLeavesTheLiveStockAsTheRebuildFindsIt) {
    c->exec("UPDATE sifranti.arti SET sta_ar = 0, sta_nab = 0, vre_nab = 0, povcena_ar = 0, skl_ar = 1 "
            "WHERE sif_ar IN ('A1', 'A3')");
    logIn(3);
    open();
    std::mt19937 random(7); // a seed whose run once left a cent behind
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const char* codes[] = {"A1", "A2", "A3"};
    const char* listPrice[] = {"119", "100", "50"};
    for (int step = 0; step < 40; ++step) {
        SCOPED_TRACE(step);
        if (!w->editing()) {
            if (w->header().atEnd() || pick(3) == 0) {
                w->run(Op::New);
                header(pick(2) ? "D1" : "D2");
            } else if (pick(5) == 0) {
                prompts.expect("Ali res želiš brisati zapis?", Answer::Yes, "Brisanje");
                w->run(Op::Delete);
                continue;
            } else {
                w->run(Op::Uredi);
            }
        }
        switch (pick(5)) {
        case 0:
        case 1: {
            const int a = pick(3);
            const QString quantity = QString::number(pick(9) - 2) + '.' + QString::number(pick(999) + 1);
            const QString value = QString::number(10 + pick(500)) + ".37";
            addLine([&](Konsvnos& d) {
                typeLine(d, codes[a], quantity.toLatin1(), listPrice[a], pick(2) ? "12.5" : nullptr);
                if (pick(2)) {
                    byCaption(d, "Nabavna vrednost")->setFocus();
                    enter(byCaption(d, "Nabavna vrednost"), value);
                }
                if (pick(6)) d.zapisiButton().click();
            });
            break;
        }
        case 2:
            if (w->lines().count() == 0) break;
            w->lineGrid().setCurrentIndex(w->lineGrid().model()->index(pick(w->lines().count()), 0));
            prompts.expect("Res želiš zbrisati ?", Answer::Yes, "Brisanje");
            w->button(QStringLiteral("Briši")).click();
            break;
        case 3:
            if (w->enabled(Op::Undo)) w->run(Op::Undo);
            break;
        default:
            w->run(Op::Save);
        }
        ASSERT_TRUE(prompts.done());
    }
    if (w->editing()) w->run(Op::Save);
    ASSERT_FALSE(w->editing());
    ASSERT_GT(one("SELECT count(*) FROM konsarti").toInt(), 5);
    const char* live =
        "SELECT group_concat(sif_ar || ' ' || sta_ar || ' ' || sta_nab || ' ' || vre_nab, ', ') "
        "FROM (SELECT * FROM sifranti.arti WHERE skl_ar ORDER BY sif_ar)";
    const QString before = one(live);
    books::stock::rebuild(*c);
    EXPECT_EQ(one(live), before);
}

} // namespace
} // namespace zop::windows::purchasing
