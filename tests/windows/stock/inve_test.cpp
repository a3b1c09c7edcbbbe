// The inventory count and its line window, driven by keys over a fresh installation: a stocked
// article with 10.5 on hand at an average of 4.00, and one that is not stocked.
#include "books/console/firm.h"
#include "books/retail/sale.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "core/format.h"
#include "store/cursor.h"
#include "store/installation.h"
#include "store/sqlite_table.h"
#include "support/numbers.h"
#include "support/shots.h"
#include "support/windows.h"
#include "ui/grid.h"
#include "ui/lookup.h"
#include "windows/stock/inve.h"
#include "windows/stock/invevnos.h"
#include "windows/window_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace zop::windows::stock {
namespace {

using testing::dec;
using testing::enter;
using ui::Op;
namespace col = zop::col;

class Counts : public testing::WindowFixture<Inve> {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        c->exec("UPDATE sifranti.arti SET skl_ar = 1, povcena_ar = 400, sif_da = '1' WHERE sif_ar = 'A1'");
        c->exec("UPDATE sifranti.arti SET skl_ar = 0, povcena_ar = 50, sta_ar = 3000 WHERE sif_ar = 'A2'");
        open(1000, 600);
    }
    // Runs `act` in the line window that `open` brings up; closed by its close box when left open.
    bool inLineWindow(const std::function<void()>& open, const std::function<void(Invevnos&)>& act) {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* d = dynamic_cast<Invevnos*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            ran = QTest::qWaitForWindowActive(d);
            act(*d);
            if (d->isVisible()) d->reject();
        });
        open();
        QApplication::setActiveWindow(w.get()); // where the clerk goes on
        return ran;
    }
    // By keys alone, as a clerk: the code, Enter past the name, the count, Enter on "Zapiši".
    void addLine(const char* code, const char* counted) {
        EXPECT_TRUE(inLineWindow([&] { w->button(QStringLiteral("Dodaj")).click(); },
                                 [&](Invevnos& d) {
                                     enter(&d.code().box(), QString::fromLatin1(code));
                                     QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // Naziv
                                     QWidget* count = QApplication::focusWidget();
                                     ASSERT_EQ(count, d.findChild<QWidget*>("prejem"));
                                     testing::type(count, QString::fromLatin1(counted));
                                     QTest::keyClick(count, Qt::Key_Return);
                                     testing::shoot(d, "invevnos");
                                     ASSERT_EQ(QApplication::focusWidget(), &d.zapisiButton());
                                     QTest::keyClick(&d.zapisiButton(), Qt::Key_Return);
                                 }));
    }
    // The line in the grid's row, opened by Enter on it (as by a double click), with `counted` typed.
    void changeLine(int row, const char* counted, bool write = true) {
        ui::Grid& grid = w->lineGrid();
        grid.setFocus();
        grid.selectRow(row);
        EXPECT_TRUE(inLineWindow([&] { QTest::keyClick(&grid, Qt::Key_Return); },
                                 [&](Invevnos& d) {
                                     enter(d.findChild<QWidget*>("prejem"), QString::fromLatin1(counted));
                                     if (write) d.zapisiButton().click();
                                 }));
    }
    Decimal held(const char* article) {
        w->lines().first();
        for (bool on = !w->lines().atEnd(); on; on = w->lines().next())
            if (w->lines()[col::sif_ar] == QString::fromLatin1(article)) return w->article()[col::sta_ar];
        return Decimal(-1);
    }
    Decimal stored(const char* article) {
        store::Statement st = c->prepare("SELECT sta_ar FROM sifranti.arti WHERE sif_ar = ?1");
        st.bind(1, article);
        return st.step() ? Decimal(st.integer(0)) / Decimal(1000) : Decimal(-1);
    }
};

