// The shell's own windows driven by keys: the console, the about box, the two table tools, the
// text window and help. With ZOP_SHOTS set to a folder, each test leaves a picture of its window.
#include "books/console/firm.h"
#include "dbf/table.h"
#include "store/dbf_table.h"
#include "support/keys.h"
#include "support/shots.h"
#include "windows/shell/command_prompt.h"
#include "windows/shell/help_viewer.h"
#include "windows/shell/table_tools.h"
#include "windows/shell/text_window.h"
#include "windows/shell/zopvizi.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

namespace zop::windows::shell {
namespace {

using books::console::WindowEntry;
using books::console::Windows;

// The window has to be shown and active before a test sets the focus in it. A failed wait ends
// only this helper, not the test.
void showActive(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
}

using testing::shoot;

// Works on the firm that FirmTest sets up: the station, the queued prompts and one(), which reads
// a single value straight from the database, come from there. The console is given a small window
// list instead of the program's own.
class ShellWindows : public books::test::FirmTest {
protected:
    // Text goes in at the cursor, so a test that replaces the value of a grid cell first selects
    // everything in its editor.
    void enter(QWidget* w, const QString& text) {
        testing::type(w, text);
        QTest::keyClick(w, Qt::Key_Return);
        QApplication::processEvents(); // a grid's editor hands its value over in a queued call
    }
    // The first function tells the console which windows exist: only prev does, and it needs level
    // 2. The second notes the name instead of opening anything. It uses `opened`, which is
    // declared after it; that works because it runs only when a window is opened, long after
    // construction.
    Windows windows{[](const QString& name) -> std::optional<WindowEntry> {
                        if (name == QLatin1String("prev")) return WindowEntry{true, 2};
                        return std::nullopt;
                    },
                    [this](const QString& name, const QString&) { opened << name; }};
    QStringList opened;
};

TEST_F(ShellWindows, ConsoleRunsLinesKeepsAHistoryAndShowsRefusalsInThePane) {
    // Level 1 is below what the refusals further down require: the UPDATE is turned away and prev
    // needs level 2.
    logIn(1);
    Command_prompt w(*station, windows);
    w.resize(900, 420);
    showActive(w);
    EXPECT_TRUE(w.windowTitle().isEmpty());
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    QLineEdit* line = w.commandLine();
    line->setFocus();

    enter(line, QStringLiteral("SELECT sif_ar, naz_ar, pcena_ar, sta_ar FROM arti ORDER BY sif_ar"));
    EXPECT_TRUE(line->text().isEmpty());
    QString pane = w.pane()->toPlainText();
    EXPECT_TRUE(pane.contains(QStringLiteral("> SELECT sif_ar")));
    // Prices and stock are kept as whole numbers, 1250 and 10500, and the console prints them with
    // the column's decimals: two for pcena_ar, three for sta_ar. It uses a decimal point, where
    // the table browser shows a comma.
    EXPECT_TRUE(pane.contains(QStringLiteral("A1     Čaj zeleni    12.50 10.500"))) << pane.toStdString();
    EXPECT_TRUE(pane.contains(QStringLiteral("(2 vrstici)")));

    enter(line, QStringLiteral("UPDATE arti SET pcena_ar = 1"));
    EXPECT_TRUE(w.pane()->toPlainText().contains(QStringLiteral("Zavrnjeno: Pisati v bazo sme")));
    enter(line, QStringLiteral("SELECT ges_up FROM upor"));
    EXPECT_TRUE(w.pane()->toPlainText().contains(QStringLiteral("Zavrnjeno: Gesel (stolpec ges_up)")));
    enter(line, QStringLiteral("open prev"));
    EXPECT_TRUE(w.pane()->toPlainText().endsWith(
        QStringLiteral("Zavrnjeno: Okno prev potrebuje stopnjo 2 (tvoja je 1).")));
    // The refused window must not have reached the opening function either; the message alone
    // would not prove that.
    EXPECT_TRUE(opened.isEmpty());

    // An SQL error comes in a message box, unlike the refusals above, which are written in the
    // pane. The line is emptied all the same.
    prompts.expect(QStringLiteral("syntax error"), Answer::Ok, QStringLiteral("Napaka v ukazni vrstici"));
    enter(line, QStringLiteral("SELEC 1"));
    EXPECT_EQ(prompts.last().icon, Icon::Warning);
    EXPECT_TRUE(line->text().isEmpty());

    // QUIT is not run: the pane, the history and the line stay.
    const QString before = w.pane()->toPlainText();
    enter(line, QStringLiteral("quit"));
    EXPECT_EQ(line->text(), QStringLiteral("quit"));
    EXPECT_EQ(w.pane()->toPlainText(), before);
    // "quit" is still in the line and is removed before the history is walked.
    line->clear();

    // Up goes from the newest line to older ones, and refused and failed lines are kept too. After
    // three steps up the line holds the ges_up query, so one step down gives "open prev" again.
    for (const char* expected : {"SELEC 1", "open prev", "SELECT ges_up FROM upor"}) {
        QTest::keyClick(line, Qt::Key_Up);
        EXPECT_EQ(line->text(), QString::fromUtf8(expected));
    }
    QTest::keyClick(line, Qt::Key_Down);
    EXPECT_EQ(line->text(), QStringLiteral("open prev"));
    shoot(w, "console");

    // Another console has a history of its own.
    Command_prompt other(*station, windows);
    EXPECT_TRUE(other.history().lines().isEmpty());
    // The five lines are two SELECTs, the UPDATE, "open prev" and "SELEC 1"; "quit" is not
    // counted.
    EXPECT_EQ(w.history().lines().size(), 5);
}

TEST_F(ShellWindows, ConsoleShowsALongLineRunningAndEscapeStopsIt) {
    logIn(1);
    Command_prompt w(*station, windows);
    showActive(w);
    QLineEdit* line = w.commandLine();
    line->setFocus();
    bool modal = false;
    QString title;
    // enter() returns only when the command has ended, so Escape has to come from a timer that
    // fires while the console waits.
    QTimer escape;
    escape.callOnTimeout([&] {
        // The timer runs every 20 ms and does nothing until the waiting dialog can be seen. The
        // dialog's state is copied into the test's variables here, because after Escape waiting()
        // is null and there is nothing left to ask.
        if (QDialog* wait = w.waiting(); wait && wait->isVisible()) {
            modal = wait->isModal();
            title = wait->windowTitle();
            shoot(*wait, "console_waiting");
            QTest::keyClick(wait, Qt::Key_Escape);
        }
    });
    escape.start(20);
    // The recursion has no end condition, so this query never finishes by itself. Only the Escape
    // sent by the timer ends it.
    enter(line,
          QStringLiteral("WITH RECURSIVE r(n) AS (SELECT count(*) FROM arti UNION ALL SELECT n + 1 FROM "
                         "r) SELECT count(*) FROM r"));
    EXPECT_TRUE(modal);
    EXPECT_EQ(title, QStringLiteral("Počakaj trenutek"));
    EXPECT_TRUE(w.pane()->toPlainText().endsWith(QStringLiteral("\nUkaz je prekinjen.")))
        << w.pane()->toPlainText().toStdString();
    EXPECT_EQ(w.waiting(), nullptr);
    EXPECT_TRUE(line->text().isEmpty());
    EXPECT_TRUE(line->isEnabled());
}

TEST_F(ShellWindows, ConsoleRefusesAWriteTooWideForItsColumnAndWritesNothing) {
    // Level 5 may write, so what stops the two updates below is the value and not the user's
    // level.
    logIn(5);
    Command_prompt w(*station, windows);
    showActive(w);
    QLineEdit* line = w.commandLine();
    line->setFocus();
    prompts.expect(QStringLiteral("ne gre v stolpec pcena_ar tabele arti"), Answer::Ok,
                   QStringLiteral("Napaka v ukazni vrstici"));
    enter(line, QStringLiteral("update arti set pcena_ar = 1e300"));
    prompts.expect(QStringLiteral("ne gre v stolpec sta_ar tabele arti"), Answer::Ok,
                   QStringLiteral("Napaka v ukazni vrstici"));
    // The second kind of misfit: text in a numeric column. SQLite itself would accept it, since
    // its column types do not force the type of a value.
    enter(line, QStringLiteral("update arti set sta_ar = 'abc' where sif_ar = 'A1'"));
    // Both articles are as before: 1250/10500 is 12,50 and 10,500, and 99/0 is 0,99 and no stock.
    // The first update had no WHERE, so either row could have been changed.
    EXPECT_EQ(one("SELECT group_concat(pcena_ar || '/' || sta_ar) FROM sifranti.arti"), "1250/10500,99/0");
}

TEST_F(ShellWindows, AboutBoxShowsTheVersionAndClosesOnOk) {
    // Set before the box is built, so that the text it shows can be told apart from any version
    // the test program has.
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3"));
    Zopvizi box;
    showActive(box);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Zop"));
    EXPECT_EQ(box.version()->text(), QStringLiteral("1.2.3"));
    EXPECT_TRUE(box.version()->isReadOnly());
    EXPECT_TRUE(box.windowFlags() & Qt::WindowStaysOnTopHint);
    // The two flags are joined, so the check fails if either button is there.
    EXPECT_FALSE(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(box.isModal());
    shoot(box, "about");
    QTest::keyClick(&box, Qt::Key_Return); // "V redu" is the default
    EXPECT_FALSE(box.isVisible());
}

TEST_F(ShellWindows, TableBrowserWritesAChangedCellAtOnceAndRefusesWhatTheColumnCannotHold) {
    // The file dialog is asked for inside openTableBrowser(), so its answer has to be queued
    // first.
    prompts.expectDialog(Prompt::OpenFile, installation->sifranti());
    TableBrowser* w = openTableBrowser(*station);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->tables(), nullptr);
    EXPECT_TRUE(w->tables()->findText(QStringLiteral("arti")) >= 0);
    w->choose(QStringLiteral("arti"));
    showActive(*w);
    QTableView* grid = w->grid();
    const int price = 7; // pcena_ar
    // The position is a fixed number; this check stops the test if the columns have moved, before
    // a value is typed into the wrong one.
    ASSERT_EQ(grid->model()->headerData(price, Qt::Horizontal).toString(), QStringLiteral("pcena_ar"));
    EXPECT_EQ(grid->model()->index(0, price).data().toString(), QStringLiteral("12,50"));
    EXPECT_EQ(grid->model()->index(0, price).data(Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));

    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, price));
    QTest::keyClick(grid, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    // F2 should have moved the focus to the cell's editor. If it is still on the grid, no editor
    // opened and the cast below would treat the grid as a line edit.
    ASSERT_NE(editor, grid);
    static_cast<QLineEdit*>(editor)->selectAll();
    enter(editor, QStringLiteral("13,755"));
    // 13,755 has one decimal too many and is rounded to 13,76, stored as the whole number 1376.
    // The grid shows the rounded value, not the one typed.
    EXPECT_EQ(one("SELECT pcena_ar FROM sifranti.arti WHERE sif_ar = 'A1'"), "1376");
    EXPECT_EQ(grid->model()->index(0, price).data().toString(), QStringLiteral("13,76"));
    shoot(*w, "table_browser");

    const int discount = 6; // rabat N(5,2)
    grid->setCurrentIndex(grid->model()->index(1, discount));
    QTest::keyClick(grid, Qt::Key_F2);
    editor = QApplication::focusWidget();
    static_cast<QLineEdit*>(editor)->selectAll();
    prompts.expect(QStringLiteral("rabat"), Answer::Ok, QStringLiteral("Napaka"));
    // Too many decimals are rounded, but too many digits before the comma are refused: 1234,5 has
    // four, more than rabat has room for. The stored 1000, which is 10,00, stays.
    enter(editor, QStringLiteral("1234,5"));
    EXPECT_EQ(one("SELECT rabat FROM sifranti.arti WHERE sif_ar = 'A2'"), "1000");
    w->close();
    delete w;

    // A free table is written in its own file.
    {
        // The block closes the file again before the browser opens it. The blank row gives the
        // grid a cell to edit.
        store::DbfTable labels(installation->nalepke());
        store::Row r = labels.blank(QDate(2026, 3, 2));
        labels.insert(r);
    }
    prompts.expectDialog(Prompt::OpenFile, installation->nalepke());
    TableBrowser* free = openTableBrowser(*station);
    ASSERT_NE(free, nullptr);
    // A free table is a file of its own with nothing to choose between, so there is no list of
    // tables; for the database above the list had to exist.
    EXPECT_EQ(free->tables(), nullptr);
    showActive(*free);
    free->grid()->setFocus();
    free->grid()->setCurrentIndex(free->grid()->model()->index(0, 1));
    QTest::keyClick(free->grid(), Qt::Key_F2);
    enter(QApplication::focusWidget(), QStringLiteral("Šipek"));
    // Reads the file anew through the lower dbf layer and finds the column by name, which also
    // proves that grid column 1 is naz_ar.
    EXPECT_EQ(dbf::Table::open(installation->nalepke()).read(1).text(u"naz_ar"), QStringLiteral("Šipek"));
    free->close();
    delete free;

    prompts.expectDialog(Prompt::OpenFile, QString()); // cancelled: nothing opens
    EXPECT_EQ(openTableBrowser(*station), nullptr);
}

TEST_F(ShellWindows, StructureEditorAsksBeforeCuttingAndWritesOnlyOnYes) {
    prompts.expectDialog(Prompt::OpenFile, installation->sifranti());
    StructureEditor* w = openStructureEditor(*station);
    ASSERT_NE(w, nullptr);
    w->choose(QStringLiteral("stm"));
    showActive(*w);
    QTableWidget* columns = w->columns();
    ASSERT_EQ(columns->rowCount(), 2);
    ASSERT_EQ(columns->item(1, 0)->text(), QStringLiteral("naz_sm"));
    const QString stored = one("SELECT group_concat(naz_sm) FROM sifranti.stm");
    // The name has to be longer than 3 characters, or narrowing the column to 3 would cut nothing
    // and no question would be asked.
    ASSERT_GT(stored.size(), 3);

    columns->setFocus();
    // Column 2 of this grid holds the width and column 0 the name. The three edits narrow naz_sm
    // to 3, rename the first column to sifra and add a new one.
    columns->setCurrentCell(1, 2);
    QTest::keyClick(columns, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    static_cast<QLineEdit*>(editor)->selectAll();
    enter(editor, QStringLiteral("3"));
    columns->setCurrentCell(0, 0);
    QTest::keyClick(columns, Qt::Key_F2);
    editor = QApplication::focusWidget();
    static_cast<QLineEdit*>(editor)->selectAll();
    enter(editor, QStringLiteral("sifra"));
    w->findChild<QPushButton*>(QStringLiteral("dodaj"))->click();
    // The new row becomes the current one, so F2 goes straight to its name. Its type and width are
    // left as offered, which gives the CHAR(10) seen at the end.
    EXPECT_EQ(columns->currentRow(), 2);
    QTest::keyClick(columns, Qt::Key_F2);
    editor = QApplication::focusWidget();
    static_cast<QLineEdit*>(editor)->selectAll();
    enter(editor, QStringLiteral("opomba"));
    shoot(*w, "structure_editor");

    auto* write = w->findChild<QPushButton*>(QStringLiteral("zapisi"));
    prompts.expect(QStringLiteral("Stolpec naz_sm bo ožji"), Answer::No,
                   QStringLiteral("Spremeni strukturo"));
    write->click();
    // After No nothing at all is written: the names are whole and the added column, which would
    // cut nothing, is missing too.
    EXPECT_EQ(one("SELECT group_concat(naz_sm) FROM sifranti.stm"), stored);
    EXPECT_EQ(one("SELECT count(*) FROM pragma_table_info('stm', 'sifranti') WHERE name = 'opomba'"), "0");

    // The edits are still in the grid after No, so the same click asks again and this time writes
    // them.
    prompts.expect(QStringLiteral("Stolpec naz_sm bo ožji"), Answer::Yes,
                   QStringLiteral("Spremeni strukturo"));
    write->click();
    // The first three characters of the joined names equal the cut name only because stm has a
    // single row.
    EXPECT_EQ(one("SELECT group_concat(naz_sm) FROM sifranti.stm"), stored.left(3));
    // All three edits arrive in one write. The renamed column keeps its place and its CHAR(4), and
    // the new one stands at the end.
    EXPECT_EQ(one("SELECT group_concat(name || ' ' || type, ', ') FROM pragma_table_info('stm', 'sifranti')"),
              "sifra CHAR(4), naz_sm CHAR(3), opomba CHAR(10)");
    EXPECT_TRUE(
        w->findChild<QLabel*>(QStringLiteral("stanje"))->text().contains(QStringLiteral("spremenjena")));
    w->close();
    delete w;
}

TEST_F(ShellWindows, TextWindowShowsTheFileReadOnlyAndFinds) {
    // Written as LOG.TXT but opened below as log.txt, so the window has to find the file whatever
    // the case of its name.
    QFile log(data() + QStringLiteral("/LOG.TXT"));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    // A1 stands in the first and the third line, which are text blocks 0 and 2; the searches below
    // go from one to the other and round again.
    log.write("A1    Čaj zeleni      zaloga -2,000\nA2    Šivanka         zaloga -1,000\nA1 spet\n");
    log.close();
    TextWindow w(*station, QStringLiteral("log.txt"));
    showActive(w);
    EXPECT_TRUE(w.text()->isReadOnly());
    EXPECT_TRUE(w.text()->toPlainText().startsWith(QStringLiteral("A1    Čaj zeleni")));
    // Where no font of fixed width is installed, the request for one is enough.
    EXPECT_TRUE(w.text()->font().fixedPitch() || w.text()->font().styleHint() == QFont::Monospace);
    w.text()->setFocus();
    QTest::keyClick(w.text(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(w.find()->hasFocus());
    enter(w.find(), QStringLiteral("A1"));
    EXPECT_EQ(w.text()->textCursor().blockNumber(), 0);
    QTest::keyClick(w.find(), Qt::Key_F3);
    EXPECT_EQ(w.text()->textCursor().blockNumber(), 2);
    QTest::keyClick(w.find(), Qt::Key_F3); // round again to the first
    EXPECT_EQ(w.text()->textCursor().blockNumber(), 0);
    w.find()->setText(QStringLiteral("nikjer"));
    // A text that is nowhere in the file gives false, so going round to the top does not turn into
    // an endless search.
    EXPECT_FALSE(w.findNext());
    shoot(w, "text_window");

    // A file that does not exist gives an empty window and its name in the status label, with no
    // message box.
    TextWindow missing(*station, QStringLiteral("errors.txt"));
    EXPECT_TRUE(missing.text()->toPlainText().isEmpty());
    EXPECT_TRUE(
        missing.findChild<QLabel*>(QStringLiteral("stanje"))->text().contains(QStringLiteral("errors.txt")));
}

TEST_F(ShellWindows, F1OpensHelpAtTheActiveWindowsSection) {
    // Collects the names of all help sections. A name may belong to one section only, or it would
    // be unclear which of them F1 should open.
    QStringList names;
    for (const HelpSection& s : helpFile()) {
        EXPECT_FALSE(s.body.trimmed().isEmpty()) << s.title.toStdString();
        for (const QString& n : s.names) {
            EXPECT_FALSE(names.contains(n)) << n.toStdString();
            names << n;
        }
    }
    for (const char* window :
         {"zop", "login", "meni", "command_prompt", "zopvizi", "spremeni_tabelo", "spremeni_strukturo",
          "besedilo", "poda", "nastavitev", "nadgrajevanje", "pomoc",
          // the entries of "Orodja" that run a procedure or a designer
          "spremeni_leto", "nadgradi_baze", "oblikovalnik_porocil", "oblikovalnik_nalepk",
          "prenos_v_novo_leto", "brisanje_neaktivnih"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(window))) << window;

    // `main` is declared before its children, which also live on the stack. They are destroyed
    // first and leave their parent, so it does not try to delete them.
    QWidget main;
    main.setObjectName(QStringLiteral("zop"));
    Command_prompt console(*station, windows, &main);
    // Makes the console an ordinary child inside `main` instead of a window of its own, so it
    // appears with `main` and the key can be sent there.
    console.setWindowFlags(Qt::Widget);
    QWidget* active = &console;
    // The function is asked at each key press and returns `active` by way of a reference, so
    // pointing `active` at another widget later is enough to change the answer.
    installHelpKey(&main, [&] { return active; });
    showActive(main);
    QTest::keyClick(&main, Qt::Key_F1);
    auto* viewer = main.findChild<HelpViewer*>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->section(), QStringLiteral("command_prompt"));
    EXPECT_TRUE(viewer->page()->toPlainText().contains(QStringLiteral("Ctrl+F12")));
    // A window without a section of its own gets the main window's.
    QWidget stranger(&main);
    stranger.setObjectName(QStringLiteral("nobeno"));
    active = &stranger;
    QTest::keyClick(&main, Qt::Key_F1);
    EXPECT_EQ(viewer->section(), QStringLiteral("zop"));
    // The second F1 turned the page in the viewer already open instead of making another one.
    EXPECT_EQ(main.findChildren<HelpViewer*>().size(), 1);
    viewer->open(QStringLiteral("spremeni_strukturo"));
    viewer->resize(1000, 640);
    // Lets the new size reach the layout before the widths are measured.
    QApplication::processEvents();
    // Every title of the contents stands whole.
    EXPECT_GE(viewer->contents()->viewport()->width(), viewer->contents()->sizeHintForColumn(0));
    shoot(*viewer, "help");
    // A QPointer becomes null when its object is destroyed, so it can be asked about a viewer that
    // no longer exists; `viewer` itself cannot.
    QPointer<HelpViewer> closing(viewer);
    viewer->activateWindow();
    QTest::keyClick(viewer->contents(), Qt::Key_Escape);
    // A window that deletes itself on closing only posts the deletion. No event loop is running
    // here to carry it out, so it is done by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull()); // Esc closes help, and the window goes
}

} // namespace
} // namespace zop::windows::shell
