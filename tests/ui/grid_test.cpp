// The grid of a document's lines and the drop-down lists, driven as a clerk drives them.
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/station.h"
#include "store/cursor.h"
#include "store/ddl.h"
#include "store/fixture.h"
#include "store/installation.h"
#include "store/sqlite_table.h"
#include "store/workspace.h"
#include "support/expected_prompts.h"
#include "support/shots.h"
#include "ui/goto_dialog.h"
#include "ui/grid.h"
#include "ui/list_box.h"

#include <QApplication>
#include <QHeaderView>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace zop::ui {
namespace {

namespace col = zop::col;

// Builds a small store with one document header, three article lines and two cost centres, then
// checks the widgets that show and edit such rows. The grid and the list box work through cursors
// opened on one workspace, so an edit goes from widget to cursor and is held there, while a
// separate table object reads what the store has. The station supplies the rows a list offers. The
// record number dialog needs no rows and runs in its own modal loop.
class GridTest : public store::test::StoreTest {
protected:
    void SetUp() override {
        c = station();
        store::createTable(*c, "main", tables::prevarti);
        store::createTable(*c, "sifranti", tables::stm);
        store::createTable(*c, "main", tables::prevpart);
        store::SqliteTable headers(*c, tables::prevpart);
        store::Row h = headers.blank(QDate(2026, 3, 2));
        // One blank header is enough: the list test needs a row for its cursor to stand on.
        headers.insert(h);
        store::SqliteTable lines(*c, tables::prevarti);
        // Entry order matters: C goes in third, and the grid test later reads it back as record 3.
        for (auto [code, quantity] : {std::pair{"A", "2"}, {"B", "3.5"}, {"C", "1"}}) {
            store::Row r = lines.blank(QDate(2026, 3, 2));
            r.set(col::sif_dok, Decimal(1));
            r.set(col::sif_ar, QString::fromLatin1(code));
            r.set(col::kolicina, Decimal::mustParse(quantity));
            r.set(col::cena, Decimal::mustParse("1234.5"));
            lines.insert(r);
        }
        store::SqliteTable centres(*c, tables::stm);
        // Entered with code 2 before code 1, so that entry order and code order differ and a list
        // that sorted by code would be noticed.
        for (auto [code, name] : {std::pair{"2", "Trgovina"}, {"1", "Skladišče"}}) {
            store::Row r = centres.blank(QDate(2026, 3, 2));
            r.set(col::sif_sm, QString::fromLatin1(code));
            r.set(col::naz_sm, QString::fromUtf8(name));
            centres.insert(r);
        }
        installation = std::make_unique<store::Installation>(dir.path());
        st = std::make_unique<books::Station>(*installation, dir.path(), *c, prompts);
        ws = std::make_unique<store::Workspace>(*c, QDate(2026, 3, 2));
    }

