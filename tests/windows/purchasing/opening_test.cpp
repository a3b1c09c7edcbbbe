// The opening balance and its line window, driven by keys over a fresh installation: a stocked
// article A1 and an article A2 that is not stocked, both at the 19 % rate.
#include "books/console/firm.h"
#include "books/schema/columns.h"
#include "books/station.h"
#include "books/stock/label_queue.h"
#include "books/transfers/year_transfer.h"
#include "core/format.h"
#include "store/cursor.h"
#include "store/row.h"
#include "support/numbers.h"
#include "support/shots.h"
#include "support/windows.h"
#include "ui/lookup.h"
#include "ui/review_grid.h"
#include "windows/purchasing/zace.h"
#include "windows/purchasing/zacevnos.h"
#include "windows/window_fixture.h"
#include <QCheckBox>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace zop::windows::purchasing {
namespace {

using testing::dec;
using testing::enter;
using ui::Op;
namespace col = zop::col;

class OpeningBalance : public testing::WindowFixture<Zace> {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        c->exec("UPDATE sifranti.arti SET sif_da = '1', skl_ar = 1, em_ar = 'KOS', ncena_ar = 1000, "
                "mpcena_ar = 1785, sta_ar = 4000, sta_nab = 4000, vre_nab = 4000, povcena_ar = 1000 "
                "WHERE sif_ar = 'A1'");
        c->exec("UPDATE sifranti.arti SET sif_da = '1', skl_ar = 0, sta_ar = 0 WHERE sif_ar = 'A2'");
        setting("nacin_pro", 2);
    }
    // A stored line: quantity, price, discount (the values as stored, times 10^decimals).
    void line(const char* article, int kolicina, int cena, int rabat, int znesek, int davekN) {
        store::Statement st = c->prepare("INSERT INTO zacearti (sif_dok, sif_ar, kolicina, cena, rabat, "
                                         "znesek, davek_n, sif_da, stopnja_da) "
                                         "VALUES (0, ?1, ?2, ?3, ?4, ?5, ?6, '1', 1900)");
        st.bind(1, article);
        st.bind(2, std::int64_t(kolicina));
        st.bind(3, std::int64_t(cena));
        st.bind(4, std::int64_t(rabat));
        st.bind(5, std::int64_t(znesek));
        st.bind(6, std::int64_t(davekN));
        st.step();
    }
    void open() { WindowFixture::open(1000, 600); }
    Decimal shownTotal() {
        return readNumber(w->findChild<QLineEdit*>(QStringLiteral("skupaj"))->text()).value_or(Decimal(-1));
    }
    QPushButton& button(const char* name) { return *w->findChild<QPushButton*>(QString::fromUtf8(name)); }
    Decimal stored(const char* article, const char* column) {
        const std::string sql = "SELECT " + std::string(column) + " FROM sifranti.arti WHERE sif_ar = ?1";
        store::Statement st = c->prepare(sql);
        st.bind(1, article);
        return st.step() ? Decimal(st.integer(0)) : Decimal(-1);
    }
    // The four live stock fields as stored, each as its column keeps it.
    QString liveStock(const char* article) {
        store::Statement st = c->prepare(
            "SELECT sta_ar || ' ' || sta_nab || ' ' || vre_nab || ' ' || povcena_ar FROM sifranti.arti "
            "WHERE sif_ar = ?1");
        st.bind(1, article);
        return st.step() ? st.text(0) : QString();
    }
    // "Dodaj" with the line window worked by `act` while it is open; true when the line stayed.
    bool addLine(std::function<void(Zacevnos&)> act) { return lineAdded<Zacevnos>(button("Dodaj"), act); }
    // F2 on the first line's cell, the text typed over it, Enter; false when the cell takes none.
    bool typeInto(int column, const QString& text) {
        ui::ReviewGrid& g = w->grid();
        g.view().setCurrentIndex(g.view().model()->index(0, column));
        QTest::keyClick(&g.view(), Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor) return false;
        editor->selectAll();
        testing::type(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        return true;
    }
};

Decimal shown(Zacevnos& d, const char* caption) {
    auto* box = qobject_cast<QLineEdit*>(testing::byCaption(d, QString::fromUtf8(caption)));
    return box ? readNumber(box->text()).value_or(Decimal(-999)) : Decimal(-999);
}
QWidget* in(Zacevnos& d, const char* column) {
    return d.findChild<QWidget*>(QString::fromLatin1(column));
}

// The shown total is the lines' value without VAT, rounded to the firm's decimals.
TEST_F(OpeningBalance, TheTotalIsTheValueWithoutVatRoundedToTheFirmsDecimals) {
    struct Case {
        const char* name;
        int nicle;
        std::function<void()> lines;
        const char* total;
    };
    const Case cases[] = {
        {"no line", 2, [] {}, "0.00"},
        {"1 x 10.40 and 1 x 0.20 to whole units", 0,
         [&] {
             line("A1", 1000, 1040, 0, 1238, 198);
             line("A2", 1000, 20, 0, 24, 4);
         },
         "11"},
        {"2 x 100.00 less 10 %: without the VAT in its amount 214.20", 2,
         [&] { line("A1", 2000, 10000, 1000, 21420, 1710); }, "180.00"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        c->exec("DELETE FROM zacearti");
        setting("nicle", k.nicle);
        k.lines();
        open();
        EXPECT_EQ(w->total(), dec(k.total));
        EXPECT_EQ(shownTotal(), dec(k.total));
    }
}

// New and Uredi only open the list for editing: no line, no number, the moves and the toolbar's
// delete off throughout; Save and Undo close it again, the grid with it.
TEST_F(OpeningBalance, NewAndUrediOpenTheListWithoutALineOrANumber) {
    logIn(3);
    line("A1", 1000, 1000, 0, 1190, 190);
    open();
    EXPECT_EQ(w->windowTitle(), "Vnos začetnega stanja ");
    EXPECT_TRUE(w->grid().isEnabled()) << "browsable from the start";
    EXPECT_FALSE(button("Dodaj").isEnabled());
    for (Op op : {Op::First, Op::Next, Op::Last, Op::GoTo, Op::Delete})
        EXPECT_FALSE(w->enabled(op) && w->supplies(op));
    for (Op op : {Op::Save, Op::Undo}) // print, preview, New and Uredi only, until the first Save or Undo
        EXPECT_FALSE(w->enabled(op)) << int(op);
    const QString counters = one("SELECT group_concat(sif_tip || sif_dok) FROM stev");
    for (Op enter : {Op::New, Op::Uredi}) {
        w->run(enter);
        EXPECT_TRUE(w->editing());
        EXPECT_TRUE(button("Dodaj").isEnabled());
        EXPECT_TRUE(button("Briši").isEnabled());
        EXPECT_EQ(w->lines().count(), 1);
        w->run(enter == Op::New ? Op::Undo : Op::Save);
        EXPECT_FALSE(w->editing());
        EXPECT_FALSE(w->grid().isEnabled());
        for (Op op : {Op::First, Op::Delete})
            EXPECT_FALSE(w->enabled(op) && w->supplies(op));
    }
    EXPECT_EQ(one("SELECT group_concat(sif_tip || sif_dok) FROM stev"), counters);
    EXPECT_EQ(one("SELECT count(*) FROM zacearti"), "1");
}

// "Briši" takes the line off a stocked article's live fields, as the line brought them in; the
// average stays where no quantity basis is left, and an article that is not stocked keeps its own.
TEST_F(OpeningBalance, DeletingALineTakesItsStockBack) {
    struct Case {
        const char* name;
        const char* article;
        int kolicina, znesek, davekN; // as stored
        const char* after;            // sta_ar sta_nab vre_nab povcena_ar, as stored
    };
    const Case cases[] = {
        // 4 on hand worth 40.00; 1 of them came in at 11.90 with 1.90 VAT
        {"a stocked article", "A1", 1000, 1190, 190, "3000 3000 3000 1000"},
        {"the whole basis: the average stays", "A1", 4000, 4760, 190, "0 0 0 1000"},
        {"an article that is not stocked", "A2", 1000, 1190, 190, "0 0 0 0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        c->exec("DELETE FROM zacearti");
        line(k.article, k.kolicina, 1000, 0, k.znesek, k.davekN);
        open();
        w->run(Op::Uredi);
        prompts.expect("Res želiš zbrisati ?", Answer::Yes, "Brisanje");
        button("Briši").click();
        EXPECT_EQ(w->lines().count(), 0);
        w->run(Op::Save);
        EXPECT_TRUE(prompts.done());
        EXPECT_EQ(liveStock(k.article), k.after);
        EXPECT_EQ(one("SELECT count(*) FROM zacearti"), "0");
        c->exec("UPDATE sifranti.arti SET sta_ar = 4000, sta_nab = 4000, vre_nab = 4000, povcena_ar = 1000 "
                "WHERE sif_ar = 'A1'");
    }
    // No keeps the line.
    line("A1", 1000, 1000, 0, 1190, 190);
    open();
    w->run(Op::Uredi);
    prompts.expect("Res želiš zbrisati ?", Answer::No, "Brisanje");
    button("Briši").click();
    EXPECT_EQ(w->lines().count(), 1);
    EXPECT_EQ(w->article()[col::sta_ar], dec("4"));
}

// A quantity typed into the grid changes the line alone; the article keeps what the line window
// gave it.
TEST_F(OpeningBalance, ACellTypedIntoTheGridChangesTheLineOnly) {
    line("A1", 1000, 1000, 0, 1190, 190);
    open();
    EXPECT_FALSE(typeInto(2, "5")) << "not before the edit state";
    w->run(Op::Uredi);
    ASSERT_TRUE(typeInto(2, "5"));
    EXPECT_EQ(w->lines()[col::kolicina], dec("5"));
    EXPECT_EQ(w->total(), dec("50.00"));
    w->run(Op::Save);
    EXPECT_EQ(one("SELECT kolicina FROM zacearti"), "5000");
    EXPECT_EQ(liveStock("A1"), "4000 4000 4000 1000");
}

// An edit of the opening balance begun before another station turned the year over: the transfer's
// new opening balance stands, and the edit, kept on the screen, is not saved over it.
TEST_F(OpeningBalance, AnEditBegunBeforeTheYearTransferIsNotSavedOverTheNewBalance) {
    line("A1", 1000, 1000, 0, 1190, 190);
    open();
    w->run(Op::Uredi);
    ASSERT_TRUE(typeInto(2, "5"));
    auto other = installation->connect(data());
    books::Station second(*installation, data(), *other, prompts);
    books::transfers::YearTransfer(second).run();
    const QString fresh = one("SELECT group_concat(kolicina || ' ' || cena) FROM zacearti");
    prompts.expect("Dokument je bil začet pred prenosom v novo leto, zato ga ni mogoče shraniti. "
                   "Nič ni shranjeno.",
                   Answer::Ok, "Napaka");
    w->run(Op::Save);
    EXPECT_TRUE(w->editing());
    EXPECT_EQ(w->lines()[col::kolicina], dec("5"));
    EXPECT_EQ(one("SELECT group_concat(kolicina || ' ' || cena) FROM zacearti"), fresh);
    EXPECT_EQ(fresh, "1000 1000");
    EXPECT_TRUE(prompts.done());
}

// The line window's worked figure: its input VAT whatever the supplier, the amount with it, the
// goods into stock at their value without VAT, and nothing else written into the article.
TEST_F(OpeningBalance, ALineIsPricedAndBringsItsGoodsIntoStock) {
    open();
    w->run(Op::New);
    EXPECT_TRUE(addLine([](Zacevnos& d) {
        EXPECT_EQ(testing::byCaption(d, QStringLiteral("Odvisni stroški")), nullptr);
        enter(&d.code().box(), "A1"); // 10.00, retail 17.85, 19 %
        enter(in(d, "kolicina"), "2");
        ASSERT_NE(testing::byCaption(d, QStringLiteral("Vrednost")), nullptr)
            << "the purchase value's caption";
        EXPECT_EQ(shown(d, "Vrednost"), dec("20.00"));
        EXPECT_EQ(shown(d, "Znesek marže"), dec("10.00")); // 20.00 × 50 %, the quantity once
        testing::shoot(d, "zacevnos");
        d.zapisiButton().click();
    }));
    const store::Row l = w->lines().row();
    EXPECT_EQ(l[col::sif_dok], dec("0"));
    EXPECT_EQ(l[col::marza], dec("50.00"));
    EXPECT_EQ(l[col::davek_p], dec("2.85"));
    EXPECT_EQ(l[col::pcena], dec("15.00"));
    EXPECT_EQ(l[col::davek_n], dec("1.90"));
    EXPECT_EQ(l[col::znesek], dec("23.80"));
    EXPECT_EQ(w->total(), dec("20.00"));
    testing::shoot(*w, "zace");
    w->run(Op::Save);
    EXPECT_EQ(liveStock("A1"), "6000 6000 6000 1000"); // 2 more, 20.00 more, still 10.00 each
    EXPECT_EQ(stored("A1", "webcena_ar"), Decimal(0)) << "no web price, no discount written back";
    EXPECT_EQ(one("SELECT count(*) FROM zacearti"), "1");
}

// The article's stock is a quantity, shown to the thousandth.
TEST_F(OpeningBalance, TheLineWindowShowsTheStockAsHeld) {
    c->exec("UPDATE sifranti.arti SET sta_ar = 4125 WHERE sif_ar = 'A1'");
    open();
    w->run(Op::New);
    EXPECT_FALSE(addLine([](Zacevnos& d) {
        enter(&d.code().box(), "A1");
        EXPECT_EQ(shown(d, "Zaloga"), dec("4.125"));
    }));
}

// The line window's rules, one case per row, most on a line of A1 (stocked, 4 on hand).
TEST_F(OpeningBalance, TheLineWindowsRules) {
    struct Case {
        const char* name;
        int mode;
        std::function<void(Zacevnos&)> act;
        bool kept;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"no price: refused", 2,
         [&](Zacevnos& d) {
             enter(&d.code().box(), "A2"); // listed without a supplier price
             enter(in(d, "kolicina"), "1");
             in(d, "naz_ar")->setFocus(); // past the price, which cannot be left at 0
             prompts.expect("Cena ne more biti 0", Answer::Ok, "Napaka");
             d.zapisiButton().click();
         },
         false, [] {}},
        {"2.5 with both label boxes: three labels", 2,
         [&](Zacevnos& d) {
             enter(&d.code().box(), "A1");
             enter(in(d, "kolicina"), "2.5");
             d.wholeQuantityLabels().setChecked(true);
             d.oneLabel().setChecked(true);
             d.zapisiButton().click();
         },
         true,
         [&] {
             books::stock::LabelQueue q(*station);
             EXPECT_EQ(q.count(), 3);
             q.clear();
         }},
        {"a purchase value of 50.00 over 4", 2,
         [&](Zacevnos& d) {
             enter(&d.code().box(), "A1");
             enter(in(d, "kolicina"), "4");
             enter(in(d, "rabat"), "5");
             enter(testing::byCaption(d, QStringLiteral("Nabavna vrednost")), "50");
             EXPECT_EQ(d.line()[col::cena], dec("12.50"));
             EXPECT_EQ(d.line()[col::rabat], dec("0"));
             prompts.expect("Želiš spremeniti ceno v šifrantu?", Answer::No, "Sprememba");
             enter(in(d, "cena"), "12.5");
             d.zapisiButton().click();
         },
         true,
         [&] {
             EXPECT_EQ(w->lines()[col::znesek], dec("59.52")); /* 4 × (12.50 + 2.38) */
         }},
        {"retail mode: the stocked article keeps its retail price", 1,
         [&](Zacevnos& d) {
             enter(&d.code().box(), "A1");
             for (const char* c : {"marza", "pcena", "mpcena"})
                 EXPECT_FALSE(in(d, c)->isEnabled()) << c;
         },
         false, [] {}},
        {"wholesale: it may change", 2,
         [&](Zacevnos& d) {
             enter(&d.code().box(), "A1");
             for (const char* c : {"marza", "pcena", "mpcena"})
                 EXPECT_TRUE(in(d, c)->isEnabled()) << c;
         },
         false, [] {}},
        {"Yes to the retail price writes it into the article", 2,
         [&](Zacevnos& d) {
             enter(&d.code().box(), "A1");
             enter(in(d, "kolicina"), "1");
             prompts.expect("Želiš spremeniti ceno v šifrantu?", Answer::Yes, "Sprememba");
             enter(in(d, "mpcena"), "23.80");
             d.zapisiButton().click();
         },
         true,
         [&] {
             EXPECT_EQ(w->article()[col::mpcena_ar], dec("23.80"));
             EXPECT_EQ(w->article()[col::pcena_ar], dec("20.00"));
         }},
        {"the close box after Yes: the article as it was", 2,
         [&](Zacevnos& d) {
             enter(&d.code().box(), "A1");
             prompts.expect("Želiš spremeniti ceno v šifrantu?", Answer::Yes, "Sprememba");
             enter(in(d, "mpcena"), "23.80");
         },
         false,
         [&] {
             w->lines().first();
             EXPECT_TRUE(w->lines().atEnd());
             EXPECT_EQ(stored("A1", "mpcena_ar"), Decimal(1785));
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        setting("nacin_pro", k.mode);
        open();
        w->run(Op::New);
        EXPECT_EQ(addLine(k.act), k.kept);
        EXPECT_TRUE(prompts.done());
        k.check();
        w->run(Op::Undo);
        EXPECT_EQ(stored("A1", "mpcena_ar"), Decimal(1785));
    }
}

// Two lines, then Undo: the lines go and the articles' four live fields are as before.
TEST_F(OpeningBalance, UndoTakesTheLinesAndTheirStockBack) {
    open();
    const QString before = liveStock("A1");
    w->run(Op::New);
    for (const char* q : {"2", "3"})
        EXPECT_TRUE(addLine([q](Zacevnos& d) {
            enter(&d.code().box(), "A1");
            enter(in(d, "kolicina"), q);
            d.zapisiButton().click();
        }));
    EXPECT_EQ(w->article()[col::sta_ar], dec("9"));
    w->run(Op::Undo);
    EXPECT_EQ(w->lines().count(), 0);
    EXPECT_EQ(w->total(), dec("0"));
    w->run(Op::Save);
    EXPECT_EQ(liveStock("A1"), before);
}

// A Save that another station's change refuses says so, writes nothing and stays in the edit
// state with what was typed.
TEST_F(OpeningBalance, ARefusedSaveStaysInTheEditState) {
    line("A1", 1000, 1000, 0, 1190, 190);
    open();
    w->run(Op::Uredi);
    ASSERT_TRUE(typeInto(2, "5"));
    c->exec("UPDATE zacearti SET kolicina = 7000"); // another station, meanwhile
    prompts.expect(
        "Vrstica artikla A1: podatek kolicina je medtem spremenila druga postaja. Nič ni shranjeno.",
        Answer::Ok, "Napaka");
    w->run(Op::Save);
    EXPECT_TRUE(prompts.done());
    EXPECT_TRUE(w->editing());
    EXPECT_EQ(w->lines()[col::kolicina], dec("5"));
    EXPECT_EQ(one("SELECT kolicina FROM zacearti"), "7000");
}

// Retail mode prints "ZACE", any other mode "ZACE2".
TEST_F(OpeningBalance, TheModeChoosesTheLayout) {
    open();
    EXPECT_EQ(w->layout(), "ZACE2");
    setting("nacin_pro", 1);
    EXPECT_EQ(w->layout(), "ZACE");
}

} // namespace
} // namespace zop::windows::purchasing
