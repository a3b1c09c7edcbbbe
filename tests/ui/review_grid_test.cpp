// The review grid over a window's cursor: held rows in their places, the grid and the cursor
// following each other, 200,000 articles read a page at a time, and cells typed in place.
#include "core/error.h"
#include "core/format.h"
#include "lookup_fixture.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "support/keys.h"
#include "ui/form.h"
#include "ui/review_grid.h"

#include <QLineEdit>
#include <QScrollBar>

namespace zop::ui::test {
namespace {

// `ws` is a member, so it outlives the windows and grids that the tests make as locals, which work
// on cursors opened from it.
class ReviewGridTest : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        ws = std::make_unique<store::Workspace>(*c, QDate(2026, 3, 2));
    }
    store::Cursor& articles() { return ws->open(tables::arti).orderBy(QStringLiteral("naz_ar")); }
    // The parent owns the grid and deletes it. The tests address columns by the order given here:
    // 0 code, 1 name, 2 price, 3 stock, of which only name and price are editable. The parent must
    // outlive the returned reference.
    static ReviewGrid& review(store::Cursor& cursor, QWidget& parent) {
        auto* g = new ReviewGrid(cursor, &parent);
        g->column(QStringLiteral("Šifra"), col::sif_ar);
        g->column(QStringLiteral("Naziv"), col::naz_ar).editable = true;
        g->column(QStringLiteral("MPC"), col::mpcena_ar).editable = true;
        g->column(QStringLiteral("Zaloga"), col::sta_ar);
        parent.resize(600, 300);
        showActive(parent);
        return *g;
    }
    // Lists only the rows in the grid's window, which is the whole list just when it fits into the
    // view.
    static QStringList names(ReviewGrid& g) {
        QStringList n;
        for (const store::Row& r : g.rows().window())
            n << r[col::naz_ar];
        return n;
    }
    // Reads the current row's name through the model, so it tells what the view highlights,
    // independently of where the cursor stands. It is empty when no row is current. Column 1 must
    // be the name, as review() sets it up.
    static QString highlighted(ReviewGrid& g) {
        int at = g.view().currentIndex().row();
        return at < 0 ? QString() : g.view().model()->index(at, 1).data().toString();
    }
    // F2 on the cell, the text typed over what it holds, Enter.
    static void typeInto(ReviewGrid& g, int row, int column, const QString& text) {
        g.view().setCurrentIndex(g.view().model()->index(row, column));
        QTest::keyClick(&g.view(), Qt::Key_F2);
        // F2 opens the cell's editor and gives it the focus, so the focus widget is how the test
        // gets hold of it. If the cell cannot be edited, the ASSERT ends this helper but not the
        // calling test.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        testing::type(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        for (int i = 0; i < 3; ++i) // the editor commits, then the grid shows the row where it now stands
            QCoreApplication::processEvents();
    }

    std::unique_ptr<store::Workspace> ws;
};

TEST_F(ReviewGridTest, HeldRowsStandInTheirPlacesAndTheGridAndTheCursorFollowEachOther) {
    for (auto [code, name] :
         {std::pair{"A1", "Jabolka"}, {"A2", "Banane"}, {"A3", "Hruške"}, {"A4", "Češnje"}, {"A5", "Zelje"}})
        article(code, name);
    store::Cursor& cursor = articles();
    // None of the three changes is saved: Grozdje is added, Zelje becomes Ananas and Hruške is
    // removed. The grid must merge them into the stored rows, so Ananas moves from the last place
    // to the first.
    cursor.append([](store::Row& r) {
        r.set(col::sif_ar, "A6");
        r.set(col::naz_ar, "Grozdje");
    });
    ASSERT_TRUE(cursor.find(QStringLiteral("Zelje")));
    cursor.set(col::naz_ar, "Ananas");
    ASSERT_TRUE(cursor.find(QStringLiteral("Hruške")));
    cursor.remove();
    cursor.first();

    QWidget window;
    ReviewGrid& g = review(cursor, window);
    int told = 0;
    // Counts how often the grid reports a new current row. Moves made on the cursor and shown by
    // refresh() must not count, or a window that refreshes its grid would be answered by its own
    // change.
    g.onCurrent = [&] { ++told; };
    EXPECT_EQ(names(g), (QStringList{"Ananas", "Banane", "Češnje", "Grozdje", "Jabolka"}));
    EXPECT_EQ(highlighted(g), QStringLiteral("Ananas"));
    EXPECT_FALSE(g.scrollBar().isEnabled()) << "every row in view";

    // The window's toolbar moves the cursor: the grid shows it.
    cursor.last();
    g.refresh();
    EXPECT_EQ(highlighted(g), QStringLiteral("Jabolka"));
    EXPECT_EQ(told, 0);

    // The grid moves the cursor and tells the window.
    struct Step {
        std::function<void()> act;
        const char* name;
    } steps[] = {
        {[&] { QTest::keyClick(&g.view(), Qt::Key_Up); }, "Grozdje"},
        {[&] { QTest::keyClick(&g.view(), Qt::Key_Home); }, "Ananas"},
        {[&] { QTest::keyClick(&g.view(), Qt::Key_PageDown); }, "Jabolka"},
        {[&] {
             QTest::mouseClick(g.view().viewport(), Qt::LeftButton, {},
                               g.view().visualRect(g.view().model()->index(2, 1)).center());
         },
         "Češnje"},
        {[&] { QTest::keyClick(&g.view(), Qt::Key_End); }, "Jabolka"},
    };
    int n = 0;
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(cursor[col::naz_ar], QString::fromUtf8(s.name)) << n;
        EXPECT_EQ(highlighted(g), QString::fromUtf8(s.name)) << n;
        // Exactly one report for each step; `n` grows here and also labels the next step's
        // failures.
        EXPECT_EQ(told, ++n);
    }
    // Up goes from Jabolka to Grozdje, the row that was appended and not yet saved. It is report n
    // + 1, and Return makes one more, so `told` ends at 7 after the five steps.
    QTest::keyClick(&g.view(), Qt::Key_Up);
    EXPECT_TRUE(cursor.isAdded()) << "the added row is the cursor's row like any other";
    QTest::keyClick(&g.view(), Qt::Key_Return);
    EXPECT_EQ(told, n + 2);
}

