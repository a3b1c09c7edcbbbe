// "Obnova skladišča" from the menu, and the stock engine's run with its question and its log,
// through the real catalogue and main window.
#include "app/fixture.h"
#include "app/windows.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

namespace zop::app::test {
namespace {

class StockJobs : public Installed {
protected:
    QString one(const char* sql) {
        store::Statement st = connection->prepare(sql);
        return st.step() ? st.text(0) : QString();
    }
};

TEST_F(StockJobs, TheRebuildRunsFromTheMenuAndTheEngineShowsItsLogWhenAsked) {
    MainWindow& w = mainWindow(1, false, provideWindows);
    // A receipt whose header is gone counts for the rebuild, not for the engine: the delivery then
    // issues from zero stock there.
    connection->exec(
        "INSERT INTO sifranti.arti (sif_ar, naz_ar, skl_ar, sta_ar) VALUES ('Z1', 'Žebelj', 1, 99000)");
    connection->exec(
        "INSERT INTO prevarti (sif_dok, sif_ar, kolicina, cena, znesek) VALUES (5, 'Z1', 3000, 100, 300)");
    connection->exec("INSERT INTO dobapart (sif_dok, datum_dok) VALUES (8, '2026-03-02')");
    connection->exec("INSERT INTO dobaarti (sif_dok, sif_ar, kolicina) VALUES (8, 'Z1', 5000)");

    QAction* rebuild = entry(w.menuBar()->actions(), QStringLiteral("Obnova skladišča"));
    ASSERT_TRUE(rebuild && rebuild->isEnabled());
    rebuild->trigger();
    EXPECT_EQ(one("SELECT sta_ar || ' ' || povcena_ar FROM sifranti.arti WHERE sif_ar = 'Z1'"), "-2000 100");

    prompts.expect(QStringLiteral("Izpis ima napake. Pokažem?"), Answer::Yes, QStringLiteral("Napaka"));
    catalogue->open(QStringLiteral("sklafilt"), {}, Catalogue::Gate::Everyone);
    EXPECT_TRUE(prompts.done());
    EXPECT_TRUE(QFile::exists(data() + "/TEMP.DBF"));
    QFile log(data() + "/log.txt");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().startsWith("Začetek izpisa \r\nNI ZALOGE PRI Z1"));
    ASSERT_EQ(w.area().subWindowList().size(), 1); // log.txt, beside whatever asked for the table
    EXPECT_TRUE(QApplication::activeModalWidget() == nullptr);
}

} // namespace
} // namespace zop::app::test
