// The menu bar and the main toolbar gate what each level may open, driven as a clerk drives them.
#include "app/fixture.h"
#include "app/main_toolbar.h"
#include "app/windows.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace zop::app::test {
namespace {

// Every pad, drop-down and entry of the bar with its gate: the least level that may choose it
// (1: every user).
struct Gate {
    // The plain texts from the pad down, joined by '/', exactly as collect() builds them; a
    // caption changed on the bar must be changed here too.
    const char* path;
    // A user passes at this level or above; a gate of 1 also lets level 0 in.
    int level;
};
// The table is checked both ways against the bar: a row without an action fails, and so does an
// action without a row. A new menu entry therefore needs its row here. A pad or drop-down has the
// lowest level found among its listed entries, so "Nabava" stands at 2 although "Nabava/Začetno
// stanje" needs 3.
const Gate gates[] = {
    {"Nabava", 2},
    {"Nabava/Prevzem", 2},
    {"Nabava/Prevzem/Vnos", 2},
    {"Nabava/Prevzem/Pregled", 2},
    {"Nabava/Naročila", 2},
    {"Nabava/Naročila/Vnos", 2},
    {"Nabava/Naročila/Pregled", 2},
    {"Nabava/Naročila/Izpis obveznosti", 2},
    {"Nabava/Začetno stanje", 3},
    {"Nabava/Konsignacija", 2},
    {"Nabava/Konsignacija/Vnos", 2},
    {"Nabava/Konsignacija/Pregled", 2},
    {"Nabava/Nivelacija", 2},
    {"Proizvodnja", 2},
    {"Proizvodnja/Proizvodnja", 2},
    {"Proizvodnja/Proizvodnja/Delovni nalogi", 2},
    {"Proizvodnja/Proizvodnja/Pregled", 2},
    {"Prodaja", 1},
    {"Prodaja/Izdaja", 1},
    {"Prodaja/Izdaja/Vnos", 1},
    {"Prodaja/Izdaja/Pregled", 1},
    {"Prodaja/Račun", 1},
    {"Prodaja/Račun/Vnos", 1},
    {"Prodaja/Račun/Pregled", 1},
    {"Prodaja/Predračuni", 1},
    {"Prodaja/Predračuni/Vnos", 1},
    {"Prodaja/Predračuni/Pregled", 1},
    {"Prodaja/Prejeta naročila", 1},
    {"Prodaja/Prejeta naročila/Vnos", 1},
    {"Prodaja/Prejeta naročila/Pregled", 1},
    {"Prodaja/Prejeta naročila/Izpis obveznosti", 1},
    {"Prodaja/Reklamacije", 2},
    {"Prodaja/Reklamacije/Vnos", 2},
    {"Prodaja/Reklamacije/Pregled", 2},
    {"Prodaja/Maloprodaja", 1},
    {"Prodaja/Maloprodaja/Vnos", 1},
    {"Prodaja/Maloprodaja/Pregled", 1},
    {"Prodaja/Maloprodaja/Polog", 1},
    {"Prodaja/Maloprodaja/Zaključek", 1},
    {"Prodaja/Reverz", 1},
    {"Prodaja/Reverz/Vnos", 1},
    {"Prodaja/Reverz/Pregled", 1},
    {"Servis", 1},
    {"Servis/Vnos", 1},
    {"Servis/Pregled", 1},
    {"Inventura", 2},
    {"Inventura/Vnos inventure", 2},
    {"Inventura/Izpis popisnih listov", 2},
    {"Izpisi", 2},
    {"Izpisi/Izpis Nabave", 2},
    {"Izpisi/Izpis Prodaje", 2},
    {"Izpisi/Izpis Maloprodaje", 2},
    {"Izpisi/Izpis Konsignacije", 2},
    {"Izpisi/Izpis Reverzov", 2},
    {"Izpisi/Izpis Delovnih Nalogov", 2},
    {"Izpisi/Izpis Naročil", 2},
    {"Izpisi/Izpis Predračunov", 2},
    {"Izpisi/Izpis skladiščnega stanja", 2},
    {"Izpisi/Izpis skladiščnega stanja po nabavni vrednosti", 2},
    {"Izpisi/Izpis skladiščnega stanja po maloprodajni vrednosti", 2},
    {"Izpisi/Izpis skladiščnega stanja po maloprodajni vrednosti brez reverzov", 2},
    {"Izpisi/Izpis skladiščnih kartic", 2},
    {"Izpisi/Izpis skladiščnih kartic po MPC", 2},
    {"Izpisi/Izpis dobavnic po nabavnih cenah", 3},
    {"Izpisi/Izpis obrazca TDR", 3},
    {"Izpisi/Izpis obrazca TDE", 3},
    {"Izpisi/Izpis obrazca TS", 3},
    {"Izpisi/Izpis blagajniškega dnevnika", 3},
    {"Izpisi/Izpis nalepk", 2},
    {"Izpisi/Izpis prometa maloprodaje po stopnjah", 3},
    {"Izpisi/Izpis prometa maloprodaje po karticah", 3},
    {"Izpisi/Izpis prometa maloprodaje skupaj za obračun", 2},
    {"Izpisi/Izpis prometa maloprodaje blaga za obračun", 2},
    {"Izpisi/Izpis prometa maloprodaje storitev za obračun", 2},
    {"Izpisi/Izpis popustov po paragonih", 3},
    {"Izpisi/Izpis popustov po dobavnicah", 3},
    {"Izpisi/Izpis RVC po dobavnicah", 2},
    {"Izpisi/Izpis RVC po maloprodaji", 2},
    {"Izpisi/Analize", 3},
    {"Šifranti", 2},
    {"Šifranti/Artikli", 2},
    {"Šifranti/Sestavnice", 2},
    {"Šifranti/Glavne grupe", 2},
    {"Šifranti/Poslovni partnerji", 2},
    {"Šifranti/Tarifne številke", 2},
    {"Šifranti/Valuta", 2},
    {"Šifranti/Uporabniki", 5},
    {"Šifranti/Obresti", 2},
    {"Šifranti/Stroškovna mesta", 2},
    {"Šifranti/Kontni plan", 2},
    {"Šifranti/Denarne enote", 2},
    {"Šifranti/Plačilne kartice", 2},
    {"Orodja", 1},
    {"Orodja/Indeksiranje", 1},
    {"Orodja/Obnova skladišča", 1},
    {"Orodja/Spremeni leto", 4},
    {"Orodja/Nastavitev številk dokumentov", 4},
    {"Orodja/Nastavitev prenosov", 4},
    {"Orodja/Nastavitev imena", 5},
    {"Orodja/Prenos v novo leto", 5},
    {"Orodja/Prenos računov v glavno knjigo avtomatsko", 3},
    {"Orodja/Prenos računov v glavno knjigo z datoteko", 1},
    {"Orodja/Prenos računov v knjigo izdanih računov", 3},
    {"Orodja/Prenos delovnih nalogov v glavno knjigo avtomatsko", 1},
    {"Orodja/Prenos delovnih nalogov v glavno knjigo z disketo", 1},
    {"Orodja/Izvoz prevzemnic", 1},
    {"Orodja/Uvoz prevzemnice", 1},
    {"Orodja/Brisanje neaktivnih artiklov", 1},
    {"Orodja/Popravljanje artiklov", 5},
    {"Orodja/Preveri knjižbe", 1},
    {"Orodja/Nadgradi baze", 1},
    {"Orodja/Zamenjaj", 5},
    {"Orodja/Poročila", 4},
    {"Orodja/Nalepke", 4},
    {"Orodja/Spremeni strukturo", 5},
    {"Orodja/Spremeni tabelo", 5},
    {"Pomoč", 1},
    {"Pomoč/Pomoč", 1},
    {"Pomoč/Vizitka", 1},
    {"Konec", 1},
    {"Uredi", 1},
    {"Premiki", 1},
};

// Cuts an action's text down to what the table holds: the '&' of the underlined letter goes, and
// so does all from the tab on, where the shortcut is written. "Oro&dja" gives "Orodja", and
// "&Vnos\tCTRL+D" would give "Vnos".
QString plain(QString text) {
    return text.remove(QLatin1Char('&')).section(u'\t', 0, 0);
}

// Every action of the bar by its path of plain texts, separators left out.
void collect(const QList<QAction*>& actions, const QString& prefix, std::map<QString, QAction*>& out) {
    for (QAction* a : actions) {
        // A separator has no row in the table, so its path would be reported as an entry without a
        // gate.
        if (a->isSeparator()) continue;
        // The whole path is the key because the last text alone is not unique: "Vnos" stands under
        // "Nabava/Prevzem" and under "Servis" alike.
        QString path = prefix.isEmpty() ? plain(a->text()) : prefix + u'/' + plain(a->text());
        out[path] = a;
        // "Uredi" and "Premiki" are recorded as pads but not entered, which is why the table has
        // no rows below them.
        if (a->menu() && !prefix.startsWith(QLatin1String("Uredi")) && path != QLatin1String("Uredi") &&
            path != QLatin1String("Premiki"))
            collect(a->menu()->actions(), path, out);
    }
}

// Each test gets its own installation from the fixture's SetUp(); the main window is made in the
// test itself, since its level differs from case to case.
class MenuTest : public Installed {};

// The rows the menu, the toolbar and the console are made from: a second row of one name would open
// the first one's window, two buttons of one place would swap silently, and a procedure would wait
// for a window no row makes.
TEST(WindowRows, NameEachWindowOnceAndEachButtonPlaceOnce) {
    // All names are gathered before any `needs` is looked up, so a row may need a window whose own
    // row comes later.
    QStringList names;
    std::vector<int> places;
    for (const Row& r : windowRows()) {
        EXPECT_FALSE(names.contains(QString::fromLatin1(r.name))) << r.name << " twice";
        names << QString::fromLatin1(r.name);
        // Only a place above 0 counts as a button; the other rows stay out of the numbering check.
        if (r.button.at > 0) places.push_back(r.button.at);
        // A row's menu path runs from the pad to the entry's own text, and "-" marks a line in the
        // menu. Such a mark may only stand between the two ends. A row with an empty path is not
        // on the menu, and front() and back() may not be called on it.
        if (!r.menu.empty()) {
            EXPECT_STRNE(r.menu.front(), "-") << r.name << ": a line before the pad";
            EXPECT_STRNE(r.menu.back(), "-") << r.name << ": a line for the entry's text";
        }
        // Reads as "a key implies a menu path": a row with neither passes, and so does an entry
        // without a key.
        EXPECT_TRUE(!r.key || !r.menu.empty()) << r.name << ": a shortcut without an entry";
    }
    for (const Row& r : windowRows())
        for (const QString& first : r.needs)
            EXPECT_TRUE(names.contains(first)) << r.name << " needs " << first.toStdString();
    // Once sorted, the places must read 1, 2, 3 and so on. A double shows as a number too low (1,
    // 2, 2 fails at the third, where 3 is due) and a gap as one too high (1, 3 fails at the
    // second, where 2 is due). The rows themselves may list their buttons in any order.
    std::ranges::sort(places);
    for (std::size_t i = 0; i < places.size(); ++i)
        EXPECT_EQ(places[i], int(i) + 1) << "the toolbar's places from the left, each once";
}

TEST_F(MenuTest, EveryPadAndEntryIsGatedByTheLevel) {
    // Level 0 lies below every gate in the table, yet it must find those of 1 open.
    for (int level : {0, 1, 2, 3, 5}) {
        MainWindow& w = mainWindow(level);
        std::map<QString, QAction*> bar;
        collect(w.menuBar()->actions(), {}, bar);
        std::set<QString> listed;
        for (const Gate& g : gates) {
            QString path = QString::fromUtf8(g.path);
            listed.insert(path);
            // The test has to stop here when a path is missing: bar[path] below would insert a
            // null action under it and then call isEnabled() on that.
            ASSERT_TRUE(bar.count(path)) << g.path;
            // With a gate of 3, level 2 finds the entry off and level 3 finds it on. The first
            // half of the condition is what opens a gate of 1 to level 0, where 0 >= 1 would say
            // no.
            bool open = g.level <= 1 || level >= g.level;
            EXPECT_EQ(bar[path]->isEnabled(), open) << g.path << " at level " << level;
        }
        // The other direction: whatever collect() found on the bar must have been named by the
        // table.
        for (const auto& [path, action] : bar)
            EXPECT_TRUE(listed.count(path)) << "an entry without a gate in the table: " << path.toStdString();
        window.reset();
    }
}

TEST_F(MenuTest, ShortcutsOpenTheirWindowsOnlyWhileTheirEntryMay) {
    // `opens` decides both checks below: whether the factory of `window` ran, and whether the area
    // then holds one window or none.
    struct Case {
        int level;
        Qt::Key key;
        const char* window;
        bool opens;
    } cases[] = {
        {1, Qt::Key_D, "doba", true},
        {1, Qt::Key_B, "malo", true},
        {1, Qt::Key_I, "orinde", true},
        {0, Qt::Key_D, "doba", true},
    };
    for (const Case& c : cases) {
        MainWindow& w = mainWindow(c.level);
        QTest::keyClick(&w, c.key, Qt::ControlModifier);
        EXPECT_EQ(opened.contains(QString::fromLatin1(c.window)), c.opens) << c.window << " at " << c.level;
        // The name in `opened` only proves that the factory ran; this proves that its widget was
        // also placed in the area.
        EXPECT_EQ(w.area().subWindowList().size(), c.opens ? 1 : 0);
        // The list belongs to the fixture and not to the window, so without this a name from one
        // case would satisfy the next.
        opened.clear();
        window.reset();
    }
    MainWindow& shown = mainWindow(1);
    EXPECT_TRUE(
        shown.findChild<QAction*>(QStringLiteral("doba"))->text().endsWith(QStringLiteral("\tCTRL+D")));
    window.reset();
    // A window not built yet: its entry is off, and so is its key.
    MainWindow& w = mainWindow(5, false);
    QTest::keyClick(&w, Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(w.area().subWindowList().isEmpty());
    EXPECT_FALSE(w.findChild<QAction*>(QStringLiteral("doba"))->isEnabled());
}

TEST_F(MenuTest, AltOpensAPadOnlyWhenTheLevelReachesIt) {
    struct Case {
        int level;
        Qt::Key key;
        const char* pad; // null: nothing opens
    } cases[] = {
        {2, Qt::Key_N, "Nabava"},  // Alt+N belongs to "Nabava" before "Inventura"
        {1, Qt::Key_N, nullptr},   // "Nabava" is gated at 2
        {1, Qt::Key_P, "Prodaja"}, // Alt+P belongs to "Prodaja" before "Pomoč"
        {1, Qt::Key_O, "Orodja"},  // its key, beside the underlined d
        {1, Qt::Key_D, "Orodja"},  {3, Qt::Key_F, "Šifranti"},
        {1, Qt::Key_E, "Premiki"}, {1, Qt::Key_U, "Uredi"},
    };
    for (const Case& c : cases) {
        MainWindow& w = mainWindow(c.level);
        QTest::keyClick(&w, c.key, Qt::AltModifier);
        // Lets a popup that the key asked for come up before it is looked for.
        QApplication::processEvents();
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (c.pad) {
            // ASSERT and not EXPECT, because the next line reads the popup's name and a null would
            // crash there.
            ASSERT_TRUE(popup) << c.pad;
            EXPECT_EQ(popup->objectName(), QString::fromUtf8(c.pad));
        } else {
            EXPECT_FALSE(popup);
        }
        // An open popup takes the keyboard, so it is closed before its window goes and the next
        // case sends its key.
        if (popup) popup->close();
        window.reset();
    }
}

TEST_F(MenuTest, AnActiveWindowsOwnHotKeyWinsOverThePadsLetter) {
    // "&Dodaj" shares Alt+D with "Oro&dja"; a caption "&Opombe" shares nothing and keeps its field.
    MainWindow& w = mainWindow(5);
    // Made without a parent: addSubWindow() below puts it in a window of the area, which then owns
    // it along with the children.
    auto* lines = new QWidget;
    auto* field = new QLineEdit(lines);
    auto* notes = new QLineEdit(lines);
    auto* caption = new QLabel(QStringLiteral("Opom&be"), lines);
    // A label cannot take the key itself; its mnemonic, here Alt+B, moves the focus to the buddy.
    caption->setBuddy(notes);
    auto* add = new QPushButton(QStringLiteral("&Dodaj"), lines);
    auto* layout = new QVBoxLayout(lines);
    // The casts give the braced list one element type, without which the loop could not deduce it.
    for (QWidget* c : {static_cast<QWidget*>(field), static_cast<QWidget*>(caption),
                       static_cast<QWidget*>(notes), static_cast<QWidget*>(add)})
        layout->addWidget(c);
    int added = 0;
    QObject::connect(add, &QPushButton::clicked, [&] { ++added; });
    w.area().addSubWindow(lines)->show();
    // The focus starts on a widget that neither Alt+D nor Alt+B leads to, so finding it elsewhere
    // later proves that the key moved it.
    field->setFocus();
    QApplication::processEvents();
    // A single press could reach the button by luck of the turn. After the first press `added`
    // must be 1 and after the second 2, with no pad open either time; were the key shared out in
    // turn, one of the two would go to "Orodja".
    for (int press = 0; press < 2; ++press) { // Qt hands an ambiguous key to each claimant in turn
        // The key is sent to the focused widget and not to the main window, so that it starts
        // inside the active subwindow as a typed one would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
        QTest::qWait(200); // the button's press shows a moment
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(added, press + 1);
        EXPECT_EQ(QApplication::focusWidget(), add);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), notes);
    // With no window of its own in the way the pad's letter opens the pad.
    w.area().closeAllSubWindows();
    // The closing has to settle first, so that the button no longer claims Alt+D when the key is
    // sent again.
    QApplication::processEvents();
    QTest::keyClick(&w, Qt::Key_D, Qt::AltModifier);
    QApplication::processEvents();
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->objectName(), QStringLiteral("Orodja"));
    popup->close();
}

