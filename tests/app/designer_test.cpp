// "Poročila" and "Nalepke": the designers, driven by keys, with the menu bar they borrow.
#include "app/fixture.h"
#include "app/windows.h"
#include "report/report.h"
#include "ui/code_editor.h"
#include "ui/preview.h"
#include "windows/shell/designer.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace zop::app::test {
namespace {

using windows::shell::Designer;

const QByteArray stock = "title = \"Zaloga\"\n"                           // 1
                         "source = \"arti\"\n"                            // 2
                         "columns = [\n"                                  // 3
                         "  { title = \"Šifra\", value = \"sif_ar\" },\n" // 4
                         "  { title = \"Naziv\", value = \"naz_ar\" },\n" // 5
                         "]\n";                                           // 6

// The names on the menu bar from left to right: the menu's name where an entry has one, otherwise
// the action's own.
QStringList pads(MainWindow& w) {
    QStringList out;
    for (QAction* a : w.menuBar()->actions())
        out << (a->menu() ? a->menu()->objectName() : a->objectName());
    return out;
}

// Compared as a whole list, so the order counts as well as the names.
const QStringList programPads{"Nabava",   "Proizvodnja", "Prodaja", "Servis", "Inventura", "Izpisi",
                              "Šifranti", "Orodja",      "Pomoč",   "Konec",  "Uredi",     "Premiki"};

// Gives each test its own stock layout on disk, a way to open a designer through the menu, and the
// bytes of the file to compare.
class DesignerTest : public Installed {
protected:
    void SetUp() override {
        Installed::SetUp();
        layout = dir.filePath(QStringLiteral("zaloga.frx"));
        // The file closes at the end of SetUp, so its bytes are written out before a test opens
        // it.
        QFile f(layout);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(stock);
    }
    // A file that cannot be opened reads as empty and so never equals the stock text.
    QByteArray onDisk() const {
        QFile f(layout);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Chooses the menu entry, answering the file question with `file`.
    Designer* open(const char* entry, const QString& file) {
        // The first call makes the main window and later calls in the same test reuse it.
        MainWindow& w = window ? *window : mainWindow(4, false, provideWindows);
        // The answer must be queued before the trigger, since the question is asked and answered
        // before trigger() returns.
        prompts.expectDialog(Prompt::OpenFile, file);
        w.findChild<QAction*>(QString::fromLatin1(entry))->trigger();
        EXPECT_TRUE(prompts.done());
        const auto subs = w.area().subWindowList();
        // The list is in order of creation, so front() is the new designer only when an earlier
        // one has already gone. Null means that nothing opened or that the window is no Designer.
        return subs.isEmpty() ? nullptr : dynamic_cast<Designer*>(subs.front()->widget());
    }
    QString layout;
};

TEST_F(DesignerTest, CancellingTheFileQuestionOpensNothing) {
    for (const char* entry : {"oblikovalnik_porocil", "oblikovalnik_nalepk"}) {
        EXPECT_EQ(open(entry, {}), nullptr) << entry;
        EXPECT_TRUE(window->area().subWindowList().isEmpty());
        EXPECT_EQ(pads(*window), programPads);
    }
}

TEST_F(DesignerTest, TheBarIsTheDesignersWhileItIsOpenAndTheProgramsAgainAfter) {
    struct Case {
        const char* entry;
        QStringList bar;
    } cases[] = {
        {"oblikovalnik_porocil", {"Datoteka", "Urejanje", "Uredi", "Premiki"}},
        {"oblikovalnik_nalepk", {"Datoteka", "Urejanje"}},
    };
    for (const Case& c : cases) {
        Designer* d = open(c.entry, layout);
        ASSERT_TRUE(d) << c.entry;
        EXPECT_EQ(pads(*window), c.bar) << c.entry;
        d->menus().front()->findChild<QAction*>(QStringLiteral("zapri"))->trigger();
        // The subwindow goes and the bar comes back through the event loop, so both are polled
        // for; the next case needs an empty area.
        QTRY_VERIFY(window->area().subWindowList().isEmpty());
        QTRY_COMPARE(pads(*window), programPads);
        // The program's entries work again, the designer's among them.
        EXPECT_TRUE(window->findChild<QAction*>(QString::fromLatin1(c.entry))->isEnabled());
    }
    EXPECT_EQ(onDisk(), stock);
}

TEST_F(DesignerTest, AFaultShowsItsLineKeepsThePagesAndIsNotSavedOverTheFile) {
    Designer* d = open("oblikovalnik_porocil", layout);
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->report());
    EXPECT_TRUE(d->fault()->text().isEmpty());
    EXPECT_EQ(d->report()->layout().title, "Zaloga");
    // Kept to compare by address: a fault must leave this same report in place, and the mended
    // text must bring another.
    const report::Report* good = d->report();

