// The navigation toolbar and the pad "Premiki" follow the active window; Esc closes it unless it is
// in the edit state; the end of the run is asked for.
#include "app/fixture.h"
#include "app/navigation.h"
#include "app/windows.h"
#include "books/schema/columns.h"
#include "core/error.h"
#include "store/cursor.h"
#include "support/keys.h"
#include "ui/chart_window.h"
#include "ui/child_window.h"
#include "ui/lookup.h"
#include "ui/notice.h"
#include "windows/masterdata/siarti.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace zop::app::test {
namespace {

using ui::Op;

// These tests drive a main window through its actions, keys and catalogue, then read back the
// toolbar, the child windows, the focus and the messages. The fixture supplies the window, and
// mainWindow() has to run first in a test, with the user's level as its first argument.
// Activation, closing and focus partly travel through the event queue, hence the many calls of
// processEvents() before a look. Modal windows run a loop of their own, so whatever is to happen
// inside one is queued by a zero timer before it opens.
class WindowTest : public Installed {
protected:
    // The states of the twelve buttons, in the toolbar's order, as a string of 0 and 1.
    std::string buttons() const {
        // The character at index i belongs to Op(i), so the order of the enum and the constants
        // below must agree. Comparing one string shows the state of the whole toolbar in a single
        // failure message.
        std::string s;
        for (int i = 0; i < ui::opCount; ++i)
            s += window->navigation()->action(Op(i))->isEnabled() ? '1' : '0';
        return s;
    }
    // Gives null when the catalogue opens a window of another class, so a test that uses the
    // result should assert it first. The events are run so that the activation has reached the
    // toolbar before buttons() is read.
    CountersWindow* openCounters(const char* name) {
        QWidget* w = catalogue->open(QString::fromLatin1(name));
        QApplication::processEvents();
        return dynamic_cast<CountersWindow*>(w);
    }
    // Takes the inner widget, as the catalogue returns it. The MDI area knows the frame around it,
    // which is the widget's parent.
    void activate(QWidget* w) {
        window->area().setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
        QApplication::processEvents();
    }
};

//                          F P N L G N U S D U P T   (first ... tisk)
const std::string browse = "111111100111"; // delete off: only level 3 gets it
// Differs from browse at index 8 alone, the D for delete.
const std::string browse3 = "111111101111";
// Counted from 0, indexes 7 and 9 are on: save and undo, the two ways out of the edit state.
const std::string editing = "000000010100";
const std::string off = "000000000000";

// The flags belong to the window and not to the toolbar: two windows in different states are
// switched back and forth, and the buttons must change with them. Then come the cases where
// something else holds the activation: a window without flags, a dialog, a separate window and an
// open menu.
TEST_F(WindowTest, TheToolbarShowsTheFlagsOfWhicheverWindowIsActive) {
    mainWindow(2);
    EXPECT_EQ(buttons(), off); // no window open
    CountersWindow* a = openCounters("prev");
    ASSERT_TRUE(a);
    EXPECT_EQ(buttons(), browse);
    // No events are run between this call and the look at the buttons, so a change of state must
    // reach the toolbar directly.
    a->run(Op::Uredi);
    EXPECT_EQ(buttons(), editing);
    CountersWindow* b = openCounters("naro");
    EXPECT_EQ(buttons(), browse) << "the new window's own";
    activate(a);
    EXPECT_EQ(buttons(), editing) << "the first window's edit state is still there";
    QWidget* other = catalogue->open(QStringLiteral("previz")); // a window not on the base window
    QApplication::processEvents();
    EXPECT_EQ(buttons(), off);
    activate(b);
    EXPECT_EQ(buttons(), browse);
    // A modal window opened from a document window leaves every button off until it closes.
    std::string during;
    // Queued before exec(), because exec() returns only when the dialog closes. The timer fires in
    // the dialog's own loop, reads the buttons there and closes the dialog; without it the test
    // would stand still at exec().
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // A window becomes active some time after it is shown. Read too early, the buttons could
        // still be those of the document window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
        during = buttons();
        modal->close();
    });
    QDialog line(window.get());
    line.exec();
    showActive(*window); // as the window manager gives the focus back
    EXPECT_EQ(during, off);
    QApplication::processEvents();
    EXPECT_EQ(buttons(), browse);
    // So does a window of its own beside the main window (help, the about box) while it is active;
    // back from it, the window in the browse state is still the active one.
    QWidget beside;
    beside.show();
    QApplication::setActiveWindow(&beside);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&beside));
    EXPECT_EQ(buttons(), off);
    showActive(*window);
    EXPECT_EQ(buttons(), browse);
    // The pad "Premiki" open over it is no other window: its entries stay on.
    QMenu* premiki = window->menuBar()->findChild<QMenu*>(QStringLiteral("Premiki"));
    // Opens the pad as a click on the menu bar would. The wait that follows makes sure the popup
    // is on the screen when the buttons are read.
    window->menuBar()->setActiveAction(premiki->menuAction());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(premiki));
    QApplication::processEvents();
    EXPECT_EQ(buttons(), browse);
    premiki->close();
    other->close();
    b->close();
    // This window has been in the edit state since the first run(Op::Uredi), so it is brought back
    // to browsing before it is closed.
    a->run(Op::Undo);
    a->close(); // a window that closes itself takes its frame with it
    // processEvents() does not deliver deferred deletions, so they are sent by hand. Objects given
    // to deleteLater() are then gone before the windows are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_TRUE(window->area().subWindowList().isEmpty());
    EXPECT_EQ(buttons(), off);
}

