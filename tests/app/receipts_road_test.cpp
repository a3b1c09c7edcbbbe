// The receipts' menu entries in the real main window: the picker runs to its end, and each chosen
// receipt gets an export window of its own beside the others.
#include "app/fixture.h"
#include "app/windows.h"
#include "ui/mover.h"
#include "windows/transfers/receipts.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace zop::app::test {
namespace {

using namespace windows::transfers;

// Only one level down is searched: `pad` must be a menu in the bar itself, and the caption a
// direct entry of it. Mnemonic ampersands and the shortcut text after the tab are cut off before
// comparing. No match gives null, which the tests assert on.
QAction* entry(QMenuBar& bar, const QString& pad, const QString& caption) {
    for (QAction* p : bar.actions())
        if (p->text().remove(u'&') == pad && p->menu())
            for (QAction* a : p->menu()->actions())
                if (a->text().remove(u'&').section(u'\t', 0, 0) == caption) return a;
    return nullptr;
}

class ReceiptRoad : public Installed {};

TEST_F(ReceiptRoad, TheMenuOpensAnExportWindowForEachChosenReceipt) {
    MainWindow& w = mainWindow(1, false, provideWindows);
    // Stored as 12 before 5, so the expected {5, 12} shows that the windows do not simply follow
    // the order of insertion.
    connection->exec("INSERT INTO prevpart (sif_dok) VALUES (12), (5)");
    QAction* out = entry(*w.menuBar(), "Orodja", "Izvoz prevzemnic");
    ASSERT_TRUE(out && out->isEnabled());
    bool ran = false;
    // Queued before the trigger, because `trigger()` does not return until the picker's modal loop
    // ends; the timer fires inside that loop. A failed assertion leaves only the lambda, so `ran`
    // tells the test whether the picker was reached.
    QTimer::singleShot(0, [&ran] {
        auto* picker = dynamic_cast<Orprev*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        ran = true;
        QTest::keyClick(&picker->mover().button(">>"), Qt::Key_Space);
        QTest::keyClick(picker->findChild<QPushButton*>("prenesi"), Qt::Key_Space);
    });
    out->trigger();
    EXPECT_TRUE(ran);
    std::vector<std::int64_t> shown;
    for (QMdiSubWindow* sub : w.area().subWindowList(QMdiArea::CreationOrder)) {
        EXPECT_EQ(sub->windowTitle(), "Izvoz prevzemnice");
        if (auto* e = dynamic_cast<Prenos_prevd*>(sub->widget())) shown.push_back(e->receipt());
    }
    EXPECT_EQ(shown, (std::vector<std::int64_t>{5, 12}));

    QAction* in = entry(*w.menuBar(), "Orodja", "Uvoz prevzemnice");
    ASSERT_TRUE(in && in->isEnabled());
    in->trigger();
    ASSERT_NE(w.area().activeSubWindow(), nullptr);
    EXPECT_NE(dynamic_cast<Orprevuvoz*>(w.area().activeSubWindow()->widget()), nullptr);
}

} // namespace
} // namespace zop::app::test