TEST_F(MenuTest, TheMainToolbarFollowsTheLevelsOfTheMenu) {
    // All of these must exist at every level tried; the level decides only whether they are
    // enabled.
    const char* buttons[] = {"naro",   "prev",   "pred",   "doba",   "malo",  "racu",
                             "siarti", "sipart", "sidavk", "sivalu", "siupor"};
    struct Case {
        int level;
        // The buttons that must be enabled; each one in `buttons` but not in here must be
        // disabled.
        std::set<std::string> on;
    } cases[] = {
        {1, {"pred", "doba", "malo", "racu"}},
        {3, {"naro", "prev", "pred", "doba", "malo", "racu", "siarti", "sipart", "sidavk", "sivalu"}},
        {5,
         {"naro", "prev", "pred", "doba", "malo", "racu", "siarti", "sipart", "sidavk", "sivalu", "siupor"}},
    };
    for (const Case& c : cases) {
        MainWindow& w = mainWindow(c.level);
        EXPECT_EQ(w.mainToolbar()->windowTitle(), QStringLiteral("Toolbar1"));
        for (const char* b : buttons) {
            // The search starts at the toolbar because the menu's actions carry the same catalogue
            // names; from the main window it could return the menu's entry instead.
            QAction* a = w.mainToolbar()->findChild<QAction*>(QString::fromLatin1(b));
            ASSERT_TRUE(a) << b;
            // A set counts a name as 0 or 1, so the comparison gives the expected state directly:
            // at level 3 "siupor" counts 0 and must be off.
            EXPECT_EQ(a->isEnabled(), c.on.count(b) == 1) << b << " at level " << c.level;
            EXPECT_FALSE(a->icon().isNull()) << b;
        }
        window.reset();
    }
}