TEST_F(WindowTest, DeleteIsOnForLevelThreeOnlyAndAClickRunsTheActiveWindowsOperation) {
    mainWindow(3);
    CountersWindow* a = openCounters("prev");
    EXPECT_EQ(buttons(), browse3);
    window->navigation()->action(Op::Next)->trigger();
    // The window opens on the first row, DOBA, so one step of Next lands on DOBR. That the row
    // moved shows the click reached this window's table.
    EXPECT_EQ(a->activeTable()->row()[col::sif_tip], QStringLiteral("DOBR")) << "second in code order";
    window->navigation()->action(Op::Uredi)->trigger();
    EXPECT_TRUE(a->editing());
    // The keys of "Premiki" are the buttons' own: F9 saves.
    QTest::keyClick(window.get(), Qt::Key_F9);
    // The key went to the main window, not to the document window or a button, so it worked as the
    // shortcut of the save action.
    EXPECT_FALSE(a->editing());
}

// Follows the close action through its states: off with no window, on with one open, and without
// effect on a window being edited. Saving by F9 ends the edit state, after which the same key
// closes the window.
TEST_F(WindowTest, EscapeClosesTheActiveWindowUnlessItIsInTheEditState) {
    mainWindow(2);
    QAction* close = window->findChild<QAction*>(QStringLiteral("zapri_okno"));
    ASSERT_TRUE(close);
    EXPECT_FALSE(close->isEnabled()) << "no window open";
    CountersWindow* a = openCounters("prev");
    QApplication::processEvents();
    EXPECT_TRUE(close->isEnabled());
    a->run(Op::Uredi);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(window->area().subWindowList().size(), 1) << "the edit state keeps it open";
    QTest::keyClick(window.get(), Qt::Key_F9); // Save: the browse state
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(window->area().subWindowList().isEmpty());
    QApplication::processEvents();
    EXPECT_FALSE(close->isEnabled());
}

TEST_F(WindowTest, KonecAsksAndNoLeavesEverythingAsItWas) {
    mainWindow(1);
    catalogue->open(QStringLiteral("doba"));
    QAction* konec = window->findChild<QAction*>(QStringLiteral("Konec"));
    prompts.expect(QStringLiteral("Res želiš končati delo ?"), Answer::No, QStringLiteral("Opozorilo"));
    konec->trigger();
    // The fixture's ended reads -1 while the run has not been ended, and 0 once Yes has been
    // answered below.
    EXPECT_EQ(ended, -1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->area().subWindowList().size(), 1);
    // With No as the default, a hasty Enter keeps the program running.
    EXPECT_EQ(prompts.last().defaultAnswer, Answer::No);
    EXPECT_EQ(prompts.last().icon, Icon::Warning);
    // The close box asks the same; Yes ends the run.
    prompts.expect(QStringLiteral("Res želiš končati delo ?"), Answer::Yes, QStringLiteral("Opozorilo"));
    window->close();
    EXPECT_EQ(ended, 0);
}

