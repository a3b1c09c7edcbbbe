// A clerk's round by keyboard alone on a real X server with a real window manager: the keys are
// typed into the server, as a keyboard types them, and after each step the window the manager
// holds active must be the one on top, and the focus on a visible, enabled control of it. The
// test starts its own server (Xvfb on a free display) and manager (openbox), and stops them.
#include "app/application.h"
#include "app/fixture.h"
#include "app/windows.h"
#include "store/sqlite.h"
#include "ui/dialogs.h"
#include "ui/line_window.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QWindow>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zop::app::test {
namespace {

QString x(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(5000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The manager's active window and the top of its stacking order, as X window ids.
WId activeWindow() {
    return x("xdotool", {"getactivewindow"}).toULongLong();
}
WId topWindow() {
    const QString list = x("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"}).section(u'#', 1);
    const QStringList ids = list.split(u',', Qt::SkipEmptyParts);
    return ids.isEmpty() ? 0 : ids.last().trimmed().toULongLong(nullptr, 0);
}

QString describe(QWidget* w) {
    if (!w) return QStringLiteral("(nothing)");
    QString name =
        w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) name += " \"" + b->text() + '"';
    return name + " in " +
           (w->window()->windowTitle().isEmpty() ? w->window()->objectName() : w->window()->windowTitle());
}

// The clerk: each step goes a moment after the one before, from a timer, so that the keys for a
// modal window come while its own loop runs. Every key step is followed by the look.
class Walker : public QObject {
public:
    Walker& keys(const QString& step, const QStringList& keysyms) {
        steps_.push_back({step, [keysyms] { x("xdotool", QStringList{"key", "--delay", "40"} + keysyms); }});
        return *this;
    }
    // Keys that open a menu: the menu is to be open then, and has the keys.
    Walker& menu(const QString& step, const QStringList& keysyms) {
        keys(step, keysyms);
        steps_.back().menu = true;
        return *this;
    }
    Walker& type(const QString& step, const QString& text) {
        steps_.push_back({step, [text] { x("xdotool", {"type", "--delay", "40", text}); }});
        return *this;
    }
    // Tab until the focus is on the button of that caption (its '&' left out), as far as twice
    // round a window of 30 controls; a control never reached is a fault.
    Walker& tabTo(const QString& step, const QString& caption, int pressed = 0) {
        steps_.push_back(tabStep(step, caption, pressed));
        return *this;
    }
    // Tab on until the focus is in the lines grid.
    Walker& tabToGrid(const QString& step) {
        steps_.push_back(tabStep(
            step, QStringLiteral("the lines grid"),
            [] {
                return QApplication::focusWidget() &&
                       QApplication::focusWidget()->inherits("QAbstractItemView");
            },
            0, true));
        return *this;
    }
    // Tab on until the focus is on the control of that object name.
    Walker& tabToNamed(const QString& step, const QString& name) {
        steps_.push_back(tabStep(
            step, name,
            [name] {
                return QApplication::focusWidget() && QApplication::focusWidget()->objectName() == name;
            },
            0, true));
        return *this;
    }
    // A button of the message that stands open, reached by Tab and pressed by space.
    Walker& answer(const QString& step, const QString& caption) {
        steps_.push_back(tabStep(step, caption, 0, false));
        return keys(step, {"space"});
    }
    // A window opened from its menu entry, as the clerk chooses it (the menu's own road by keys is
    // walked above and in the menu tests).
    Walker& open(const QString& step, QWidget* main, const QString& entry) {
        steps_.push_back({step, [main, entry] {
                              if (auto* a = main->findChild<QAction*>(entry)) a->trigger();
                          }});
        return *this;
    }
    // A check of its own, beside the look after each step.
    Walker& expect(const QString& step, std::function<QString()> fault) {
        Step s{step, [] {}, false};
        s.check = [step, fault] {
            const QString f = fault();
            return f.isEmpty() ? QStringList() : QStringList{step + ": " + f};
        };
        steps_.push_back(std::move(s));
        return *this;
    }
    bool run(int ms = 60000) {
        QElapsedTimer t;
        t.start();
        next();
        while (!steps_.empty() && t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        const bool all = steps_.empty();
        steps_.clear();
        return all;
    }
    QStringList faults;

private:
    struct Step {
        QString name;
        std::function<void()> act;
        bool look = true;
        bool menu = false;
        std::function<QStringList()> check{}; // beside the look
    };
    // One key at a time, each from a timer of its own: a message that comes up on the way runs
    // its own loop, in which the next key comes.
    static bool onButton(const QString& caption) {
        auto* b = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        return b && b->text().remove(u'&') == caption;
    }
    Step tabStep(const QString& step, const QString& caption, int pressed, bool takeMessages = true) {
        return tabStep(
            step, '"' + caption + '"', [caption] { return onButton(caption); }, pressed, takeMessages);
    }
    Step tabStep(const QString& step, const QString& what, std::function<bool()> reached, int pressed,
                 bool takeMessages) {
        return {step,
                [this, step, what, reached, pressed, takeMessages] {
                    if (reached()) return;
                    if (pressed == 60) {
                        faults << step + ": Tab never reaches " + what + ", focus on " +
                                      describe(QApplication::focusWidget());
                        return;
                    }
                    // A message on the way is read and taken, as the clerk does.
                    const bool message =
                        takeMessages && qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    x("xdotool", {"key", message ? "Return" : "Tab"});
                    steps_.push_front(tabStep(step, what, reached, pressed + 1, takeMessages));
                },
                false};
    }
    void next() {
        QTimer::singleShot(120, this, [this] {
            if (steps_.empty()) return;
            Step s = std::move(steps_.front());
            steps_.pop_front();
            s.act();
            std::function<QStringList()> check = s.check;
            if (s.look) check = [this, name = s.name, menu = s.menu] { return lookAt(name, menu); };
            if (!check) return after({});
            // The look after the keys have been handled, in the loop that runs then.
            QTimer::singleShot(300, this, [this, check, look = s.look, name = s.name] {
                settle(check, look ? name : QString(), 0);
            });
        });
    }
    // A loaded machine may take its time over a key: a fault counts once it has stood for two
    // seconds, a state the program never reaches.
    void settle(const std::function<QStringList()>& check, const QString& shotName, int tries) {
        const QStringList found = check();
        if (!found.isEmpty() && tries < 20) {
            QTimer::singleShot(100, this,
                               [this, check, shotName, tries] { settle(check, shotName, tries + 1); });
            return;
        }
        if (!shotName.isEmpty()) shot(shotName);
        after(found);
    }
    void after(const QStringList& found) {
        faults << found;
        if (!steps_.empty())
            next();
        else
            steps_.clear();
    }
    QStringList lookAt(const QString& step, bool menu) const {
        QStringList faults;
        if (menu) {
            if (!QApplication::activePopupWidget()) faults << step + ": no menu opened";
            return faults;
        }
        const WId active = activeWindow(), top = topWindow();
        if (active != top)
            faults << step + QStringLiteral(": the active window is not on top (%1 under %2)")
                                 .arg(windowName(active), windowName(top));
        QWidget* f = QApplication::focusWidget();
        if (QApplication::activePopupWidget())
            faults << step + ": a menu is open: " + describe(QApplication::activePopupWidget());
        else if (!f && !mainAlone(active))
            faults << step + ": no control has the focus, active is " + windowName(active);
        else if (!f)
            return faults;
        else if (!f->isVisible() || !f->isEnabled())
            faults << step + ": the focus is on a hidden or disabled " + describe(f);
        else if (f->window()->windowHandle() && f->window()->windowHandle()->winId() != active)
            faults << step + ": the keys go to " + describe(f) + ", not to the active " + windowName(active);
        return faults;
    }
    // The main window with no window open in it: the keys go to its menus and toolbar.
    static bool mainAlone(WId active) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* area = w->findChild<QMdiArea*>();
                area && w->windowHandle() && w->windowHandle()->winId() == active)
                return area->subWindowList().isEmpty();
        return false;
    }
    // ZOP_SHOTS=DIR keeps the screen after each step.
    void shot(const QString& step) {
        const QString dir = qEnvironmentVariable("ZOP_SHOTS");
        if (dir.isEmpty()) return;
        QString name = QStringLiteral("%1-%2.png").arg(++shots_, 3, 10, QChar(u'0')).arg(step);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9.-]+")), QStringLiteral("_"));
        x("import", {"-window", "root", dir + '/' + name});
    }
    int shots_ = 0;
    static QString windowName(WId id) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() && w->windowHandle()->winId() == id) return '"' + w->windowTitle() + '"';
        return QStringLiteral("0x%1").arg(id, 0, 16);
    }
    std::deque<Step> steps_;
};