// Book 10.5, counted 7: the stock follows the count as the line is written and is stored with Save;
// what another station moved meanwhile stays;
// the line is valued at the average price; the required fields stop Save in their order.
TEST_F(Counts, ALineBringsTheStockToTheCountedQuantity) {
    w->run(Op::New);
    EXPECT_EQ(w->windowTitle(), "Inventura št. 1");
    EXPECT_FALSE(w->enabled(Op::Undo));
    addLine("A1", "7");
    ASSERT_EQ(w->lines().count(), 1);
    w->lines().first();
    EXPECT_EQ(w->lines()[col::izdaja], dec("10.5"));
    EXPECT_EQ(w->lines()[col::cena], dec("4"));
    EXPECT_EQ(w->lines()[col::znesek], dec("-14"));
    EXPECT_EQ(w->lines()[col::mpcena], dec("15.25"));
    // The VAT per unit as the line window shows it.
    const QAbstractItemModel& grid = *w->lineGrid().model();
    EXPECT_EQ(grid.headerData(4, Qt::Horizontal).toString(), "Davek");
    EXPECT_EQ(w->lines()[col::davek], dec("0.76"));
    EXPECT_EQ(grid.index(0, 4).data().toString().trimmed(), formatNumber(dec("0.76"), 4));
    EXPECT_EQ(w->article()[col::sta_ar], dec("7"));
    EXPECT_EQ(stored("A1"), dec("10.5")); // held until Save

    prompts.expect("Šifra Stroškovnega mesta je obvezen podatek", Answer::Ok, "Napaka");
    w->run(Op::Save);
    EXPECT_EQ(QApplication::focusWidget(), field("sif_sm"));
    choose("sif_sm");
    prompts.expect("Šifra prodajalca je obvezen podatek", Answer::Ok, "Napaka");
    w->run(Op::Save);
    choose("sif_up");
    enter(field("komisija1"), "Ana Novak");
    // Another station sells 1 meanwhile: the count brings its difference, and the sale stays.
    c->exec("UPDATE sifranti.arti SET sta_ar = sta_ar - 1000 WHERE sif_ar = 'A1'");
    w->run(Op::Save);
    EXPECT_FALSE(w->editing());
    EXPECT_EQ(stored("A1"), dec("6"));
    EXPECT_EQ(one("SELECT znesek FROM invepart"), "-1400");
    EXPECT_EQ(one("SELECT komisija1 FROM invepart"), "Ana Novak");
    testing::shoot(*w, "inve");
    EXPECT_TRUE(prompts.done());
}

// Opened again: Zapiši without a change leaves the stock, 7 to 8 raises it by 1, closing without
// Zapiši keeps what stood; deleting the line gives the stock back its book quantity. A second line
// of the same article starts from the first one's count; a non-stocked article's stock never moves.
TEST_F(Counts, LinesOpenedAgainChangedAndDeletedMoveTheStockByTheirDifference) {
    w->run(Op::New);
    addLine("A1", "7");
    changeLine(0, "7");
    EXPECT_EQ(held("A1"), dec("7"));
    changeLine(0, "8");
    EXPECT_EQ(held("A1"), dec("8"));
    changeLine(0, "2", false);
    EXPECT_EQ(held("A1"), dec("8"));
    w->lines().first();
    EXPECT_EQ(w->lines()[col::prejem], dec("8"));

    addLine("A1", "9");
    w->lines().last();
    EXPECT_EQ(w->lines()[col::izdaja], dec("8"));
    EXPECT_EQ(held("A1"), dec("9"));
    addLine("A2", "1");
    EXPECT_EQ(held("A2"), dec("3"));
    w->lines().last();
    EXPECT_EQ(w->lines()[col::znesek], dec("-1"));

    // "Zapiši" without an article refuses.
    prompts.expect("Vnesi artikel", Answer::Ok, "Napaka");
    EXPECT_TRUE(inLineWindow([&] { w->button(QStringLiteral("Dodaj")).click(); },
                             [](Invevnos& d) { d.zapisiButton().click(); }));
    EXPECT_EQ(w->lines().count(), 3);

    for (int i = 0; i < 2; ++i) {
        w->lineGrid().selectRow(0);
        prompts.expect("Res želiš zbrisati ?", Answer::Yes, "Brisanje");
        w->button(QStringLiteral("Briši")).click();
    }
    EXPECT_EQ(held("A1"), Decimal(-1)); // no line of it is left
    choose("sif_sm");
    choose("sif_up");
    w->run(Op::Save);
    EXPECT_EQ(stored("A1"), dec("10.5"));
    EXPECT_EQ(stored("A2"), dec("3"));
    EXPECT_TRUE(prompts.done());
}