TEST_F(WindowTest, AFailureAtAnEventIsShownByTheErrorHandlerAndTheRunGoesOn) {
    mainWindow(5);
    // Replaces the maker of this one window by a function that throws, as a table held open
    // elsewhere would make it do.
    catalogue->provide(QStringLiteral("sipart"), [](books::Station&, const QString&) -> QWidget* {
        throw Error(ErrorCode::InUse, QStringLiteral("Tabela part je v uporabi"), QStringLiteral("open"),
                    QStringLiteral("part"));
    });
    // The message is built from the error's number and its text: ErrorCode::InUse appears as 32.
    // The operation and the table name passed to Error are not part of it.
    prompts.expect(QStringLiteral("Napaka: 32 Tabela part je v uporabi"), Answer::Ok,
                   QStringLiteral("Napaka"));
    // The exception rises inside trigger(), under Qt's signal delivery, and has to be caught
    // before it passes back to this line. The second open below shows that the catalogue still
    // works afterwards.
    window->findChild<QAction*>(QStringLiteral("sipart"))->trigger();
    EXPECT_TRUE(window->area().subWindowList().isEmpty());
    catalogue->open(QStringLiteral("doba"));
    EXPECT_EQ(window->area().subWindowList().size(), 1);
}

TEST_F(WindowTest, CtrlF12OpensAConsoleAtEveryPressForEveryUserAndF1HelpAtTheActiveWindow) {
    mainWindow(1);
    QStringList help;
    catalogue->provide(QStringLiteral("pomoc"), [&](books::Station&, const QString& section) -> QWidget* {
        help << section;
        return nullptr;
    });
    QTest::keyClick(window.get(), Qt::Key_F12, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_F12, Qt::ControlModifier);
    // Two presses give two consoles: the key does not bring an open one to the front instead.
    EXPECT_EQ(opened.count(QStringLiteral("command_prompt")), 2)
        << "level 5 from the console, never by the key";
    QTest::keyClick(window.get(), Qt::Key_F1);
    // value() yields an empty string when nothing was noted, so a missing call fails the
    // comparison and does not break off the test run.
    EXPECT_EQ(help.value(0), QStringLiteral("command_prompt"));
    // With the consoles gone there is no active child window, and the next F1 falls back to the
    // main window's section.
    window->area().closeAllSubWindows();
    QApplication::processEvents();
    QTest::keyClick(window.get(), Qt::Key_F1);
    EXPECT_EQ(help.value(1), QStringLiteral("zop")) << "the main window's own section";
}

TEST_F(WindowTest, AModalWindowOpensAsADialogAndAnotherAsAChildWindow) {
    mainWindow(5);
    QString during;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        during = modal ? modal->objectName() : QString();
        if (modal) modal->close();
    });
    // A modal window has come and gone by the time open() returns, so there is no widget to hand
    // back. The name is taken by the timer while the dialog is up.
    EXPECT_EQ(catalogue->open(QStringLiteral("ornastav")), nullptr);
    EXPECT_EQ(during, QStringLiteral("ornastav"));
    EXPECT_TRUE(window->area().subWindowList().isEmpty());
    QWidget* child = catalogue->open(QStringLiteral("sipart"));
    ASSERT_TRUE(child);
    EXPECT_EQ(window->area().subWindowList().value(0)->widget(), child);
    EXPECT_EQ(child->windowTitle(), QStringLiteral("Poslovni partnerji"));
}