class Walk : public Installed {
protected:
    void SetUp() override {
        Installed::SetUp();
        prompter = &dialogs;
        w = &mainWindow(5, false, provideWindows);
        w->showMaximized();
        connection->exec(
            "INSERT INTO sifranti.part (sif_pp, naz_pp, nas_pp, posta_pp, kraj_pp, davcna_st, davcni_zav) "
            "VALUES ('D1', 'Dobavitelj d.o.o.', 'Cesta 1', 1000, 'Ljubljana', '', 0), "
            "('K1', 'Kupec d.o.o.', 'Glavna 7', 2000, 'Maribor', '', 0)");
        connection->exec(
            "INSERT INTO sifranti.arti (sif_ar, naz_ar, em_ar, sif_da, skl_ar, ncena_ar, pcena_ar, "
            "mpcena_ar, veljaven_ar, sta_ar) VALUES ('A1', 'Kava mleta', 'KOS', '1', 1, 10000, 15000, "
            "17850, 1, 100000), ('A2', 'Sladkor', 'KG', '1', 1, 2000, 3000, 3570, 1, 100000)");
        connection->exec("INSERT INTO sifranti.grup (sif_gr, naz_gr) VALUES ('G1', 'Hrana')");
    }
    // Questions and messages as the program shows them: windows the keys must reach too.
    ui::DialogPrompter dialogs;
    MainWindow* w = nullptr;
    Walker walker;
};

