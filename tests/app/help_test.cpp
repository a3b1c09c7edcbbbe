// F1 opens help at the section named after the window that is active: every window the main menu
// opens, and every window an entry runs on its way, must have one.
#include "app/fixture.h"
#include "app/windows.h"
#include "windows/shell/help_viewer.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace zop::app::test {
namespace {

// The catalogue names behind every entry below these actions, the windows they run first included.
void namesBelow(const QList<QAction*>& actions, const Catalogue& catalogue, QStringList& names) {
    for (QAction* a : actions) {
        if (a->menu()) namesBelow(a->menu()->actions(), catalogue, names);
        const Entry* e = catalogue.find(a->objectName());
        if (!e) continue;
        names << e->name;
        for (const QString& first : e->needs)
            names << first;
    }
}

class Help : public Installed {};

TEST_F(Help, EveryMenuEntryHasItsSection) {
    MainWindow& w = mainWindow(5);
    QStringList names;
    namesBelow(w.menuBar()->actions(), *catalogue, names);
    // The bar as built: every catalogue entry on the menu stands in it.
    for (const Entry& e : catalogue->entries()) {
        if (e.onMenu) {
            EXPECT_TRUE(names.contains(e.name)) << e.name.toStdString();
        }
    }

    QStringList covered;
    for (const windows::shell::HelpSection& s : windows::shell::helpFile())
        covered << s.names;
    QStringList missing;
    for (const QString& n : names)
        if (!covered.contains(n, Qt::CaseInsensitive) && !missing.contains(n)) missing << n;
    EXPECT_EQ(missing, QStringList()) << "entries without a section in help/zop.md";
}

// F1 asks for the section of the window it is pressed in, the reports over the shared filter dialog
// among them.
TEST_F(Help, F1InAWindowAsksForItsOwnSection) {
    MainWindow& w = mainWindow(5, false, provideWindows);
    QStringList asked;
    catalogue->provide(QStringLiteral("pomoc"), [&](books::Station&, const QString& section) -> QWidget* {
        asked << section;
        return nullptr;
    });
    const QStringList windows = {"prev", "previz", "dobaiz", "prediz", "reveiz", "naroiz", "sklasta"};
    for (const QString& name : windows) {
        catalogue->open(name);
        QTest::keyClick(&w, Qt::Key_F1);
        w.area().closeAllSubWindows();
        QApplication::processEvents();
    }
    EXPECT_EQ(asked, windows);
}

} // namespace
} // namespace zop::app::test