    // Members are destroyed in reverse order, so the workspace and the station go before the
    // connection they were built on.
    std::unique_ptr<store::Connection> c;
    std::unique_ptr<store::Installation> installation;
    testing::ExpectedPrompts prompts;
    std::unique_ptr<books::Station> st;
    std::unique_ptr<store::Workspace> ws;
};

TEST_F(GridTest, ShowsHeldLinesAndWritesAnEditedMarkThroughTheCursor) {
    // All three lines carry document 1, so this order leaves them tied, and the row numbers below
    // count on entry order.
    store::Cursor& lines = ws->open(tables::prevarti).orderBy(QStringLiteral("sif_dok"));
    Grid grid(lines);
    grid.column(QStringLiteral("Šifra"), col::sif_ar);
    grid.column(QStringLiteral("Količina"), col::kolicina);
    // Worked out from each row rather than stored: for line B, 3.5 x 1234.5 = 4320.75, shown
    // through the mask as 4.320,75.
    grid.computed(
        QStringLiteral("Skupaj"),
        [](const store::Row& r) { return store::Value(r[col::kolicina] * r[col::cena]); },
        QStringLiteral("999,999,999.99"));
    grid.column(QStringLiteral("1"), col::nalepke_1).editable = true;
    int flips = 0;
    grid.add({QStringLiteral("M"), QStringLiteral("nalepke_m")}).headerClicked = [&] { ++flips; };
    grid.column(QStringLiteral("Cena"), col::cena);
    grid.reload();
    QAbstractItemModel* m = grid.model();
    ASSERT_EQ(m->rowCount(), 3);
    EXPECT_EQ(m->index(1, 1).data().toString(), QStringLiteral("3,500"));
    EXPECT_EQ(m->index(1, 2).data().toString(), QStringLiteral("4.320,75"));
    // Masked with AlignRight because the role may carry vertical alignment bits as well.
    EXPECT_EQ(m->index(1, 2).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight, int(Qt::AlignRight));
    EXPECT_EQ(m->index(1, 5).data().toString(), QStringLiteral("1.234,50")); // money without a mask too
    ASSERT_TRUE(m->setData(m->index(2, 3), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(lines[col::nalepke_1]);
    EXPECT_EQ(lines[col::sif_ar], QStringLiteral("C")); // the cursor stands on the edited line
    EXPECT_EQ(store::SqliteTable(*c, tables::prevarti).read(3)->operator[](col::nalepke_1), false); // held
    // Emits the header's signal directly; section 4 is the "M" column, counting from 0.
    grid.horizontalHeader()->sectionClicked(4);
    EXPECT_EQ(flips, 1);
    // The edit left the cursor on C, so reading A afterwards proves that syncCursor moved it to
    // the selected row.
    grid.selectRow(0);
    ASSERT_TRUE(grid.syncCursor());
    EXPECT_EQ(lines[col::sif_ar], QStringLiteral("A"));
}

TEST_F(GridTest, AListStoresTheCodeOfTheChosenRowAndShowsWhatItHolds) {
    store::Cursor& lines = ws->open(tables::prevpart);
    lines.first();
    ListBox list(Binding::column(lines, col::sif_sm));
    list.rowsOf(*st, tables::stm, QString(), QStringLiteral("sif_sm"),
                {QStringLiteral("sif_sm"), QStringLiteral("naz_sm")});
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.itemText(0), QStringLiteral("2")); // in the order the cost centres were entered
    EXPECT_EQ(list.currentIndex(), -1);               // nothing chosen yet
    list.setCurrentIndex(1);
    ASSERT_TRUE(list.commit());
    EXPECT_EQ(lines[col::sif_sm], QStringLiteral("1"));
    // Code 2 sits at index 0, which shows that load matches by code and not by position.
    lines.set(col::sif_sm, "2");
    list.load();
    EXPECT_EQ(list.currentIndex(), 0);
    list.typed();
    list.setEditText(QStringLiteral("9"));
    ASSERT_TRUE(list.commit());
    EXPECT_EQ(lines[col::sif_sm], QStringLiteral("9")); // a typed code the list lacks
}

TEST_F(GridTest, GoToTakesARecordNumberOfAtLeastOne) {
    GotoDialog dialog;
    auto* number = dialog.findChild<QSpinBox*>(QStringLiteral("recno"));
    ASSERT_TRUE(number);
    EXPECT_EQ(number->value(), 1);
    // A spin box clamps to its range, so 0 becomes the minimum, 1.
    number->setValue(0);
    EXPECT_EQ(dialog.recordNumber(), 1);
    // Queued before exec, which blocks until the dialog closes; the timer fires inside the
    // dialog's own event loop.
    QTimer::singleShot(0, &dialog, [&] {
        zop::testing::shoot(dialog, "mpgoto");
        number->setValue(42);
        QTest::keyClick(number, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.recordNumber(), 42);
}

} // namespace
} // namespace zop::ui