QString subWindowMaximised(QMdiArea& area, const QString& name) {
    for (QMdiSubWindow* s : area.subWindowList())
        if (s->widget() && s->widget()->objectName() == name && s->isMaximized())
            return name + " is left maximised";
    return {};
}

// The window on top that takes the keys is a line window.
QString lineWindowOnTop() {
    QWidget* m = QApplication::activeModalWidget();
    return dynamic_cast<ui::LineWindow*>(m) && m->isActiveWindow()
               ? QString()
               : "no line window on top, focus on " + describe(QApplication::focusWidget());
}

QString focusIsGrid(bool wanted) {
    QWidget* f = QApplication::focusWidget();
    const bool grid = f && f->inherits("QAbstractItemView");
    if (grid == wanted) return {};
    return (wanted ? "the lines grid has no focus: " : "Tab stays in the lines grid: ") + describe(f);
}

// The rows of the lines grid of the active child window.
int lineRows(QMdiArea& area) {
    QMdiSubWindow* sub = area.activeSubWindow();
    auto* grid = sub ? sub->findChild<QAbstractItemView*>() : nullptr;
    return grid && grid->model() ? grid->model()->rowCount() : -1;
}

TEST_F(Walk, ADeliveryNoteWithItsLineWindow) {
    // Ctrl+D, New, the header, two lines through the line window, the first chosen in the grid and
    // deleted, Save, close. "Dodaj" has no hot key here: the clerk reaches it by Tab.
    walker.keys("doba: Ctrl+D opens it", {"ctrl+d"}).keys("doba: F3, a new one", {"F3"});
    walker.type("doba: the customer", "K1").keys("doba: Enter", {"Return"});
    walker.keys("doba: cost centre", {"Down", "Return"}).keys("doba: receiver", {"Down", "Return"});
    walker.keys("doba: on through the header", {"Return", "Return", "Return", "Return", "Return"});
    for (const char* article : {"A1", "A2"}) {
        walker.tabTo("doba: to Dodaj", "Dodaj").keys("doba: Dodaj", {"Return"});
        walker.expect("doba: the line window", [] { return lineWindowOnTop(); });
        walker.type("dobavnos: the article", article).keys("dobavnos: Enter", {"Return", "Return"});
        walker.type("dobavnos: quantity", "2").keys("dobavnos: Enter", {"Return"});
        walker.keys("dobavnos: Zapiši", {"alt+a"});
    }
    walker.expect("doba: two lines", [this] {
        return lineRows(w->area()) == 2 ? QString() : QStringLiteral("%1 lines").arg(lineRows(w->area()));
    });
    walker.tabToGrid("doba: Tab into the lines");
    walker.keys("doba: the first line", {"ctrl+Home"}).keys("doba: Tab out of the lines", {"Tab"});
    walker.expect("doba: out of the lines", [] { return focusIsGrid(false); });
    walker.tabTo("doba: to Briši", "Briši").keys("doba: Briši", {"space"}).answer("doba: Da", "Da");
    walker.expect("doba: one line left", [this] {
        return lineRows(w->area()) == 1 ? QString() : QStringLiteral("%1 lines").arg(lineRows(w->area()));
    });
    // No seller chosen: Save says so, and the clerk chooses one and saves again.
    walker.keys("doba: F9 refused", {"F9"});
    walker.expect("doba: the refusal says why", [] {
        auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        return m && m->text().contains(QLatin1String("prodajalca")) ? QString()
                                                                    : QStringLiteral("no message");
    });
    walker.keys("doba: the message taken", {"Return"});
    walker.keys("doba: the seller", {"Down", "Down"}).keys("doba: F9 saves", {"F9"});
    walker.keys("doba: Escape closes", {"Escape"});
    walker.expect("doba: closed", [this] {
        return w->area().subWindowList().isEmpty() ? QString() : QStringLiteral("a window stays");
    });
    EXPECT_TRUE(walker.run(60000)) << "the walk did not end within its time";
    EXPECT_EQ(walker.faults.join(u'\n').toStdString(), "");
}

