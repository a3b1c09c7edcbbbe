// The two-list chooser: its buttons, double clicks, the keys that select a whole list, and drags
// with their threshold, as a table of cases over four items.
#include "lookup_fixture.h"
#include "store/workspace.h"
#include "support/keys.h"
#include "ui/boxes.h"
#include "ui/mover.h"
#include "ui/small_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QPushButton>

namespace zop::ui::test {
namespace {

// Reads the rows from top to bottom, so comparing the result with a literal checks the order as
// well as the contents. An empty list gives an empty QStringList.
QStringList items(const QListWidget& l) {
    QStringList out;
    for (int i = 0; i < l.count(); ++i)
        out << l.item(i)->text();
    return out;
}

// Replaces the selection instead of adding to it. Items are marked in row order, whatever order
// `texts` has: {"D", "B"} marks B first and then D. A text that no item holds is passed over
// silently.
void select(QListWidget& l, const QStringList& texts) {
    l.clearSelection();
    for (int i = 0; i < l.count(); ++i)
        if (texts.contains(l.item(i)->text())) l.item(i)->setSelected(true);
}

// Gives the item's centre in viewport coordinates, which is what mouse() takes. The text must be
// in the list, since front() of an empty result is undefined. The point is good only until the
// list changes or scrolls, so ask for it just before using it.
QPoint at(QListWidget& l, const QString& text) {
    return l.visualItemRect(l.findItems(text, Qt::MatchExactly).front()).center();
}

// `held` follows Qt's rule for buttons(): the state after the event, so a press includes its own
// button and a release leaves it out. A move is caused by no button. sendEvent() is synchronous,
// so the widget has handled the event when this returns.
void mouse(QWidget* viewport, QEvent::Type type, QPoint local, Qt::MouseButtons held) {
    Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, local, viewport->mapToGlobal(local), button, held, Qt::NoModifier);
    QApplication::sendEvent(viewport, &e);
}

void doubleClick(QListWidget& l, QPoint p) {
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
                           QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
        mouse(l.viewport(), t, p, t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton);
}

// Presses on an item of `from`, travels `dx` pixels right, then to `onto` and lets go there.
void drag(QListWidget& from, const QString& item, int dx, QListWidget& onto) {
    // The whole gesture goes to the viewport that got the press, even once the pointer is over the
    // other list, just as Qt keeps sending a real drag to the widget where the button went down.
    QWidget* v = from.viewport();
    QPoint start = at(from, item);
    mouse(v, QEvent::MouseButtonPress, start, Qt::LeftButton);
    mouse(v, QEvent::MouseMove, start + QPoint(dx, 0), Qt::LeftButton);
    // Goes through global coordinates to express the target's centre in the source viewport's
    // system. The point may well lie outside that viewport's rectangle, with a negative x for a
    // list to its left.
    QPoint over = v->mapFromGlobal(onto.viewport()->mapToGlobal(onto.viewport()->rect().center()));
    // 8 repeats the threshold that the next test reads from `dragthreshold`; change the two
    // together. With dx = 8 the pointer stays at start + 8 and is released there; with dx = 9 it
    // goes on to `over` and is released on the other list.
    if (dx > 8) mouse(v, QEvent::MouseMove, over, Qt::LeftButton);
    mouse(v, QEvent::MouseButtonRelease, dx > 8 ? over : start + QPoint(dx, 0), Qt::NoButton);
}

TEST(MoverTest, ButtonsDoubleClicksKeysAndDragsMoveWhatTheyShould) {
    using Step = std::function<void(Mpmover&)>;
    // `source` and `chosen` are what lstSource and lstSelected must hold after `step`, in the
    // order shown; {} means an empty list. Each step starts from A, B, C, D in the source and
    // nothing chosen.
    struct Case {
        const char* what;
        Step step;
        QStringList source, chosen;
    } cases[] = {
        {">> then << gives the first order back",
         [](Mpmover& m) {
             m.button(">>").click();
             m.button("<<").click();
         },
         {"A", "B", "C", "D"},
         {}},
        {"> takes the selected in list order",
         [](Mpmover& m) {
             // The selection is asked for as D, B but must arrive as B, D, which shows that list
             // order decides and not the order of selecting.
             select(m.lstSource(), {"D", "B"});
             m.button(">").click();
         },
         {"A", "C"},
         {"B", "D"}},
        {"items arrive at the end, each time",
         [](Mpmover& m) {
             // C goes over and leaves A, B, D. A follows it, so the chosen list is C, A. Then C
             // comes back behind B and D instead of at its old third place, which gives B, D, C.
             select(m.lstSource(), {"C"});
             m.button(">").click();
             select(m.lstSource(), {"A"});
             m.button(">").click();
             select(m.lstSelected(), {"C"});
             m.button("<").click();
         },
         {"B", "D", "C"},
         {"A"}},
        {"a double click moves one item",
         [](Mpmover& m) {
             // B is the only chosen item when the second double click comes, well below its row. B
             // must stay there: the item under the pointer counts, not the current one.
             doubleClick(m.lstSource(), at(m.lstSource(), "B"));
             doubleClick(m.lstSelected(), QPoint(5, 200)); // no item there
         },
         {"A", "C", "D"},
         {"B"}},
        {"Shift+A selects the whole source",
         [](Mpmover& m) {
             // Nothing is selected beforehand, so the click on > can carry over four items only if
             // the key selected them.
             QTest::keyClick(&m.lstSource(), Qt::Key_A, Qt::ShiftModifier);
             m.button(">").click();
         },
         {},
         {"A", "B", "C", "D"}},
        {"Shift+A in the chosen list is a plain letter: it finds the item A",
         [](Mpmover& m) {
             m.button(">>").click();
             // The key falls through to the list view's own keyboard search, which makes A the
             // selected item. Only A then goes back with <; had the key selected the whole list,
             // the source would be full again.
             QTest::keyClick(&m.lstSelected(), Qt::Key_A, Qt::ShiftModifier);
             m.button("<").click();
         },
         {"A"},
         {"B", "C", "D"}},
        {"? typed with Shift selects the whole chosen list",
         [](Mpmover& m) {
             m.button(">>").click();
             // Key, text and modifier are given outright, so the event does not depend on where a
             // keyboard layout puts the question mark. Only a press is sent, so the selecting must
             // happen on the press.
             QTest::sendKeyEvent(QTest::Press, &m.lstSelected(), Qt::Key_Question, QStringLiteral("?"),
                                 Qt::ShiftModifier);
             m.button("<").click();
         },
         {"A", "B", "C", "D"},
         {}},
        {"a drag of 8 pixels is a click",
         [](Mpmover& m) { drag(m.lstSource(), "C", 8, m.lstSelected()); },
         {"A", "B", "C", "D"},
         {}},
        {"a drag of 9 pixels onto the chosen list is >",
         [](Mpmover& m) {
             // The press that starts the drag lands on C, which is already selected, and must not
             // cut the selection down to C alone.
             select(m.lstSource(), {"A", "C"});
             drag(m.lstSource(), "C", 9, m.lstSelected()); // pressed on a chosen item: both go
         },
         {"B", "D"},
         {"A", "C"}},
        {"a drag from the chosen list onto the source is <, onto itself nothing",
         [](Mpmover& m) {
             m.button(">>").click();
             select(m.lstSelected(), {"B"});
             // Dropping on the list it came from must leave B there: the next drag looks B up in
             // the same list and needs to find it.
             drag(m.lstSelected(), "B", 20, m.lstSelected());
             drag(m.lstSelected(), "B", 20, m.lstSource());
         },
         {"B"},
         {"A", "C", "D"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Mpmover m;
        // Item rectangles and global positions come from the layout, so the window gets a fixed
        // size and is shown before a step asks for any.
        m.resize(400, 300);
        showActive(m);
        m.fill({"A", "B", "C", "D"});
        k.step(m);
        EXPECT_EQ(items(m.lstSource()), k.source);
        EXPECT_EQ(items(m.lstSelected()), k.chosen);
        EXPECT_EQ(m.chosen(), k.chosen);
        // The override cursor belongs to the whole application, so one left behind by a drag would
        // outlive this chooser and spill into later cases.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST(MoverTest, APressIsRememberedAndTheButtonsSayWhatTheyDo) {
    Mpmover m;
    m.resize(400, 300);
    showActive(m);
    m.fill({"A", "B"});
    // After fill() the chosen list is empty, so the point is B's in the source list.
    QPoint p = at(m.lstSelected().count() ? m.lstSelected() : m.lstSource(), "B");
    mouse(m.lstSource().viewport(), QEvent::MouseButtonPress, p, Qt::LeftButton);
    mouse(m.lstSource().viewport(), QEvent::MouseButtonRelease, p, Qt::NoButton);
    // mousex and mousey are expected in the list's own coordinates, not its viewport's; mapTo()
    // adds the offset of the frame. They must still hold the place of the press after the release.
    QPoint inList = m.lstSource().viewport()->mapTo(&m.lstSource(), p);
    EXPECT_EQ(QPoint(m.mousex, m.mousey), inList);
    EXPECT_EQ(m.dragthreshold, 8);
    EXPECT_EQ(m.button(">").toolTip(), QStringLiteral("Add Selected Items"));
    EXPECT_EQ(m.button(">>").toolTip(), QStringLiteral("Add All Items"));
    EXPECT_EQ(m.button("<").toolTip(), QStringLiteral("Remove Selected Items"));
    EXPECT_EQ(m.button("<<").toolTip(), QStringLiteral("Remove All Items"));
}

// Takes `st`, `c`, `prompts` and `add()` from LookupTest and adds nothing; the name only groups
// the dialog tests.
class SmallDialogTest : public LookupTest {};

TEST_F(SmallDialogTest, ThePrintChoiceHoldsAChooserWithListsOfOneWidth) {
    Mpizbira z(*st);
    // Five codes with two moved leave three against two, so the widths are compared with unequal
    // contents in the lists.
    z.mover().fill({"0000000001", "0000000002", "0000000003", "0000000004", "0000000005"});
    select(z.mover().lstSource(), {"0000000002", "0000000004"});
    z.mover().addSelected();
    showActive(z);
    EXPECT_EQ(z.windowTitle(), QStringLiteral("Izbira izpisa"));
    EXPECT_NEAR(z.mover().lstSource().width(), z.mover().lstSelected().width(), 1); // an odd pixel left over
    EXPECT_LE(z.frameGeometry().width(), 1366);
    // Pictures are written only when ZOP_SHOTS names a directory. The result of save() is not
    // looked at, so a directory that does not exist does not fail the test.
    if (!qEnvironmentVariableIsEmpty("ZOP_SHOTS"))
        z.grab().save(qEnvironmentVariable("ZOP_SHOTS") + "/mpizbira.png");
}

TEST_F(SmallDialogTest, ThePaymentFiltersRangesOpenWhenTheirBoxIsUnticked) {
    add(tables::part, [](store::Row& r) {
        r.set(col::sif_pp, "P1");
        r.set(col::naz_pp, "Kolinska");
    });
    store::Workspace ws(*c, QDate(2026, 3, 2));
    Zopplacila z(ws, prompts);
    showActive(z);
    // With no range opened the flags are false and the values are their empty ones: zero for a
    // number, a null date for a date.
    Zopplacila::Bounds none = z.bounds();
    EXPECT_FALSE(none.partners || none.users || none.documents || none.dates || none.valueDates);
    EXPECT_EQ(none.sif_dok1, Decimal(0));
    EXPECT_TRUE(none.datum1.isNull());
    // The first combo box found is taken for the partner range's from-box; adding another one
    // ahead of it in the dialog would break this.
    auto* from = z.findChildren<QComboBox*>().front();
    EXPECT_FALSE(from->isEnabled());
    // One click opens the partner range, which enables its box and sets `partners` in bounds().
    // The same click further down closes it again.
    z.range(0).click();
    EXPECT_TRUE(from->isEnabled());
    EXPECT_TRUE(z.bounds().partners);
    // A right click brings the next column to the front; the value stays the code.
    from->setCurrentIndex(0);
    EXPECT_EQ(from->toolTip(), QStringLiteral("Iskanje po šifri"));
    // The tool tip names the column being searched. Row 0 stays current throughout, so the text
    // must turn into the name of the same partner, P1.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), from->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(from, &menu);
    EXPECT_EQ(from->toolTip(), QStringLiteral("Iskanje po nazivu"));
    EXPECT_EQ(from->currentText(), QStringLiteral("Kolinska"));
    z.range(0).click();
    EXPECT_FALSE(from->isEnabled());
    // text() keeps the ampersands, so the access keys are checked too. The index runs in this
    // order for range() elsewhere as well: 0 is the partners, 3 the document date.
    std::vector<QString> captions;
    for (int i = 0; i < 5; ++i)
        captions.push_back(z.range(i).text());
    EXPECT_EQ(captions, (std::vector<QString>{"Pa&rtnerji", "&Uporabniki", "Do&kumenti", "Datu&m dokumenta",
                                              "Datum valute"}));
}

// A date that does not exist keeps the focus in its box and says why.
TEST_F(SmallDialogTest, ThePaymentFilterSaysWhyItRefusesADate) {
    store::Workspace ws(*c, QDate(2026, 3, 2));
    Zopplacila z(ws, prompts);
    showActive(z);
    // The range is opened first because a disabled box cannot take the focus.
    z.range(3).click();      // "Datum dokumenta"
    DateBox* from = nullptr; // the first date box: the document's from-date
    // The dynamic_cast picks the date boxes out of the line edits by their C++ type, and the test
    // on `from` keeps the first one met.
    for (QLineEdit* e : z.findChildren<QLineEdit*>())
        if (!from) from = dynamic_cast<DateBox*>(e);
    ASSERT_TRUE(from);
    from->setFocus();
    testing::type(from, QStringLiteral("31.2.2026"));
    // The message comes up while Return is being handled, so the expected text and its answer must
    // be registered before the key is sent.
    prompts.expect("Datum 31.2.2026 ne obstaja", Answer::Ok, "Napaka");
    QTest::keyClick(from, Qt::Key_Return);
    EXPECT_TRUE(from->hasFocus());
    EXPECT_TRUE(prompts.done());
}

} // namespace
} // namespace zop::ui::test
