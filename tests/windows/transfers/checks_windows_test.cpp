// "Zamenjaj" driven by keys, and "Preveri knjižbe" with its result in a window of the main area.
// With ZOP_SHOTS set to a folder, the windows leave pictures of themselves there.
#include "books/console/firm.h"
#include "store/table_lock.h"
#include "support/keys.h"
#include "support/shots.h"
#include "windows/shell/text_window.h"
#include "windows/transfers/orpreveri.h"
#include "windows/transfers/orzame.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

namespace zop::windows::transfers {
namespace {

// The tests ask for the focus widget, and Qt names one only in an active window, so showing the
// window is not enough and its activation is waited for.
void showActive(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// Article A1 stands in both dobaarti and predarti, and B1 exists as an article of its own. A
// replacement of A1 by B1 therefore meets an existing target code and one table that it must leave
// alone.
class OrzameTest : public books::test::FirmTest {
protected:
    void SetUp() override {
        FirmTest::SetUp();
        c->exec("INSERT INTO sifranti.arti (sif_ar, naz_ar) VALUES ('B1', 'Čaj stari')");
        c->exec("INSERT INTO dobaarti (sif_ar) VALUES ('A1'), ('B1')");
        c->exec("INSERT INTO predarti (sif_ar) VALUES ('A1')");
    }
    std::unique_ptr<Orzame> opened() {
        // Orzame::open gives no window when the article list is taken, and the empty pointer is
        // passed on before showActive would use it. Callers must check the result.
        std::unique_ptr<Orzame> w(Orzame::open(*station));
        if (!w) return w;
        showActive(*w);
        return w;
    }
    // As the clerk types: the old code, Enter, the new code, Enter, and Enter on the button.
    void typeCodes(Orzame& w, const QString& from, const QString& to) {
        w.oldCode().setFocus();
        // Ctrl+A selects what an earlier round left in the field, so that the first key typed
        // replaces it.
        QTest::keyClick(&w.oldCode(), Qt::Key_A, Qt::ControlModifier);
        testing::type(&w.oldCode(), from);
        QTest::keyClick(&w.oldCode(), Qt::Key_Return);
        // Enter has to move the focus by itself from field to field. The last check below matters
        // most, because press() sends its key to whatever widget has the focus.
        ASSERT_EQ(QApplication::focusWidget(), &w.newCode());
        QTest::keyClick(&w.newCode(), Qt::Key_A, Qt::ControlModifier);
        testing::type(&w.newCode(), to);
        QTest::keyClick(&w.newCode(), Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), w.findChild<QPushButton*>("zamenjaj"));
    }
    void press() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); } // on the focused button
    // The rows come in rowid order, so the result tells a row changed in place from one deleted
    // and added again, which would usually move to the end.
    QString codes(const char* table) {
        QStringList out;
        store::Statement st = c->prepare(
            QStringLiteral("SELECT sif_ar FROM %1 ORDER BY rowid").arg(table).toUtf8().constData());
        while (st.step())
            out << st.text(0);
        return out.join(',');
    }
};

TEST_F(OrzameTest, NoToTheQuestionLeavesAllAsItWasAndTheWindowOpen) {
    auto w = opened();
    ASSERT_TRUE(w);
    typeCodes(*w, "A1", "B1");
    testing::shoot(*w, "orzame");
    // The expected answer is queued before the key, because the question is asked and answered
    // while the key press is still being handled.
    prompts.expect("Res želiš zamenjati? Razveljavitev ni možna.", Answer::No, "Pozor");
    press();
    EXPECT_TRUE(prompts.done());
    // No is the default, as the replacement cannot be undone and a bare Enter must not start it.
    EXPECT_EQ(prompts.last().defaultAnswer, Answer::No);
    EXPECT_EQ(prompts.last().icon, Icon::Question);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(codes("sifranti.arti"), "A1,A2,B1");
    EXPECT_EQ(codes("dobaarti"), "A1,B1");

    // A part of the message is enough for expect: the same question was given in full above. The
    // focus is still on the button after No, so the codes need not be typed again.
    prompts.expect("Res želiš zamenjati?", Answer::Yes, "Pozor");
    press();
    EXPECT_FALSE(w->isVisible());
    // Of the rows A1, A2, B1 the third is gone and the first now carries B1. The name below, that
    // of the former A1, confirms which of the two rows was kept.
    EXPECT_EQ(codes("sifranti.arti"), "B1,A2"); // A1's own row, renamed
    EXPECT_EQ(one("SELECT naz_ar FROM sifranti.arti WHERE sif_ar = 'B1'"), "Čaj zeleni");
    // Both lines now carry B1, the one that had it before and the one changed from A1.
    EXPECT_EQ(codes("dobaarti"), "B1,B1");
    // The lines in predarti are not part of the replacement and keep the old code.
    EXPECT_EQ(codes("predarti"), "A1");
}

TEST_F(OrzameTest, RefusedCodesAreSaidBeforeAnyQuestion) {
    // The empty new code comes first, while that field is still fresh: Ctrl+A with no key after it
    // would leave the code of an earlier round standing.
    struct Case {
        const char* from;
        const char* to;
        const char* said;
    } cases[] = {
        {"A1", "", "Nova šifra je prazna"},
        {"A1", "A1", "Šifri sta enaki"},
        {"a1", "B1", "Artikla s šifro a1 ni"}, // taken as typed, not in capitals
        {"Z9", "B1", "Artikla s šifro Z9 ni"},
    };
    auto w = opened();
    ASSERT_TRUE(w);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.said);
        typeCodes(*w, k.from, k.to);
        prompts.expect(QString::fromUtf8(k.said), Answer::Ok, "Napaka");
        // One message is queued for each case, and "Res želiš zamenjati?" is not among them, so
        // the codes are checked before the question.
        press();
        EXPECT_TRUE(prompts.done());
        EXPECT_TRUE(w->isVisible());
    }
    EXPECT_EQ(codes("sifranti.arti"), "A1,A2,B1");
    EXPECT_EQ(codes("dobaarti"), "A1,B1");
}