TEST_F(Walk, AProformaAddsALineByAltD) {
    // Where "Dodaj" has its hot key, Alt+D presses it and opens no menu.
    walker.open("pred: opened", w, "pred").keys("pred: F3, a new one", {"F3"});
    walker.type("pred: the customer", "K1").keys("pred: Enter", {"Return"});
    walker.keys("pred: Alt+D adds a line", {"alt+d"});
    walker.expect("pred: Alt+D", [] { return lineWindowOnTop(); });
    walker.keys("predvnos: Escape", {"Escape"}).keys("pred: Escape, Undo", {"Escape"});
    EXPECT_TRUE(walker.run(30000)) << "the walk did not end within its time";
    EXPECT_EQ(walker.faults.join(u'\n').toStdString(), "");
}

TEST_F(Walk, AGoodsReceiptsCopyWindow) {
    // "Uvozi naročilo" with nothing to copy opens the line window on an empty line, which must come
    // up over the copy window.
    walker.menu("prev: Alt+N", {"alt+n"}).keys("prev: Prevzem, Vnos", {"Right", "Return"});
    walker.keys("prev: F3", {"F3"}).type("prev: the supplier", "D1").keys("prev: Enter", {"Return"});
    walker.keys("prev: cost centre", {"Down", "Return"}).keys("prev: receiver", {"Down", "Return"});
    walker.tabTo("prev: to Uvozi naročilo", "Uvozi naročilo").keys("prev: Uvozi naročilo", {"space"});
    walker.keys("naroprenos: V redu", {"Tab", "space"});
    walker.expect("prevvnos over naroprenos", [] { return lineWindowOnTop(); });
    walker.keys("prevvnos: Escape", {"Escape"}).keys("prev: Escape, Undo", {"Escape"});
    EXPECT_TRUE(walker.run(30000)) << "the walk did not end within its time";
    EXPECT_EQ(walker.faults.join(u'\n').toStdString(), "");
}

