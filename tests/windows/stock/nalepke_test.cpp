// The label queue window, driven by keys over a fresh installation: labels for an article and for a
// group, the export for the outside label program, and the label printer without its library, not
// ready, and printing.
#include "books/console/firm.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/stock/label_queue.h"
#include "dbf/table.h"
#include "report/layout.h"
#include "store/cursor.h"
#include "store/installation.h"
#include "support/shots.h"
#include "support/windows.h"
#include "ui/grid.h"
#include "ui/list_box.h"
#include "ui/lookup.h"
#include "windows/stock/nalepke.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

namespace zop::windows::stock {
namespace {

using testing::enter;
namespace col = zop::col;

class Labels : public books::test::FirmTest {
protected:
    void SetUp() override {
        FirmTest::SetUp();
        c->exec("INSERT INTO sifranti.grup (sif_gr, naz_gr) VALUES ('G1', 'Pisarna')");
        c->exec("INSERT INTO sifranti.arti (sif_ar, naz_ar, sif_gr, em_ar, mpcena_ar) VALUES "
                "('B1', 'Svinčnik', 'G1', 'KOS', 120), ('B2', 'Radirka', 'G1', 'KOS', 80)");
        w = std::make_unique<Nalepke>(*station);
        w->resize(1000, 640);
        w->show();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    QStringList queued() {
        QStringList out;
        for (const store::Row& r : books::stock::LabelQueue(*station).rows())
            out << r[col::sif_ar];
        return out;
    }
    void copies(const char* n) {
        enter(w->findChild<QWidget*>(QStringLiteral("stevilo")), QString::fromLatin1(n));
    }
    std::unique_ptr<Nalepke> w;
};

TEST_F(Labels, AnArticleOrAGroupIsQueuedAsManyTimesAsCopiesSay) {
    // By keys: the code, the copies, Enter on "Dodaj".
    enter(&w->code().box(), "A1");
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("naz_ar"))->text().trimmed(), "Čaj zeleni");
    QWidget* copies = QApplication::focusWidget();
    ASSERT_EQ(copies, w->findChild<QWidget*>(QStringLiteral("stevilo")));
    QTest::keyClick(copies, Qt::Key_A, Qt::ControlModifier);
    testing::type(copies, QStringLiteral("3"));
    QTest::keyClick(copies, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), &w->button(QStringLiteral("Dodaj")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(queued(), QStringList({"A1", "A1", "A1"}));
    EXPECT_EQ(w->grid().model()->rowCount(), 3);

    auto* group = w->findChild<ui::ListBox*>(QStringLiteral("sif_gr"));
    group->setFocus();
    QTest::keyClicks(group, "Pis");
    QTest::keyClick(group, Qt::Key_Return);
    this->copies("2");
    w->button(QStringLiteral("Dodaj glavno grupo")).click();
    EXPECT_EQ(queued(), QStringList({"A1", "A1", "A1", "B2", "B2", "B1", "B1"})); // Radirka, Svinčnik
    testing::shoot(*w, "nalepke");

    // A price overtyped in the grid is in the shared queue at once.
    ui::Grid& grid = w->grid();
    grid.setFocus();
    grid.setCurrentIndex(grid.model()->index(3, 4));
    QTest::keyClick(&grid, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, &grid);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    testing::type(editor, QStringLiteral("0,75"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the editor hands its text over queued
    EXPECT_EQ(books::stock::LabelQueue(*station).rows().at(3)[col::mpcena_ar], Decimal::mustParse("0.75"));

    grid.selectRow(0);
    prompts.expect("Res želiš zbrisati ?", Answer::Yes, "Brisanje");
    w->button(QStringLiteral("Briši")).click();
    EXPECT_EQ(queued().size(), 6);
    prompts.expect("Res želiš zbrisati ?", Answer::No, "Brisanje");
    w->button(QStringLiteral("Briši Vse")).click();
    EXPECT_EQ(queued().size(), 6);
    EXPECT_TRUE(prompts.done());
}

// "Winlabel" answered No keeps the queue and leaves barcode written all the same; "Citoh" without
// the printer's library says so, and with a printer that is not ready prints nothing; neither
// empties the queue.
// The layout dialog opens where the label layouts are: among those shipped on a fresh
// installation, whose data folder holds none; in common/ once the firm keeps its own there.
TEST_F(Labels, TheLayoutDialogOpensWhereTheLabelLayoutsAre) {
    auto asked = [&] {
        prompts.expectDialog(Prompt::OpenFile, {}); // none chosen: nothing shown
        w->findChild<QPushButton*>(QStringLiteral("Pregled"))->click();
        EXPECT_TRUE(prompts.done());
        return QDir(prompts.last().start).canonicalPath();
    };
    const QString shipped = QDir(report::Finder::shipped()).canonicalPath();
    ASSERT_TRUE(QFile::exists(shipped + QStringLiteral("/nalepke.frx")));
    EXPECT_EQ(asked(), shipped);
    const QString common = installation->resolve(QStringLiteral("common"));
    ASSERT_TRUE(
        QFile::copy(shipped + QStringLiteral("/nalepke.frx"), common + QStringLiteral("/NALEPKE.FRX")));
    EXPECT_EQ(asked(), QDir(common).canonicalPath());
}

TEST_F(Labels, TheExportAndTheLabelPrinterLeaveTheQueue) {
    books::stock::LabelQueue(*station).add({"A1", "Čaj zeleni", "KOS", "1", {}, {}, Decimal(15)}, 2);
    w->refresh();
    prompts.expect("Res želiš zbrisati ?", Answer::No, "Brisanje");
    w->button(QStringLiteral("Winlabel")).click();
    EXPECT_EQ(queued().size(), 2);
    dbf::Table exported = dbf::Table::open(installation->freeTable(tables::barcode, data()));
    EXPECT_EQ(exported.recordCount(), 2u);

    w->button(QStringLiteral("Citoh")).click();
    EXPECT_EQ(w->notice(), "FAILURE!!");

    QDir().mkpath(installation->devices());
    ASSERT_TRUE(QFile::copy(QStringLiteral(EZ495_RECORDER),
                            installation->devices() + QStringLiteral("/libEZ495.so")));
    const QString record = dir.filePath(QStringLiteral("calls.txt"));
    qputenv("EZ495_RECORD", record.toLocal8Bit());
    qputenv("EZ495_READY", "0");
    w->button(QStringLiteral("Citoh")).click();
    EXPECT_EQ(w->notice(), "PRINTER ERROR");
    qputenv("EZ495_READY", "1");
    w->button(QStringLiteral("Citoh")).click();
    qunsetenv("EZ495_RECORD");
    qunsetenv("EZ495_READY");
    QFile f(record);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count("printbar("), 2);
    EXPECT_EQ(queued().size(), 2);

    prompts.expect("Res želiš zbrisati ?", Answer::Yes, "Brisanje");
    w->button(QStringLiteral("Winlabel")).click();
    EXPECT_TRUE(queued().isEmpty());
    EXPECT_TRUE(prompts.done());
}

} // namespace
} // namespace zop::windows::stock