TEST_F(ReviewGridTest, ItFollowsTheBaseWindowsStatesUnlessTheWindowTakesItOver) {
    article("A1", "Jabolka");
    ZopForm form(*st, QStringLiteral("siarti"));
    ReviewGrid& g = review(articles(), form);
    // enatoolbar() puts the form into browsing, which switches its grids off, and distoolbar()
    // switches them on again.
    form.enatoolbar();
    EXPECT_FALSE(g.view().isEnabled()) << "browse state: off, as every grid";
    form.distoolbar();
    EXPECT_TRUE(g.view().isEnabled());
    // From here on the form's changes of state pass the grid by, in both directions: it stays
    // enabled through enatoolbar(), and once the window has disabled it, it stays disabled.
    keepOutOfStates(&g);
    form.enatoolbar();
    EXPECT_TRUE(g.view().isEnabled()) << "the window switches it itself";
    g.setEnabled(false);
    form.enatoolbar();
    EXPECT_FALSE(g.view().isEnabled());
    EXPECT_FALSE(g.scrollBar().isEnabled());
}

TEST_F(ReviewGridTest, TwoHundredThousandArticlesAreNeverReadWhole) {
    manyArticles(200000);
    store::Cursor& cursor = articles();
    QWidget window;
    ReviewGrid& g = review(cursor, window);
    // Inactive articles are listed here, unlike in the picker, so the first is 000000 and numbers
    // match positions.
    EXPECT_EQ(highlighted(g), QStringLiteral("Artikel 000000"));
    EXPECT_GE(g.rows().capacity(), 5);
    QTest::keyClick(&g.view(), Qt::Key_PageDown);
    // A page moves capacity() - 1 rows, as in the picker: with a capacity of 10 the cursor goes
    // from 000000 to 000009.
    EXPECT_EQ(cursor[col::naz_ar],
              QStringLiteral("Artikel %1").arg(g.rows().capacity() - 1, 6, 10, QLatin1Char('0')));
    QTest::keyClick(&g.view(), Qt::Key_End);
    EXPECT_EQ(cursor[col::naz_ar], QStringLiteral("Artikel 199999"));
    EXPECT_EQ(g.scrollBar().value(), g.scrollBar().maximum());
    // The cursor moves twice before one refresh(), so the grid must take over the cursor's place
    // and not count moves: 199999 becomes 199997.
    cursor.previous();
    cursor.previous();
    g.refresh();
    EXPECT_EQ(highlighted(g), QStringLiteral("Artikel 199997"));
    ASSERT_TRUE(cursor.find(QStringLiteral("Artikel 100000")));
    g.refresh();
    EXPECT_EQ(highlighted(g), QStringLiteral("Artikel 100000"));
    EXPECT_NEAR(g.scrollBar().value() / double(g.scrollBar().maximum()), 0.5, 0.05);
    // The grid's window and the cursor count their reads separately, so both are added up.
    EXPECT_LT(g.rows().rowsRead() + cursor.rowsRead(), 2000) << "a few pages, never the table";
}