TEST_F(WindowTest, TheShellsOwnWindowsOpenCentredAtTheirSizeWithTheirOwnButtons) {
    mainWindow(5);
    provideWindows(*catalogue);
    prompts.expectDialog(Prompt::OpenFile, data() + QStringLiteral("/zop.dbc"));
    window->findChild<QAction*>(QStringLiteral("spremeni_tabelo"))->trigger();
    QTest::keyClick(window.get(), Qt::Key_F12, Qt::ControlModifier);
    QApplication::processEvents();
    // The viewport is the part of the area that child windows can use, so the sizes and centres
    // below are measured against it.
    const QSize room = window->area().viewport()->size();
    ASSERT_EQ(window->area().subWindowList().size(), 2);
    for (QMdiSubWindow* sub : window->area().subWindowList()) {
        SCOPED_TRACE(sub->widget()->objectName().toStdString());
        QSize chose = sub->widget()->size();
        // The expected size gives way to a small area. In a viewport 1000 by 420 the widget must
        // be at least 700 wide and min(400, 360) = 360 high; the 40 and 60 leave room around it.
        EXPECT_GE(chose.width(), std::min(700, room.width() - 40)) << "not shrunk to its smallest";
        EXPECT_GE(chose.height(), std::min(400, room.height() - 60));
        QPoint middle = sub->geometry().center(), centre = QRect(QPoint(), room).center();
        // QRect::center() works in whole pixels, so halves are lost for the frame and for the
        // area. Two pixels of tolerance absorb that.
        EXPECT_LE(std::abs(middle.x() - centre.x()), 2);
        EXPECT_LE(std::abs(middle.y() - centre.y()), 2);
    }
    QMdiSubWindow* console = window->area().activeSubWindow();
    ASSERT_EQ(console->widget()->objectName(), QStringLiteral("command_prompt"));
    EXPECT_FALSE(console->windowFlags() & Qt::WindowMinimizeButtonHint) << "the console has none";
    EXPECT_TRUE(console->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(console->windowFlags() & Qt::WindowCloseButtonHint);
    // The text window, which no menu entry opens: log.txt or errors.txt of the data folder.
    QWidget* text = catalogue->open(QStringLiteral("besedilo"), QStringLiteral("errors.txt"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->windowTitle(), QStringLiteral("errors.txt"));
    EXPECT_EQ(catalogue->levelOf(QStringLiteral("besedilo")), 5);
    // The file name may not lead out of the data folder: a path with ".." is refused by an
    // exception and no window opens.
    EXPECT_THROW(catalogue->open(QStringLiteral("besedilo"), QStringLiteral("../PODA.DBF")), Error);
}

// A window that opens maximised (the analyses, the till) fills the main window's area.
TEST_F(WindowTest, AWindowThatOpensMaximisedFillsTheArea) {
    mainWindow(5);
    provideWindows(*catalogue);
    for (const char* name : {"analiza", "malo"}) {
        SCOPED_TRACE(name);
        QWidget* w = catalogue->open(QString::fromLatin1(name));
        ASSERT_TRUE(w);
        QApplication::processEvents();
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_TRUE(sub);
        EXPECT_TRUE(sub->isMaximized());
        // Being marked as maximised is not enough; the frame must also measure exactly what the
        // viewport offers.
        EXPECT_EQ(sub->size(), window->area().viewport()->size());
        sub->close();
        QApplication::processEvents();
    }
}

TEST_F(WindowTest, AWindowUnderAChartThatClosesComesBackAsItWas) {
    mainWindow(5);
    auto* caller = new QWidget;
    caller->resize(500, 300);
    QMdiSubWindow* sub = window->area().addSubWindow(caller);
    // An odd place and size, unlike what the area would choose, so that the comparison at the end
    // can tell a restored window from one laid out anew.
    sub->move(40, 30);
    sub->show();
    QApplication::processEvents();
    const QRect before = sub->geometry();
    ui::openChart(caller, ui::ChartData{QStringLiteral("Graf po mesecih"), {}});
    QApplication::processEvents();
    ASSERT_EQ(window->area().subWindowList().size(), 2);
    window->area().activeSubWindow()->close();
    QApplication::processEvents();
    EXPECT_EQ(window->area().activeSubWindow(), sub);
    // By default QMdiArea passes the maximised state on to the window it activates next. The
    // caller must not inherit it from the chart that closed.
    EXPECT_FALSE(sub->isMaximized());
    EXPECT_EQ(sub->geometry(), before);
}

TEST_F(WindowTest, EscapeInAFilterWindowsChartClosesTheChartAloneAndTheFilterKeepsItsFocus) {
    mainWindow(5);
    provideWindows(*catalogue);
    window->show();
    window->activateWindow();
    catalogue->open(QStringLiteral("doba")); // a window under the filter, which must stay under
    QApplication::processEvents();
    QWidget* filter = catalogue->open(QStringLiteral("dobaiz"));
    QApplication::processEvents();
    ASSERT_TRUE(filter);
    // A QPointer turns null when its widget is deleted, so the later check can tell that the
    // filter was closed without touching a dangling pointer.
    QPointer<QWidget> alive(filter);
    // Finds the button by its caption with the hot key mark taken out, and gives null when there
    // is none. The lambda returns a QObject pointer, which the cast turns back into a button.
    auto* chart = qobject_cast<QPushButton*>([&]() -> QObject* {
        for (auto* b : filter->findChildren<QPushButton*>())
            if (b->text().remove(u'&') == QStringLiteral("Graf po mesecih")) return b;
        return nullptr;
    }());
    ASSERT_TRUE(chart);
    chart->setFocus();
    QTest::keyClick(chart, Qt::Key_Space);
    QApplication::processEvents();
    // The window underneath, the filter and its chart.
    ASSERT_EQ(window->area().subWindowList().size(), 3);
    // Sent to whatever holds the focus, as a real key would be, so the chart must have taken the
    // focus from the filter. One Escape may close one window: three become two.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_TRUE(alive) << "the filter window closed with its chart";
    EXPECT_EQ(window->area().subWindowList().size(), 2);
    ASSERT_TRUE(window->area().activeSubWindow());
    EXPECT_EQ(window->area().activeSubWindow()->widget(), filter);
    EXPECT_EQ(QApplication::focusWidget(), chart);
}

TEST_F(WindowTest, TheSmallCodeListsAndTheInterestRatesOpenFromSifrantiAtLevelTwo) {
    mainWindow(2);
    provideWindows(*catalogue);
    for (const char* name : {"sidavk", "sivalu", "sistm", "sideen", "sikart", "siobre"}) {
        SCOPED_TRACE(name);
        auto* entry = window->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_TRUE(entry);
        EXPECT_TRUE(entry->isEnabled());
        entry->trigger();
        QMdiSubWindow* sub = window->area().activeSubWindow();
        ASSERT_TRUE(sub);
        EXPECT_EQ(sub->widget()->objectName(), QString::fromLatin1(name));
        // Closed before the next name is tried, so the active window found there cannot be a
        // leftover of this round.
        sub->close();
    }
}

TEST_F(WindowTest, TheReceiptOpensFromNabavaAndFromTheMainToolbarAtLevelTwo) {
    mainWindow(2);
    provideWindows(*catalogue);
    // Two actions share this object name, and findChild() would return just one of them. Both
    // roads to the receipt are walked in the loop.
    const QList<QAction*> entries = window->findChildren<QAction*>(QStringLiteral("prev"));
    ASSERT_EQ(entries.size(), 2); // "Nabava", "Prevzem", "Vnos" and the toolbar's "Prevzemnica"
    for (QAction* entry : entries) {
        SCOPED_TRACE(entry->text().toStdString());
        EXPECT_TRUE(entry->isEnabled());
        entry->trigger();
        QMdiSubWindow* sub = window->area().activeSubWindow();
        ASSERT_TRUE(sub);
        EXPECT_EQ(sub->widget()->objectName(), QStringLiteral("prev"));
        EXPECT_EQ(sub->widget()->windowTitle(), QStringLiteral("Prevzemnica št. 0"));
        sub->close();
    }
}

// A window of many rows opens tall enough for every one of them, centred.
TEST_F(WindowTest, ADepositOpensWithEveryFieldAtItsHeight) {
    mainWindow(5);
    provideWindows(*catalogue);
    window->show();
    QWidget* w = catalogue->open(QStringLiteral("malopolo"));
    ASSERT_TRUE(w);
    QApplication::processEvents();
    QMdiSubWindow* sub = window->area().activeSubWindow();
    ASSERT_TRUE(sub);
    // A frame lower than its minimum size hint would squeeze the rows. The boxes are measured as
    // well, since a layout can take the missing height from them.
    EXPECT_GE(sub->height(), sub->minimumSizeHint().height());
    for (QLineEdit* box : w->findChildren<QLineEdit*>())
        if (box->isVisible()) {
            EXPECT_GE(box->height(), box->minimumSizeHint().height()) << box->objectName().toStdString();
        }
    const QPoint middle = sub->geometry().center(), centre = window->area().viewport()->rect().center();
    EXPECT_LE(std::abs(middle.y() - centre.y()), 2);
}

// The till fills the area, from its menu entry and from its key, at any level, with the seller
// to choose first.
TEST_F(WindowTest, TheTillOpensMaximisedByCtrlBWithTheFocusOnTheSeller) {
    mainWindow(1);
    provideWindows(*catalogue);
    window->show();
    // The focus widget of the application is null unless one of its windows is active, so the
    // check at the end depends on this.
    window->activateWindow();
    QAction* entry = window->findChild<QAction*>(QStringLiteral("malo"));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->shortcut(), QKeySequence(QStringLiteral("Ctrl+B")));
    EXPECT_TRUE(entry->isEnabled());
    QTest::keyClick(window.get(), Qt::Key_B, Qt::ControlModifier);
    QApplication::processEvents();
    QMdiSubWindow* sub = window->area().activeSubWindow();
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->widget()->objectName(), QStringLiteral("malo"));
    EXPECT_TRUE(sub->isMaximized());
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    EXPECT_TRUE(focus->inherits("QComboBox")) << focus->metaObject()->className();
    // Read through the property system, so the test needs neither the class of the till window nor
    // the header of the combo box.
    EXPECT_EQ(focus->property("currentText").toString(), QStringLiteral("ADMINISTRATOR"));
}