// Counted and saved, then sold at the till of another station: the line opened again and written
// without a change keeps the book quantity it was counted against, so the sale stays; the code
// entered again reads the book quantity afresh.
TEST_F(Counts, ALineOpenedAgainKeepsItsBookQuantityWhateverWasSoldSince) {
    w->run(Op::New);
    addLine("A1", "7");
    choose("sif_sm");
    choose("sif_up");
    w->run(Op::Save);
    ASSERT_EQ(stored("A1"), dec("7"));

    auto till = installation->connect(data());
    auto sell = [&](const char* quantity) {
        store::Row sold = store::SqliteTable(*till, tables::malodnev).blank(station->today());
        sold.set(col::sif_ar, QStringLiteral("A1"));
        sold.set(col::kolicina, dec(quantity));
        std::vector<store::Row> receipt{sold};
        books::retail::recordSale(*till, receipt, books::retail::Payment{});
    };
    sell("2");
    ASSERT_EQ(stored("A1"), dec("5"));
    w.reset(); // the count opened anew
    open(1000, 600);

    // The second sale comes while the count stands open in this window.
    struct Case {
        const char* code; // typed again, or null: the code left as it stands
        const char *sold, *book, *stock;
    } cases[] = {{nullptr, nullptr, "10.5", "5"}, {"A1", "1", "7.5", "7"}};
    for (const Case& k : cases) {
        if (k.sold) sell(k.sold);
        w->run(Op::Uredi);
        ui::Grid& grid = w->lineGrid();
        grid.setFocus();
        grid.selectRow(0);
        EXPECT_TRUE(inLineWindow([&] { QTest::keyClick(&grid, Qt::Key_Return); },
                                 [&](Invevnos& d) {
                                     ASSERT_EQ(QApplication::focusWidget(), &d.code().box());
                                     if (k.code)
                                         enter(&d.code().box(), QString::fromLatin1(k.code));
                                     else
                                         QTest::keyClick(&d.code().box(), Qt::Key_Return);
                                     d.zapisiButton().click();
                                     EXPECT_FALSE(d.isVisible());
                                 }));
        w->run(Op::Save);
        EXPECT_FALSE(w->editing());
        EXPECT_EQ(one("SELECT izdaja FROM invearti"), QString::number(dec(k.book).scaledTo(3))) << k.book;
        EXPECT_EQ(stored("A1"), dec(k.stock)) << k.book;
    }
    EXPECT_TRUE(prompts.done());
}

// Counted 0 empties the stock and the line is still written; with whole units for the firm's
// amounts the header's total is rounded, the lines keep their cents.
TEST_F(Counts, NothingFoundEmptiesTheStockAndTheTotalTakesTheFirmsDecimals) {
    setting("nicle", 0);
    w->run(Op::New);
    addLine("A1", "0");
    addLine("A2", "3.7");
    EXPECT_EQ(held("A1"), Decimal(0));
    choose("sif_sm");
    choose("sif_up");
    w->run(Op::Save);
    EXPECT_EQ(stored("A1"), Decimal(0));
    EXPECT_EQ(one("SELECT group_concat(znesek, ' ') FROM (SELECT znesek FROM invearti ORDER BY rowid)"),
              "-4200 35");
    EXPECT_EQ(one("SELECT znesek FROM invepart"), "-4200");
    EXPECT_TRUE(prompts.done());
}

} // namespace
} // namespace zop::windows::stock