TEST_F(ReviewGridTest, ATypedCellIsHeldThroughTheCursorAndARefusedOneKeepsItsValue) {
    article("A1", "Banane", [](store::Row& r) { r.set(col::mpcena_ar, Decimal(100)); });
    // In name order Banane is row 0 and Jabolka row 1. Jabolka is stocked with 5 pieces, which
    // matters only for the rule on editable rows at the end.
    article("A2", "Jabolka", [](store::Row& r) {
        r.set(col::mpcena_ar, Decimal(80));
        r.set(col::skl_ar, true);
        r.set(col::sta_ar, Decimal(5));
    });
    store::Cursor& cursor = articles();
    QWidget window;
    ReviewGrid& g = review(cursor, window);
    QStringList refusals, edited;
    g.refused = [&](const Error& e) { refusals << e.message(); };
    // Reads the price from the cursor inside the callback, so the record shows that the cursor
    // already holds the new value when the window is told.
    g.onEdited = [&](const QString& column) {
        edited << column + '=' + QString::fromStdString(cursor[col::mpcena_ar].toString(2));
    };

    // The cases build on each other: 119.50 from the first is the price the two refused ones must
    // leave in place. In the last, the point groups thousands and the comma starts the decimals,
    // so 1234.567 is held as 1234.57.
    struct Case {
        int row, column;
        const char* typed;
        const char* price; // of the row's article afterwards
        bool refused;
    } cases[] = {
        {0, 2, "119,5", "119.50", false},
        {0, 2, "dvajset", "119.50", true},
        {0, 2, "12345678901234567890", "119.50", true},
        {1, 2, "1.234,567", "1234.57", false}, // rounded to the column
    };
    for (const Case& k : cases) {
        refusals.clear();
        typeInto(g, k.row, k.column, QString::fromUtf8(k.typed));
        // Finds the article by name again, so the price checked is that of the row typed into,
        // wherever the edit left the cursor.
        ASSERT_TRUE(cursor.find(k.row ? QStringLiteral("Jabolka") : QStringLiteral("Banane")));
        EXPECT_EQ(cursor[col::mpcena_ar], Decimal::mustParse(k.price)) << k.typed;
        EXPECT_EQ(refusals.size(), k.refused ? 1 : 0) << k.typed;
    }
    // Two of the four cases were accepted, and only those may be reported as edits.
    EXPECT_EQ(edited, (QStringList{"mpcena_ar=119.50", "mpcena_ar=1234.57"}));
    EXPECT_TRUE(ws->holdsChanges());
    // Reads past the workspace, straight from the table: record 1 is Banane, still at 100 there
    // while the cursor holds 119.50.
    EXPECT_EQ(store::SqliteTable(*c, tables::arti).read(1)->operator[](col::mpcena_ar), Decimal(100))
        << "held until Save";

    // A name that no longer fits; then one that moves the row in the order, which stays current.
    typeInto(g, 0, 1, QString(31, QLatin1Char('X')));
    EXPECT_EQ(refusals.size(), 1);
    // Banane, row 0, becomes Sliva and drops behind Jabolka. The highlight and the cursor must go
    // with the article to row 1 and not stay on row 0.
    typeInto(g, 0, 1, QStringLiteral("Sliva"));
    EXPECT_EQ(names(g), (QStringList{"Jabolka", "Sliva"}));
    EXPECT_EQ(highlighted(g), QStringLiteral("Sliva"));
    EXPECT_EQ(cursor[col::naz_ar], QStringLiteral("Sliva"));

    // A column that allows only some rows: the stocked article with stock refuses the cursor.
    GridColumn& price = g.columnAt(2);
    // Set after the grid is already on screen, so the model has to ask the rule whenever flags()
    // is called. Jabolka, stocked with 5, is now row 0 and refused; Sliva, not stocked, is row 1
    // and allowed.
    price.editableIn = [](const store::Row& r) { return !(r[col::skl_ar] && r[col::sta_ar] != Decimal(0)); };
    QAbstractItemModel* m = g.view().model();
    EXPECT_FALSE(m->flags(m->index(0, 2)) & Qt::ItemIsEditable) << "Jabolka";
    EXPECT_TRUE(m->flags(m->index(1, 2)) & Qt::ItemIsEditable) << "Sliva";
    EXPECT_FALSE(m->flags(m->index(1, 0)) & Qt::ItemIsEditable) << "read-only by default";
}

// A date stands whole in its column, its four-digit year too, though its column is eight wide.
TEST_F(ReviewGridTest, ADateIsShownWhole) {
    QWidget parent;
    // Built without review(), so that the date is column 0 and the only column.
    auto* g = new ReviewGrid(articles(), &parent);
    g->column(QStringLiteral("Atest"), col::datum_atesta);
    showActive(parent);
    // Day and month both have two digits, so this is a date of full length; 1.2.2026 would need
    // less room and prove less.
    const QString shown = formatDate(QDate(2026, 12, 29));
    // The grid gives every column 16 pixels beside its text for the cell's margins.
    EXPECT_GE(g->view().columnWidth(0), g->view().fontMetrics().horizontalAdvance(shown) + 16);
}

} // namespace
} // namespace zop::ui::test
