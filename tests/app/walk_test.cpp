// A clerk's round by keyboard alone on a real X server with a real window manager: the keys are
// typed into the server, as a keyboard types them, and after each step the window the manager
// holds active must be the one on top, and the focus on a visible, enabled control of it. The
// test starts its own server (Xvfb on a free display) and manager (openbox), and stops them.
#include "app/application.h"
#include "app/fixture.h"
#include "app/windows.h"
#include "ui/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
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
    // A check of its own, beside the look after each step.
    Walker& expect(const QString& step, std::function<QString()> fault) {
        steps_.push_back({step,
                          [this, step, fault] {
                              if (const QString f = fault(); !f.isEmpty()) faults << step + ": " + f;
                          },
                          false});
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
    };
    // One key at a time, each from a timer of its own: a message that comes up on the way runs
    // its own loop, in which the next key comes.
    Step tabStep(const QString& step, const QString& caption, int pressed) {
        return {step,
                [this, step, caption, pressed] {
                    auto* b = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
                    if (b && b->text().remove(u'&') == caption) return;
                    if (pressed == 60) {
                        faults << step + ": Tab never reaches \"" + caption + "\", focus on " +
                                      describe(QApplication::focusWidget());
                        return;
                    }
                    // A message on the way is read and taken, as the clerk does.
                    const bool message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    x("xdotool", {"key", message ? "Return" : "Tab"});
                    steps_.push_front(tabStep(step, caption, pressed + 1));
                },
                false};
    }
    void next() {
        QTimer::singleShot(120, this, [this] {
            if (steps_.empty()) return;
            Step s = std::move(steps_.front());
            steps_.pop_front();
            if (s.look) looking_ = s.name;
            s.act();
            // The look after the keys have been handled, in the loop that runs then.
            QTimer::singleShot(s.look ? 300 : 0, this, [this, look = s.look, menu = s.menu] {
                if (look) lookAt(looking_, menu);
                if (!steps_.empty())
                    next();
                else
                    steps_.clear();
            });
        });
    }
    void lookAt(const QString& step, bool menu) {
        shot(step);
        if (menu) {
            if (!QApplication::activePopupWidget()) faults << step + ": no menu opened";
            return;
        }
        const WId active = activeWindow(), top = topWindow();
        if (active != top)
            faults << step + QStringLiteral(": the active window is not on top (%1 under %2)")
                                 .arg(windowName(active), windowName(top));
        QWidget* f = QApplication::focusWidget();
        if (QApplication::activePopupWidget())
            faults << step + ": a menu is open: " + describe(QApplication::activePopupWidget());
        else if (!f)
            faults << step + ": no control has the focus, active is " + windowName(active);
        else if (!f->isVisible() || !f->isEnabled())
            faults << step + ": the focus is on a hidden or disabled " + describe(f);
        else if (f->window()->windowHandle() && f->window()->windowHandle()->winId() != active)
            faults << step + ": the keys go to " + describe(f) + ", not to the active " + windowName(active);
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
    QString looking_;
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

TEST_F(Walk, ARoundOfEachFamilyByKeysAlone) {
    // A delivery note: Ctrl+D, New, the header, a line through its line window, Alt+D for the next
    // line from the lines grid, Tab out of the grid, Save, close.
    walker.keys("doba: Ctrl+D opens it", {"ctrl+d"}).keys("doba: F3, a new one", {"F3"});
    walker.type("doba: the customer", "K1").keys("doba: Enter", {"Return"});
    walker.keys("doba: cost centre", {"Down", "Return"}).keys("doba: receiver", {"Down", "Return"});
    walker.keys("doba: on through the header", {"Return", "Return", "Return", "Return", "Return"});
    walker.tabTo("doba: to Dodaj", "Dodaj").keys("doba: Dodaj", {"Return"});
    walker.type("dobavnos: the article", "A1").keys("dobavnos: Enter", {"Return", "Return"});
    walker.type("dobavnos: quantity", "2").keys("dobavnos: Enter", {"Return"});
    walker.keys("dobavnos: Zapiši", {"alt+a"});
    walker.keys("doba: Alt+D adds a line", {"alt+d"});
    walker.expect("doba: Alt+D", [] {
        QWidget* m = QApplication::activeModalWidget();
        return m && m->objectName() == QLatin1String("dobavnos")
                   ? QString()
                   : "no line window, focus on " + describe(QApplication::focusWidget());
    });
    walker.keys("doba: Escape", {"Escape"});
    walker.keys("doba: Tab out of the lines", {"Tab"});
    walker.expect("doba: Tab out of the lines", [] {
        QWidget* f = QApplication::focusWidget();
        return f && f->inherits("QAbstractItemView") ? "Tab stays in the lines grid" : QString();
    });
    walker.keys("doba: F9 saves", {"F9"}).keys("doba: Escape closes", {"Escape"});

    // A goods receipt's copy window: "Uvozi naročilo" with nothing to copy opens the line window on
    // an empty line, which must come up over the copy window.
    walker.menu("prev: Alt+N", {"alt+n"}).keys("prev: Prevzem, Vnos", {"Right", "Return"});
    walker.keys("prev: F3", {"F3"}).type("prev: the supplier", "D1").keys("prev: Enter", {"Return"});
    walker.keys("prev: cost centre", {"Down", "Return"}).keys("prev: receiver", {"Down", "Return"});
    walker.tabTo("prev: to Uvozi naročilo", "Uvozi naročilo").keys("prev: Uvozi naročilo", {"space"});
    walker.keys("naroprenos: V redu", {"Tab", "space"});
    walker.expect("prevvnos over naroprenos", [] {
        QWidget* m = QApplication::activeModalWidget();
        return m && m->objectName() == QLatin1String("prevvnos") ? QString() : "no line window on top";
    });
    walker.keys("prevvnos: Escape", {"Escape"}).keys("prev: Escape, Undo", {"Escape"});

    // The review of delivery notes, from the menu: the focus in it, closed by Escape.
    walker.menu("dobapre: Alt+P", {"alt+p"}).keys("dobapre: Izdaja, Pregled", {"Return", "Down", "Return"});
    walker.keys("dobapre: Escape closes", {"Escape"});

    // The filter report of sales: its chart, closed, leaves it as it was, buttons and all.
    walker.menu("dobaiz: Alt+I", {"alt+i"}).keys("dobaiz: Izpis Prodaje", {"Down", "Return"});
    walker.tabTo("dobaiz: to the chart", "Graf po mesecih").keys("dobaiz: the chart", {"space"});
    walker.keys("graf: closed by Escape", {"Escape"});
    walker.expect("dobaiz after the chart", [this] { return subWindowMaximised(w->area(), "dobaiz"); });
    walker.tabTo("dobaiz: back to Pregled", "Pregled").keys("dobaiz: closed", {"Escape"});

    // The till: a sale of one line, paid, printed (a PDF: the test's station sees no printer).
    walker.keys("malo: Ctrl+B", {"ctrl+b"}).keys("malo: to the code", {"Tab"});
    walker.type("malo: the article", "A2").keys("malo: Enter", {"Return", "Return"});
    walker.keys("malo: F10 pays", {"F10"});
    walker.tabTo("malovnos: to Tisk", "Tisk").keys("malovnos: Tisk", {"space"});
    walker.keys("malo: the next receipt", {"Return"});
    EXPECT_TRUE(walker.run(100000)) << "the walk did not end within its time";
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