TEST_F(Walk, AReviewOpensWithTheFocusOnItsFirstField) {
    walker.menu("dobapre: Alt+P", {"alt+p"}).keys("dobapre: Izdaja, Pregled", {"Return", "Down", "Return"});
    walker.expect("dobapre: its first field", [] {
        QWidget* f = QApplication::focusWidget();
        return f && f->window() != f && !f->inherits("QMdiSubWindow") ? QString() : "focus on " + describe(f);
    });
    walker.keys("dobapre: Escape closes", {"Escape"});
    EXPECT_TRUE(walker.run(20000)) << "the walk did not end within its time";
    EXPECT_EQ(walker.faults.join(u'\n').toStdString(), "");
}

TEST_F(Walk, AFilterReportItsPreviewAndItsChart) {
    // The filter report of sales: the preview, closed; the chart, closed, leaves the filter as it
    // was, buttons, focus and all, over the window that was open before it.
    walker.keys("doba: Ctrl+D, a window under the filter", {"ctrl+d"});
    walker.menu("dobaiz: Alt+I", {"alt+i"}).keys("dobaiz: Izpis Prodaje", {"Down", "Return"});
    walker.tabTo("dobaiz: to Pregled", "Pregled").keys("dobaiz: Pregled", {"space"});
    walker.keys("dobaiz: the preview closed", {"Escape"});
    walker.tabTo("dobaiz: to the chart", "Graf po mesecih").keys("dobaiz: the chart", {"space"});
    walker.keys("graf: closed by Escape", {"Escape"});
    walker.expect("dobaiz after the chart", [this] { return subWindowMaximised(w->area(), "dobaiz"); });
    walker.expect("dobaiz: the focus back on the chart button", [] {
        auto* b = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        return b && b->text().remove(u'&') == QLatin1String("Graf po mesecih")
                   ? QString()
                   : "focus on " + describe(QApplication::focusWidget());
    });
    walker.tabTo("dobaiz: back to Pregled", "Pregled").keys("dobaiz: closed", {"Escape"});
    walker.keys("doba: closed", {"Escape"});
    EXPECT_TRUE(walker.run(40000)) << "the walk did not end within its time";
    EXPECT_EQ(walker.faults.join(u'\n').toStdString(), "");
}

TEST_F(Walk, AnArticleByNewAndSave) {
    // After New a typed code replaces the one shown; Save by F9, then close.
    walker.open("siarti: opened", w, "siarti").keys("siarti: F3, a new one", {"F3"});
    walker.type("siarti: the code", "A9");
    walker.expect("siarti: the typed code replaces the shown one", [] {
        auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return box && box->text().trimmed() == QLatin1String("A9")
                   ? QString()
                   : "the code reads \"" + (box ? box->text() : QString()) + '"';
    });
    walker.keys("siarti: Enter", {"Return"}).answer("siarti: a new article, Da", "Da");
    walker.type("siarti: the name", "Caj").keys("siarti: Enter", {"Return"});
    walker.type("siarti: the unit", "KOS").keys("siarti: Enter", {"Return"});
    walker.keys("siarti: the tariff", {"Down", "Return"}).keys("siarti: the group", {"Down"});
    walker.keys("siarti: F9 saves", {"F9"});
    walker.expect("siarti: saved", [this] {
        store::Statement st = connection->prepare("SELECT count(*) FROM sifranti.arti WHERE sif_ar = 'A9'");
        return st.step() && st.text(0) == QLatin1String("1") ? QString() : QStringLiteral("no article A9");
    });
    walker.keys("siarti: Escape closes", {"Escape"});
    EXPECT_TRUE(walker.run(30000)) << "the walk did not end within its time";
    EXPECT_EQ(walker.faults.join(u'\n').toStdString(), "");
}

