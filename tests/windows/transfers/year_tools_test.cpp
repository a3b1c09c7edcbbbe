// The year transfer's and the sweep's windows, driven by keys over a real installation.
#include "store/sqlite_table.h"
#include "transfers/year_firm.h"
#include "windows/transfers/year_tools.h"

#include "books/schema/tables.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace zop::books::test {
namespace {

using namespace windows::transfers;

// Works the year transfer and the article sweep by keys and compares the stored rows before and
// after each answer. The fixture gives article R a receipt and a delivery, which supplies both the
// stock to carry over and an article the sweep must spare. Prompts are queued in the order the
// windows ask them, ahead of the key that starts the work. Pictures are saved only when ZOP_SHOTS
// is set and do not affect the checks.
void shoot(QWidget& w, const char* name) {
    if (qEnvironmentVariableIsSet("ZOP_SHOTS"))
        w.grab().save(qEnvironmentVariable("ZOP_SHOTS") + "/" + name + ".png");
}

class YearToolsTest : public YearFirm {
protected:
    void SetUp() override {
        YearFirm::SetUp();
        article("R");
        // 10000 received less 4000 delivered leaves 6000 at 200, the opening stock expected after
        // the transfer.
        receipt("R", 10000, 200);
        delivery("R", 4000);
    }
};

TEST_F(YearToolsTest, PrenosAsksFirstAndEndsByAskingForTheRebuild) {
    std::unique_ptr<Orprenos> w(Orprenos::open(*station));
    ASSERT_TRUE(w);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    EXPECT_EQ(w->windowTitle(), "Prenos v novo obdobje");
    EXPECT_TRUE(w->findChild<QLabel*>()->text().startsWith("OPOZORILO: S prehodom v novo obdobje"));
    shoot(*w, "orprenos");
    auto* prenos = w->findChild<QPushButton*>("prenos");
    EXPECT_EQ(QKeySequence::mnemonic(prenos->text()), QKeySequence(Qt::ALT | Qt::Key_P));

    // Answering No must leave the window open and the movement row in place, so the same button
    // can be pressed again below.
    prompts.expect("Ali res želiš nadaljevati?", Answer::No, "Stop");
    QTest::keyClick(prenos, Qt::Key_Space);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(one("SELECT count(*) FROM prevarti"), "1");

    // Yes runs the transfer, and the second prompt comes only once it is done.
    prompts.expect("Ali res želiš nadaljevati?", Answer::Yes, "Stop");
    prompts.expect("Po končanem prenosu obvezno izvedi Obnova skladišča", Answer::Ok, "Pozor");
    QTest::keyClick(prenos, Qt::Key_Space);
    EXPECT_FALSE(w->isVisible());
    // The movements are gone and their balance stands as one opening row instead.
    EXPECT_EQ(one("SELECT count(*) FROM prevarti"), "0");
    EXPECT_EQ(one("SELECT kolicina || ' ' || cena FROM zacearti"), "6000 200");
    // Nothing may be left in the queue, which proves that the closing reminder was really shown.
    EXPECT_TRUE(prompts.done());
}

TEST_F(YearToolsTest, PrenosDoesNotOpenWhileAnotherHoldsATable) {
    store::SqliteTable deposits(*c, tables::malopolo);
    // Exclusive use of a single table is enough to refuse the window: open tells which table it is
    // and returns null.
    ASSERT_TRUE(deposits.tryUse(store::Use::Exclusive));
    prompts.expect("Tabela malopolo je v uporabi na drugi postaji ali v drugem oknu", Answer::Ok, "Napaka");
    EXPECT_EQ(Orprenos::open(*station), nullptr);
    // The hold has to end before the second attempt, which shows that the refusal was due to it
    // alone.
    deposits.release();
    std::unique_ptr<Orprenos> w(Orprenos::open(*station));
    EXPECT_TRUE(w);
}

TEST_F(YearToolsTest, TheSweepAsksBothQuestionsAndClosesEitherWay) {
    // Has no movements, unlike R, so it is the one the sweep should find.
    article("IDLE");
    // The window is still read after it closes, so it must outlive the closing, and the test
    // deletes it itself.
    auto* w = new Orartibrisi(*station);
    w->show();
    shoot(*w, "orartibrisi");
    prompts.expect("Res želiš nadaljevati?", Answer::Yes, "Opozorilo");
    // Yes then No stops halfway: IDLE is set to inactive but its row is kept, and R stays valid.
    prompts.expect("Zbrišem vse neaktivne artikle? Razveljavitev ni mogoča!!", Answer::No, "Opozorilo");
    QTest::keyClick(w->findChild<QPushButton*>("v_redu"), Qt::Key_Space);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(one("SELECT veljaven_ar FROM sifranti.arti WHERE sif_ar = 'IDLE'"), "0");
    EXPECT_EQ(one("SELECT veljaven_ar FROM sifranti.arti WHERE sif_ar = 'R'"), "1");
    delete w;

    auto* again = new Orartibrisi(*station);
    again->show();
    // No to the first question ends it there; the second is not queued, and the window closes all
    // the same.
    prompts.expect("Res želiš nadaljevati?", Answer::No, "Opozorilo");
    QTest::keyClick(again->findChild<QPushButton*>("v_redu"), Qt::Key_Return);
    EXPECT_FALSE(again->isVisible());
    EXPECT_EQ(one("SELECT count(*) FROM sifranti.arti WHERE sif_ar = 'IDLE'"), "1");
    delete again;
}

} // namespace
} // namespace zop::books::test