// Opening goes through the station's two functions, as a picker does it: one tells whether the
// level allows the window, the other opens it. While a modal picker is up the list must become its
// child, since the picker blocks input to the main window and everything in it.
TEST_F(WindowTest, APickersPlusOpensItsCodeListAboveThePickerWhenTheLevelReachesIt) {
    mainWindow(2);
    ASSERT_TRUE(station->openWindow && station->mayOpenWindow);
    EXPECT_TRUE(station->mayOpenWindow(QStringLiteral("sikopl")));
    EXPECT_FALSE(station->mayOpenWindow(QStringLiteral("siupor"))) << "level 5";
    QDialog picker(window.get());
    QWidget* above = nullptr;
    QTimer::singleShot(0, [&] {
        station->openWindow(QStringLiteral("sikopl"));
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("sikopl") && w->isVisible()) above = w;
        picker.close();
    });
    picker.exec();
    ASSERT_TRUE(above) << "a window of its own, not a child window the picker would block";
    // The picker lives on the stack until the test ends, so its child can still be examined after
    // exec() has returned. A list with nothing being edited stays with the picker.
    EXPECT_EQ(above->parentWidget(), &picker);
    EXPECT_TRUE(window->area().subWindowList().isEmpty());
}

// A message that waits for nobody stands in the status bar while the clerk goes on: the next field
// taking the focus does not cover it with its own text.
TEST_F(WindowTest, ANoticeOutlivesTheNextFocusChange) {
    mainWindow(2);
    auto* page = new QWidget;
    auto* first = new QLineEdit;
    auto* next = new QLineEdit;
    // Gives the second field a text of its own for the status bar. Without one, the focus change
    // would have nothing to put over the notice.
    next->setStatusTip(QStringLiteral("Vnesi naziv"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(first);
    layout->addWidget(next);
    ui::showChild(window->area(), page);
    QApplication::processEvents();
    const QString notice = QStringLiteral("Ne morem kreirati ali odpreti LOG.TXT datoteke");
    ui::showNotice(first, notice);
    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_TRUE(next->hasFocus());
    EXPECT_EQ(window->statusBar()->currentMessage(), notice);
}

// What "+" adds can be kept: over the picker the code list answers the toolbar's keys itself,
// and the picker closing while it holds a new row leaves it, row and all, in the area.
TEST_F(WindowTest, ARowAddedThroughAPickersPlusCanBeSavedAndOutlivesThePicker) {
    mainWindow(2, true, [](Catalogue& c) {
        c.provide(QStringLiteral("siarti"), [](books::Station& s, const QString&) -> QWidget* {
            return new windows::masterdata::Siarti(s);
        });
    });
    QDialog picker(window.get());
    // Whether the list outlives the picker is the question here, so it is held by a pointer that
    // turns null if the list is deleted.
    QPointer<windows::masterdata::Siarti> above;
    QTimer::singleShot(0, [&] {
        station->openWindow(QStringLiteral("siarti"));
        QApplication::processEvents();
        above = picker.findChild<windows::masterdata::Siarti*>();
        // Without the list the remaining steps cannot run. The picker is closed all the same, or
        // exec() would never return; the assertion after it then reports the failure.
        if (!above) {
            picker.close();
            return;
        }
        QLineEdit& code = above->codeBox().box();
        // Typing a code the list lacks and pressing Enter asks whether to add it, and the scripted
        // Yes starts a new row. The old text is selected first so that the typed code replaces it.
        auto add = [&](const char* typed) {
            prompts.expect("Želiš dodati zapis ?", Answer::Yes, "Dodajanje");
            code.setFocus();
            code.selectAll();
            testing::type(&code, QString::fromLatin1(typed));
            QTest::keyClick(&code, Qt::Key_Return);
        };
        add("N1");
        EXPECT_TRUE(above->editing());
        // Ctrl+U and F3 must work in the list itself, since the main window with the toolbar is
        // blocked by the picker.
        QApplication::setActiveWindow(above);
        QTest::keyClick(above, Qt::Key_U, Qt::ControlModifier);
        EXPECT_FALSE(above->editing()) << "undone by Ctrl+U";
        QTest::keyClick(above, Qt::Key_F3); // New opens the code box again
        EXPECT_EQ(QApplication::focusWidget(), &code);
        add("N2");
        EXPECT_TRUE(above->editing());
        // Closed on purpose with N2 neither saved nor undone. The list must then move from the
        // picker into the MDI area and stay in the edit state.
        picker.close();
    });
    picker.exec();
    ASSERT_TRUE(above);
    EXPECT_TRUE(prompts.done());
    ASSERT_EQ(window->area().subWindowList().size(), 1);
    EXPECT_EQ(window->area().subWindowList()[0]->widget(), above.data());
    EXPECT_TRUE(above->editing());
    EXPECT_EQ(above->rows()[col::sif_ar], "N2");
    // Drops the unsaved row, so that the window is no longer being edited when the fixture takes
    // everything down.
    above->run(Op::Undo);
}

TEST_F(WindowTest, UrediWorksOnTheFocusedField) {
    mainWindow(2);
    CountersWindow* a = openCounters("prev");
    a->run(Op::Uredi);
    auto* code = a->findChild<QLineEdit*>(QStringLiteral("sif_tip"));
    code->setFocus();
    code->selectAll();
    QMenu* pad = window->menuBar()->findChild<QMenu*>(QStringLiteral("Uredi"));
    // The entries are switched on and off when the pad is about to open. Emitting the signal does
    // this without showing a menu, and it has to be repeated after the cut before the new states
    // can be read.
    emit pad->aboutToShow();
    auto entry = [&](const char* name) { return pad->findChild<QAction*>(QString::fromUtf8(name)); };
    EXPECT_TRUE(entry("Kopiraj")->isEnabled());
    // Nothing has been changed in the field yet, so there is nothing to take back. After the cut
    // the entry comes on, and it restores DOBA, the code of the first row.
    EXPECT_FALSE(entry("Razveljavi")->isEnabled());
    entry("Izreži")->trigger();
    EXPECT_EQ(code->text(), QString());
    emit pad->aboutToShow();
    EXPECT_TRUE(entry("Razveljavi")->isEnabled());
    entry("Razveljavi")->trigger();
    EXPECT_EQ(code->text(), QStringLiteral("DOBA"));
    a->run(Op::Undo);
}

} // namespace
} // namespace zop::app::test
