// "Preveri knjižbe" and "Zamenjaj" from the menu of the real main window.
#include "app/fixture.h"
#include "app/windows.h"
#include "support/shots.h"
#include "windows/shell/text_window.h"
#include "windows/transfers/orzame.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

namespace zop::app::test {
namespace {

// Both tests trigger a menu action of a main window and look at what then stands in its MDI area.
// The first argument of mainWindow() is the user's level, so the enabled entry is tested along
// with the window it opens, and a message box is answered from the script held in prompts.
class Tools : public Installed {};

TEST_F(Tools, TheCheckRunsForEveryoneAndShowsItsResult) {
    MainWindow& w = mainWindow(1, false, provideWindows);
    connection->exec("INSERT INTO malodnev (sif_ar, kolicina, cena, sif_da) VALUES ('NI', 1000, 100, '1')");
    QAction* check = entry(w.menuBar()->actions(), QStringLiteral("Preveri knjižbe"));
    ASSERT_TRUE(check && check->isEnabled());
    check->trigger();
    ASSERT_EQ(w.area().subWindowList().size(), 1);
    auto* shown = dynamic_cast<windows::shell::TextWindow*>(w.area().subWindowList()[0]->widget());
    ASSERT_TRUE(shown);
    // The inserted row is the one counted here, under its article code NI. The text is compared
    // whole, padding and line end included, so a second finding would fail the test too.
    EXPECT_EQ(shown->text()->toPlainText(), "MALODNEV     1 Prazna šifra NI           \n");
}

TEST_F(Tools, TheReplacementOpensForTheAdministratorAsAChildWindow) {
    MainWindow& w = mainWindow(5, false, provideWindows);
    QAction* replace = entry(w.menuBar()->actions(), QStringLiteral("Zamenjaj"));
    ASSERT_TRUE(replace && replace->isEnabled());
    replace->trigger();
    ASSERT_EQ(w.area().subWindowList().size(), 1);
    EXPECT_TRUE(dynamic_cast<windows::transfers::Orzame*>(w.area().subWindowList()[0]->widget()));
    zop::testing::shoot(w, "orzame_main");
    // A second one would find the article list taken.
    prompts.expect(QStringLiteral("Tabelo artiklov arti ima odprto"), Answer::Ok, QStringLiteral("Napaka"));
    replace->trigger();
    EXPECT_TRUE(prompts.done());
    // The refused opening must leave no empty frame behind.
    EXPECT_EQ(w.area().subWindowList().size(), 1);
}

} // namespace
} // namespace zop::app::test