    // "naz_ar" becomes "naz_arr" on line 5.
    ui::CodeEditor* text = d->text();
    QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(text, Qt::Key_Down);
    QTest::keyClick(text, Qt::Key_End);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(text, Qt::Key_Left);
    QTest::keyClicks(text, "r");
    QTRY_VERIFY(!d->fault()->text().isEmpty());
    EXPECT_TRUE(
        d->fault()->text().contains(QStringLiteral("vrstica 5: neznan stolpec ali spremenljivka »naz_arr«")))
        << d->fault()->text().toStdString();
    // Marked lines count from 1; 0, checked after the mend, means that none is marked.
    EXPECT_EQ(text->markedLine(), 5);
    EXPECT_EQ(d->report(), good) << "the last good pages stay";

    // Saving it asks, and No leaves the file as it was.
    prompts.expect(QStringLiteral("je napaka"), Answer::No, QStringLiteral("Poročila"));
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(prompts.done());
    EXPECT_EQ(onDisk(), stock);

    // Mended, the preview follows; so it does a new title.
    QTest::keyClick(text, Qt::Key_Backspace);
    QTRY_VERIFY(d->fault()->text().isEmpty());
    EXPECT_EQ(text->markedLine(), 0);
    EXPECT_NE(d->report(), good);
    QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_End);
    QTest::keyClick(text, Qt::Key_Left);
    QTest::keyClicks(text, " 2026");
    QTRY_COMPARE(d->report()->layout().title, QStringLiteral("Zaloga 2026"));
    ASSERT_TRUE(d->view());

    // Save writes the text as it stands; closing then asks nothing.
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    // "Zaloga" occurs once in the stock text, so the replacement changes the title alone.
    EXPECT_EQ(onDisk(), QByteArray(stock).replace("Zaloga", "Zaloga 2026"));
    d->close();
    QTRY_VERIFY(window->area().subWindowList().isEmpty());
}

TEST_F(DesignerTest, ClosingWithChangesAsksAndAFailedSaveIsSaidAndKeepsTheWindow) {
    Designer* d = open("oblikovalnik_nalepk", layout);
    ASSERT_TRUE(d);
    QTest::keyClicks(d->text(), "# ");
    // Prekliči stays; Ne closes without writing.
    prompts.expect(QStringLiteral("V datoteki zaloga.frx so neshranjene spremembe"), Answer::Cancel,
                   QStringLiteral("Nalepke"));
    // close() returns false when the window refuses to close, which is how Cancel shows here.
    EXPECT_FALSE(d->close());
    prompts.expect(QStringLiteral("neshranjene spremembe"), Answer::No);
    EXPECT_TRUE(d->close());
    QTRY_COMPARE(pads(*window), programPads);
    EXPECT_EQ(onDisk(), stock);

    // A layout of a folder that is not there: Da tries to write, is told it could not, and stays.
    Designer* lost = open("oblikovalnik_porocil", dir.filePath(QStringLiteral("ni/nova.frx")));
    ASSERT_TRUE(lost);
    EXPECT_TRUE(lost->report()) << "a new file starts as a small layout that runs";
    // Nothing was typed, yet closing asks: a layout begun for a file that does not exist counts as
    // unsaved.
    prompts.expect(QStringLiteral("neshranjene spremembe"), Answer::Yes);
    // The second prompt follows from the first answer: opening a file for writing does not create
    // the folder "ni", so the save fails.
    prompts.expect(QStringLiteral("ni mogoče shraniti"), Answer::Ok, QStringLiteral("Napaka"));
    EXPECT_FALSE(lost->close());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("ni/nova.frx"))));
    // The failed save left the changes unsaved, so closing asks again, and No lets the window go.
    prompts.expect(QStringLiteral("neshranjene spremembe"), Answer::No);
    EXPECT_TRUE(lost->close());
}

} // namespace
} // namespace zop::app::test