TEST_F(MenuTest, ToolbarButtonsOpenANewWindowEachAndParagonskiBlokSendsTheTillsKey) {
    MainWindow& w = mainWindow(3);
    QAction* receipt = w.mainToolbar()->findChild<QAction*>(QStringLiteral("prev"));
    receipt->trigger();
    // The second trigger must not bring the first window forward again: each one runs the factory,
    // which is why "prev" is expected twice in `opened`.
    receipt->trigger();
    EXPECT_EQ(w.area().subWindowList().size(), 2);
    w.mainToolbar()->findChild<QAction*>(QStringLiteral("malo"))->trigger();
    EXPECT_EQ(opened, (QStringList{"prev", "prev", "malo"}));
    // With the till's entry off (not built), its key does nothing, and neither does the button.
    window.reset();
    // The three names from above are still in the list and would fail the check that nothing
    // opened.
    opened.clear();
    MainWindow& bare = mainWindow(3, false);
    bare.till();
    EXPECT_TRUE(opened.isEmpty());
}

// The invoice window's hand-over buttons open their windows for whoever may open the invoice
// window; the ledger's file variant stays with the console.
TEST_F(MenuTest, TheInvoiceWindowsHandOversOpenAtItsLevel) {
    // Level 1 is the lowest gate of the "Prodaja/Račun" entries, so the hand-overs are tried with
    // the least level the table asks for there.
    MainWindow& w = mainWindow(1);
    QStringList ran;
    for (const char* name : {"prenos_jta", "prenosir"})
        catalogue->provide(QString::fromLatin1(name), [&ran, name](books::Station&, const QString& invoice) {
            // The name and the argument are kept together, so the comparison below shows which
            // factory ran, in what order, and that the invoice number reached it unchanged.
            ran << QString::fromLatin1(name) + ' ' + invoice; // the real ones place nothing either
            return static_cast<QWidget*>(nullptr);
        });
    station->openWith(QStringLiteral("prenos_jta"), QStringLiteral("12"));
    station->openWith(QStringLiteral("prenosir"), QStringLiteral("12"));
    EXPECT_EQ(ran, (QStringList{"prenos_jta 12", "prenosir 12"}));
    // The same user who has just run both hand-overs is refused this one, so the permission is
    // kept per name.
    EXPECT_FALSE(catalogue->permitted(QStringLiteral("prenos_jt_racu")));
    // Both factories returned null, and a null result must leave no empty subwindow behind.
    EXPECT_TRUE(w.area().subWindowList().isEmpty());
}

} // namespace
} // namespace zop::app::test