TEST_F(OrzameTest, TheWindowHasTheArticleListToItselfOrDoesNotOpen) {
    store::TableLock other(c->file("sifranti"), "arti"); // another station's replacement
    ASSERT_TRUE(other.tryUse(store::Use::Exclusive));
    prompts.expect("Tabelo artiklov arti ima odprto druga postaja ali okno", Answer::Ok, "Napaka");
    EXPECT_FALSE(Orzame::open(*station));
    EXPECT_TRUE(prompts.done());
    // The lock has to go before the window is opened again, as the window needs the table for
    // itself.
    other.release();

    auto w = opened();
    ASSERT_TRUE(w);
    // Even shared use is refused while the window is open, so the window holds the list
    // exclusively and not just for reading.
    EXPECT_FALSE(other.tryUse(store::Use::Shared));
    // Destroying the window gives the lock back; the exclusive use gained in the next line would
    // fail if anything of it were left.
    w.reset(); // closed: free again
    EXPECT_TRUE(other.tryUse(store::Use::Exclusive));
}

TEST_F(OrzameTest, ADocumentTableInUseElsewhereIsNamedAndNothingChanges) {
    auto w = opened();
    ASSERT_TRUE(w);
    // Taken after the window has opened, so the conflict comes up during the replacement itself,
    // after the clerk's Yes, and not at the opening.
    store::TableLock other(c->file("main"), "dobaarti");
    ASSERT_TRUE(other.tryUse(store::Use::Exclusive));
    typeCodes(*w, "A1", "B1");
    prompts.expect("Res želiš zamenjati?", Answer::Yes, "Pozor");
    prompts.expect("Tabelo dobaarti ima v izključni rabi druga postaja", Answer::Ok, "Napaka");
    press();
    EXPECT_TRUE(prompts.done());
    EXPECT_TRUE(w->isVisible());
    // The article list was free to change, yet it stays as it was: one table in use stops the
    // whole replacement, so articles and document lines cannot part ways.
    EXPECT_EQ(codes("sifranti.arti"), "A1,A2,B1");
    EXPECT_EQ(codes("dobaarti"), "A1,B1");
}

// ---- "Preveri knjižbe"

class OrpreveriTest : public books::test::FirmTest {
protected:
    void SetUp() override {
        FirmTest::SetUp();
        // The main window takes ownership of the area here and deletes it with itself, so the
        // plain new below needs no delete.
        main.setCentralWidget(area);
        main.resize(1000, 700);
        showActive(main);
    }
    QMainWindow main;
    QMdiArea* area = new QMdiArea;
};

TEST_F(OrpreveriTest, TheResultOpensInAWindowOfTheArea) {
    // A quantity without a price, which is what the check reports as "Ni cene" for document 1.
    c->exec("INSERT INTO dobaarti (sif_ar, kolicina, cena, sif_da) VALUES ('A1', 1000, 0, '1')");
    checkPostings(*station, area);
    ASSERT_EQ(area->subWindowList().size(), 1);
    auto* shown = dynamic_cast<shell::TextWindow*>(area->subWindowList()[0]->widget());
    ASSERT_TRUE(shown);
    // The trailing break belongs to the expected text, as each reported line ends with one.
    EXPECT_EQ(shown->text()->toPlainText(), "DOBAARTI     1 Ni cene \n"); // CR LF shown as one break
    testing::shoot(main, "orpreveri");
}

TEST_F(OrpreveriTest, AResultThatCannotBeWrittenIsSaidInPassing) {
    // A folder of that name blocks the result file: a folder cannot be opened for writing,
    // whatever rights the user has.
    ASSERT_TRUE(QDir(data()).mkdir("errors.txt"));
    checkPostings(*station, area);
    EXPECT_TRUE(area->subWindowList().isEmpty());
    // The message goes to the status bar of the window around the area. No prompt is queued, since
    // this failure does not stop the clerk.
    EXPECT_EQ(main.statusBar()->currentMessage(), "Cannot open or create output file");
}

TEST_F(OrpreveriTest, ATableThatCannotBeReadIsReportedAndTheRestShown) {
    // Without the column cena the check cannot read revearti, while the row added to zacearti is a
    // plain finding: a price but a quantity of 0. The report must still contain that one.
    c->exec("ALTER TABLE revearti DROP COLUMN cena");
    c->exec("INSERT INTO zacearti (sif_ar, kolicina, cena, sif_da) VALUES ('A1', 0, 100, '1')");
    prompts.expect("revearti", Answer::Ok);
    checkPostings(*station, area);
    EXPECT_TRUE(prompts.done());
    ASSERT_EQ(area->subWindowList().size(), 1);
    auto* shown = dynamic_cast<shell::TextWindow*>(area->subWindowList()[0]->widget());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text()->toPlainText(), "ZACEARTI     1 Ni količine \n");
}

} // namespace
} // namespace zop::windows::transfers
