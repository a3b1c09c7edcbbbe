// The small code lists, driven by keys over a fresh installation.
#include "books/console/firm.h"
#include "books/schema/columns.h"
#include "store/cursor.h"
#include "support/keys.h"
#include "ui/boxes.h"
#include "ui/grid.h"
#include "ui/mover.h"
#include "windows/masterdata/small_lists.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace zop::windows::masterdata {
namespace {

using ui::Op;
namespace col = zop::col;

void showActive(QWidget& w) {
    w.resize(640, 420);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

void shoot(QWidget& w, const char* name) {
    QString dir = qEnvironmentVariable("ZOP_SHOTS");
    if (dir.isEmpty()) return;
    QApplication::processEvents();
    w.grab().save(QDir(dir).filePath(QString::fromUtf8(name) + ".png"));
}

class SmallLists : public books::test::FirmTest {
protected:
    // Types into the focused field and leaves it with Enter.
    void enter(const QString& text) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        testing::type(w, text);
        QTest::keyClick(w, Qt::Key_Return);
    }
    QStringList codes(const char* sql) {
        QStringList out;
        store::Statement st = c->prepare(sql);
        while (st.step())
            out << st.text(0).trimmed();
        return out;
    }
};

TEST_F(SmallLists, ANewTaxRateIsRequiredUniqueAndStoredAsTyped) {
    Sidavk w(*station);
    showActive(w);
    EXPECT_EQ(w.rows()[col::sif_da].trimmed(), "1"); // the first code
    EXPECT_FALSE(w.keyField()->widget()->isEnabled());
    EXPECT_FALSE(w.supplies(Op::Tisk));

    // New, then Undo: the list stays as it was.
    w.run(Op::New);
    EXPECT_TRUE(w.editing());
    EXPECT_EQ(QApplication::focusWidget(), w.keyField()->widget());
    w.run(Op::Undo);
    EXPECT_FALSE(w.editing());
    EXPECT_EQ(w.rows().count(), 3);

    // Empty code, then a code that exists: refused, the edit state and the held row stay.
    w.run(Op::New);
    prompts.expect("Šifra Tarifne številke je obvezen podatek", Answer::Ok, "Napaka");
    w.run(Op::Save);
    EXPECT_EQ(prompts.last().icon, Icon::Stop);
    EXPECT_TRUE(w.editing());
    EXPECT_EQ(QApplication::focusWidget(), w.keyField()->widget());
    enter("BREZ");
    enter("NIČ");
    enter("0");
    prompts.expect("Šifra že obstaja", Answer::Ok, "Napaka");
    w.run(Op::Save);
    EXPECT_TRUE(w.editing());
    EXPECT_EQ(codes("SELECT sif_da FROM davk ORDER BY sif_da"), QStringList({"1", "2", "BREZ"}));

    // Mended to a lower-case code: stored as typed, not the "BREZ" the hand-overs know.
    w.keyField()->widget()->setFocus();
    QTest::keyClick(w.keyField()->widget(), Qt::Key_A, Qt::ControlModifier);
    enter("brez");
    w.run(Op::Save);
    EXPECT_FALSE(w.editing());
    EXPECT_FALSE(w.keyField()->widget()->isEnabled());
    EXPECT_EQ(codes("SELECT sif_da FROM davk ORDER BY sif_da"), QStringList({"1", "2", "BREZ", "brez"}));
    EXPECT_EQ(codes("SELECT naz_da || ' ' || stopnja_da FROM davk WHERE sif_da = 'brez'"),
              QStringList({"NIČ 0"}));

    // Uredi changes the name, never the code.
    w.run(Op::Uredi);
    EXPECT_FALSE(w.keyField()->widget()->isEnabled());
    w.run(Op::Undo);
    EXPECT_TRUE(prompts.done());
    shoot(w, "sidavk");
}

TEST_F(SmallLists, OnlyThePaymentTermsNameTurnsToCapitalsAndTheReviewShowsEveryRow) {
    Sivalu w(*station);
    showActive(w);
    EXPECT_EQ(w.windowTitle(), "Šifrant valute");
    w.run(Op::New);
    enter("k15");
    enter("kratka");
    enter("15");
    w.run(Op::Save);
    EXPECT_EQ(codes("SELECT sif_va || '|' || naz_va || '|' || dni_va FROM valu ORDER BY sif_va"),
              QStringList({"30|30 DNI|30", "k15|KRATKA|15"}));
    w.pages().setCurrentIndex(1); // the review reads its rows when it is shown
    EXPECT_EQ(w.review().model()->rowCount(), 2);
    EXPECT_EQ(w.review().model()->headerData(2, Qt::Horizontal).toString(), "Valuta dni");
}

TEST_F(SmallLists, CardsAreNumberedByTheWindowAndTheHighestFreedCodeComesBack) {
    logIn(3); // deleting needs level 3
    Sikart w(*station);
    showActive(w);
    EXPECT_EQ(w.mover(), nullptr); // no page "Izpisi"
    EXPECT_EQ(w.pages().count(), 2);
    for (const char* name : {"VISA", "MASTERCARD"}) {
        w.run(Op::New);
        prompts.expect("Ime je obvezno", Answer::Ok, "Napaka");
        w.run(Op::Save); // the name is required
        EXPECT_EQ(QApplication::focusWidget(), w.keyField()->widget());
        enter(name);
        w.run(Op::Save);
    }
    EXPECT_EQ(codes("SELECT kartica_vr || ' ' || kartica_ime FROM malokart ORDER BY kartica_vr"),
              QStringList({"1 VISA", "2 MASTERCARD"}));
    w.run(Op::Last);
    prompts.expect("Ali res želiš brisati zapis?", Answer::Yes);
    w.run(Op::Delete);
    w.run(Op::New);
    EXPECT_EQ(w.rows()[col::kartica_vr], Decimal(2));
    // The name can be changed in the edit state, the code never.
    enter("AMEX");
    w.run(Op::Save);
    w.run(Op::Uredi);
    EXPECT_TRUE(w.keyField()->widget()->isEnabled());
    w.run(Op::Undo);
    EXPECT_TRUE(prompts.done());
}

TEST_F(SmallLists, IzpisFillsTheChooserEachTimeAndPrintsOnlyWhatWasChosen) {
    Sistm w(*station);
    showActive(w);
    w.run(Op::New);
    enter("2");
    enter("Skladišče");
    w.run(Op::Save);
    w.pages().setCurrentIndex(2);
    ASSERT_NE(w.mover(), nullptr);
    EXPECT_EQ(w.mover()->lstSource().count(), 2);
    w.mover()->addAll();
    w.pages().setCurrentIndex(0);
    w.pages().setCurrentIndex(2); // shown again: emptied and filled anew
    EXPECT_EQ(w.mover()->lstSelected().count(), 0);
    EXPECT_EQ(w.mover()->lstSource().count(), 2);
    w.printButton()->click(); // nothing chosen: nothing happens, nothing is said
    EXPECT_TRUE(prompts.done());
    shoot(w, "sistm_izpisi");
}

} // namespace
} // namespace zop::windows::masterdata