TEST_F(Walk, ATillSalePaidAndPrinted) {
    // A sale of one line, paid, printed (a PDF: the test's station sees no printer).
    walker.keys("malo: Ctrl+B", {"ctrl+b"}).keys("malo: to the code", {"Tab"});
    walker.type("malo: the article", "A2").keys("malo: Enter", {"Return", "Return"});
    walker.keys("malo: F10 pays", {"F10"});
    walker.tabTo("malovnos: to Tisk", "Tisk").keys("malovnos: Tisk", {"space"});
    walker.keys("malo: the next receipt", {"Return"});
    EXPECT_TRUE(walker.run(30000)) << "the walk did not end within its time";
    EXPECT_EQ(walker.faults.join(u'\n').toStdString(), "");
}

// The text of the document's box of that object name, in the active child window.
QString boxText(QMdiArea& area, const char* name) {
    QMdiSubWindow* sub = area.activeSubWindow();
    auto* box = sub ? sub->findChild<QLineEdit*>(QString::fromLatin1(name)) : nullptr;
    return box ? box->text().trimmed() : QStringLiteral("(no box %1)").arg(QString::fromLatin1(name));
}

// The focus is on a control of the document of that name, no dialog over it.
QString focusInDocument(QMdiArea& area, const QString& name) {
    QWidget* f = QApplication::focusWidget();
    QMdiSubWindow* sub = area.activeSubWindow();
    const bool in = f && sub && sub->widget() && sub->widget()->objectName() == name &&
                    sub->isAncestorOf(f) && !QApplication::activeModalWidget();
    return in ? QString() : "focus on " + describe(f);
}

TEST_F(Walk, APartnerChosenInThePicker) {
    // A code the list lacks, Enter, and Enter on "..." opens the picker; Down and Enter choose.
    walker.keys("doba: Ctrl+D opens it", {"ctrl+d"}).keys("doba: F3, a new one", {"F3"});
    walker.type("doba: an unknown customer", "ZZ").keys("doba: Enter, on to the picker", {"Return"});
    walker.keys("doba: Enter opens the picker", {"Return"});
    walker.expect("isci_pp: on top", [] {
        QWidget* m = QApplication::activeModalWidget();
        return m && m->objectName() == QLatin1String("isci_pp") && m->isActiveWindow()
                   ? QString()
                   : "no picker on top, focus on " + describe(QApplication::focusWidget());
    });
    walker.keys("isci_pp: Down", {"Down"}).keys("isci_pp: Enter chooses", {"Return"});
    walker.expect("doba: the code chosen", [this] {
        const QString code = boxText(w->area(), "sif_pp");
        return code == QLatin1String("D1") || code == QLatin1String("K1") ? QString()
                                                                          : "the code reads \"" + code + '"';
    });
    walker.expect("doba: the focus back", [this] { return focusInDocument(w->area(), "doba"); });
    walker.keys("doba: Escape, Undo", {"Escape"});
    EXPECT_TRUE(walker.run(30000)) << "the walk did not end within its time";
    EXPECT_EQ(walker.faults.join(u'\n').toStdString(), "");
}

