// The interest rates: the date of a new row, the period kind the list shows, and Save's refusals.
#include "books/schema/columns.h"
#include "store/cursor.h"
#include "ui/boxes.h"
#include "ui/list_box.h"
#include "windows/masterdata/code_list_fixture.h"
#include "windows/masterdata/siobre.h"

namespace zop::windows::masterdata {
namespace {

using namespace test;
using ui::Op;
namespace col = zop::col;

class InterestRates : public CodeListTest {
protected:
    void SetUp() override {
        CodeListTest::SetUp();
        station->setClock([] { return QDate(2026, 3, 1); });
    }
    QWidget* dateField(Siobre& w) const { return w.keyField()->widget(); }
};

TEST_F(InterestRates, ANewRateTakesTodayAndTheShownKindAndNoDateTwice) {
    Siobre w(*station);
    showActive(w);
    EXPECT_EQ(w.windowTitle(), "");
    EXPECT_EQ(w.pages().count(), 2); // no page "Izpisi"
    EXPECT_EQ(w.periodList().currentText(), "Letna");
    EXPECT_FALSE(dateField(w)->isEnabled());

    // New, then Undo: the list stays as it was.
    w.run(Op::New);
    w.run(Op::Undo);
    EXPECT_EQ(w.rows().count(), 0);

    // Today's date, typed rates, the list untouched: the kind it shows.
    w.run(Op::New);
    EXPECT_EQ(QApplication::focusWidget(), dateField(w));
    EXPECT_EQ(w.rows()[col::datum_obr], QDate(2026, 3, 1));
    enter("");
    enter("3");
    enter("4");
    w.run(Op::Save);
    EXPECT_FALSE(w.editing());
    EXPECT_EQ(rows("SELECT datum_obr || ' ' || vrsta FROM sifranti.obre"), QStringList({"2026-03-01 365"}));
    EXPECT_EQ(w.rows()[col::realna], Decimal(3));

    // A second new row on the same day, and one whose date was emptied: refused, nothing written,
    // the edit state and the focus on the date kept.
    w.run(Op::New);
    prompts.expect("Datum že obstaja", Answer::Ok, "Napaka");
    w.run(Op::Save);
    EXPECT_EQ(prompts.last().icon, Icon::Stop);
    EXPECT_TRUE(w.editing());
    EXPECT_EQ(QApplication::focusWidget(), dateField(w));
    retype("");
    dateField(w)->setFocus();
    prompts.expect("Datum je obvezen", Answer::Ok, "Napaka");
    w.run(Op::Save);
    EXPECT_EQ(QApplication::focusWidget(), dateField(w));
    EXPECT_EQ(rows("SELECT count(*) FROM sifranti.obre"), QStringList({"1"}));

    // Mended to another day, it is stored; the date of a saved row cannot be typed.
    retype("1.4.2026");
    w.run(Op::Save);
    EXPECT_FALSE(w.editing());
    EXPECT_EQ(rows("SELECT datum_obr FROM sifranti.obre ORDER BY datum_obr"),
              QStringList({"2026-03-01", "2026-04-01"}));
    w.run(Op::Uredi);
    EXPECT_FALSE(dateField(w)->isEnabled());
    w.run(Op::Undo);
    EXPECT_TRUE(prompts.done());
    shootPages(w, "siobre");
}

// A deleted row's date is free again: the test for a second row sees the rows as this window holds them.
TEST_F(InterestRates, ADeletedRowsDateIsFreeAgain) {
    logIn(3);
    c->exec("INSERT INTO sifranti.obre (datum_obr, vrsta) VALUES ('2026-03-01', 30)");
    Siobre w(*station);
    showActive(w);
    w.run(Op::New);
    w.run(Op::Undo); // Delete is on after the first Undo
    prompts.expect("Ali res želiš brisati zapis?", Answer::Yes);
    w.run(Op::Delete);
    w.run(Op::New);
    w.run(Op::Save);
    EXPECT_EQ(rows("SELECT datum_obr || ' ' || vrsta FROM sifranti.obre"), QStringList({"2026-03-01 365"}));
    EXPECT_TRUE(prompts.done());
}

TEST_F(InterestRates, TheKindListIsNotTiedToTheRowAndAChoiceIsWrittenAtOnce) {
    c->exec("INSERT INTO sifranti.obre (datum_obr, realna, vrsta) VALUES ('2026-01-01', 1000, 30), "
            "('2026-02-01', 2000, 7)");
    Siobre w(*station);
    showActive(w);
    ui::ListBox& list = w.periodList();
    EXPECT_EQ(list.currentText(), "Letna"); // not the first row's "Mesečna"
    EXPECT_FALSE(list.isEnabled());

    // New rates for an existing row, no kind chosen: its kind stays.
    w.run(Op::Uredi);
    QWidget* realna = w.findChild<QWidget*>("realna");
    realna->setFocus();
    retype("5");
    w.run(Op::Save);
    EXPECT_EQ(rows("SELECT vrsta FROM sifranti.obre ORDER BY datum_obr"), QStringList({"30", "7"}));

    // A kind chosen while editing goes into the row at once.
    w.run(Op::Uredi);
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.currentText(), "Letna na prestopno leto");
    EXPECT_EQ(w.rows()[col::vrsta], Decimal(366));
    w.run(Op::Save);
    EXPECT_EQ(rows("SELECT vrsta FROM sifranti.obre ORDER BY datum_obr"), QStringList({"366", "7"}));

    // Elsewhere the list keeps the last choice, and a new row takes it.
    w.run(Op::Next);
    EXPECT_EQ(list.currentText(), "Letna na prestopno leto");
    w.run(Op::New);
    w.run(Op::Save);
    EXPECT_EQ(rows("SELECT vrsta FROM sifranti.obre ORDER BY datum_obr"), QStringList({"366", "7", "366"}));
    EXPECT_TRUE(prompts.done());
}

} // namespace
} // namespace zop::windows::masterdata