TEST_F(Walk, ACreditNotesLineWindowRefusesEscape) {
    connection->exec("INSERT INTO dobapart (sif_dok, sif_pp, sif_sm) VALUES (7, 'K1', '1')");
    connection->exec(
        "INSERT INTO dobaarti (sif_dok, sif_ar, naz_ar, kolicina, cena, rabat, davek, mpcena, znesek) "
        "VALUES (7, 'A1', 'Kava mleta', 2000, 15000, 0, 0, 17850, 35700)");
    walker.open("dobr: opened", w, "dobr").keys("dobr: F3, a new one", {"F3"});
    walker.type("dobr: the customer", "K1").keys("dobr: Enter", {"Return"});
    walker.tabTo("dobr: to Dodaj", "Dodaj").keys("dobr: Dodaj", {"Return"});
    walker.keys("dobrdoda: Enter takes the line", {"Return"});
    walker.expect("dobrvnos: on top", [] { return lineWindowOnTop(); });
    walker.keys("dobrvnos: Escape", {"Escape"});
    walker.expect("dobrvnos: Escape leaves it on top", [] { return lineWindowOnTop(); });
    walker.type("dobrvnos: returned", "1").tabTo("dobrvnos: to Zapiši", "Zapiši");
    walker.keys("dobrvnos: Zapiši", {"space"});
    walker.expect("dobr: one line", [this] {
        return lineRows(w->area()) == 1 ? QString() : QStringLiteral("%1 lines").arg(lineRows(w->area()));
    });
    walker.keys("dobr: Escape, Undo", {"Escape"});
    EXPECT_TRUE(walker.run(30000)) << "the walk did not end within its time";
    EXPECT_EQ(walker.faults.join(u'\n').toStdString(), "");
}

TEST_F(Walk, ARefusedDateSaysWhy) {
    walker.keys("doba: Ctrl+D opens it", {"ctrl+d"}).keys("doba: F3, a new one", {"F3"});
    walker.tabToNamed("doba: to the date", "datum_dok");
    walker.keys("doba: all of it", {"ctrl+a"}).type("doba: no such date", "31.02.");
    walker.keys("doba: Enter", {"Return"});
    walker.expect("doba: the message says why", [] {
        auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        return m && m->text().contains(QLatin1String("31.02."))
                   ? QString()
                   : "no message, focus on " + describe(QApplication::focusWidget());
    });
    walker.keys("doba: the message taken", {"Return"});
    walker.expect("doba: the focus back in the date", [] {
        QWidget* f = QApplication::focusWidget();
        return f && f->objectName() == QLatin1String("datum_dok") ? QString() : "focus on " + describe(f);
    });
    walker.keys("doba: a date that is", {"ctrl+a"}).type("doba: 28.02.", "28.02.2027");
    walker.keys("doba: Enter", {"Return"}).keys("doba: Escape, Undo", {"Escape"});
    EXPECT_TRUE(walker.run(30000)) << "the walk did not end within its time";
    EXPECT_EQ(walker.faults.join(u'\n').toStdString(), "");
}

} // namespace
} // namespace zop::app::test

namespace {

pid_t spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : 0;
}

void stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// The server on a free display, which it names through a pipe. Low numbers are left to the
// machine's own displays and to what may take them for granted.
pid_t startServer(std::string& display) {
    for (int n = 300 + getpid() % 400, tries = 0; tries < 20; ++n, ++tries) {
        if (access(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), F_OK) == 0) continue;
        int fds[2];
        if (pipe(fds) != 0) return 0;
        const pid_t server = spawn({"Xvfb", ":" + std::to_string(n), "-displayfd", std::to_string(fds[1]),
                                    "-screen", "0", "1366x768x24", "-nolisten", "tcp", "-noreset"});
        close(fds[1]);
        char number[16] = {};
        const ssize_t got = server ? read(fds[0], number, sizeof number - 1) : 0;
        close(fds[0]);
        if (got > 0) {
            display = ":" + std::string(number, strcspn(number, "\n"));
            return server;
        }
        stop(server);
    }
    return 0;
}

} // namespace

// The manager starts with the program, as a till's desktop starts them.
int main(int argc, char** argv) {
    std::string display;
    const pid_t server = startServer(display);
    if (!server) {
        std::fputs("walk: Xvfb did not start\n", stderr);
        return 1;
    }
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    unsetenv("XAUTHORITY");
    const pid_t manager = spawn({"openbox", "--sm-disable"});
    int code = 1;
    {
        QLocale::setDefault(QLocale::c());
        zop::app::Application app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        code = RUN_ALL_TESTS();
    }
    stop(manager);
    stop(server);
    return code;
}
