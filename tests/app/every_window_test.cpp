// Every window of the catalogue opens and closes, on an empty installation and on the sample firm;
// no menu entry waits for a window; and random keys and clicks, with every question answered at
// random, break no window and leave every database sound. ZOP_MONKEY_EVENTS asks for more events
// per window (ZOP_MONKEY_SEED another run, ZOP_MONKEY_WINDOWS only the windows named).
#include "app/fixture.h"
#include "app/monkey.h"
#include "app/windows.h"
#include "books/sample/sample.h"
#include "books/schema/tables.h"
#include "core/error.h"
#include "support/shots.h"
#include "ui/grid.h"
#include "ui/icons.h"
#include "ui/style.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>

namespace zop::app::test {
namespace {

int fromEnvironment(const char* name, int otherwise) {
    bool ok = false;
    int n = qEnvironmentVariableIntValue(name, &ok);
    return ok ? n : otherwise;
}

// The run's seed, mixed with the window's name.
std::uint32_t seedFor(const QString& name) {
    std::uint32_t h = std::uint32_t(fromEnvironment("ZOP_MONKEY_SEED", 1)) * 2654435761u;
    for (QChar c : name)
        h = (h ^ c.unicode()) * 16777619u;
    return h;
}

// What the console would hand a window that takes an argument.
QString argumentFor(const QString& name) {
    static const std::pair<const char*, const char*> given[] = {
        {"besedilo", "log.txt"}, {"pomoc", "prev"},       {"sklafilt", "0"},     {"prenos_jta", "1"},
        {"prenosir", "1"},       {"prenos_jt_racu", "1"}, {"prenos_prevd", "1"},
    };
    for (const auto& [window, argument] : given)
        if (name == QLatin1String(window)) return QString::fromLatin1(argument);
    return {};
}

class EveryWindow : public Installed {
protected:
    void SetUp() override {
        Installed::SetUp();
        if (!HasFatalFailure()) watch = std::make_unique<Watchdog>(180);
    }
    void TearDown() override {
        window.reset(); // before the prompter the station asks
        catalogue.reset();
        station.reset();
        connection.reset();
    }
    void addSample() {
        store::Installation here(root());
        books::sample::addSample(here, QStringLiteral("2026"), 400);
    }
    // The real main window with every window built, for the administrator, as a station opens it.
    MainWindow& open(void (*more)(Catalogue&) = nullptr) {
        window.reset();
        catalogue.reset();
        station.reset();
        connection.reset();
        installation = std::make_unique<store::Installation>(root());
        static const TableDef* const movements[] = {&tables::temp};
        connection = installation->connect(data(), movements);
        station = std::make_unique<books::Station>(*installation, data(), *connection, prompter);
        station->logIn({QStringLiteral("1"), QStringLiteral("ADMINISTRATOR"), 5});
        catalogue = std::make_unique<Catalogue>(*station);
        provideWindows(*catalogue);
        if (more) more(*catalogue);
        window = std::make_unique<MainWindow>(*station, *catalogue);
        window->setEnding([this](int code) { ended = code; });
        window->buildMenus();
        window->resize(1366, 768);
        showActive(*window);
        return *window;
    }
    // The built windows, or those ZOP_MONKEY_WINDOWS names.
    QStringList windows() const {
        QStringList only = qEnvironmentVariable("ZOP_MONKEY_WINDOWS").split(u',', Qt::SkipEmptyParts);
        QStringList names;
        for (const Entry& e : catalogue->entries())
            if (e.make && (only.isEmpty() || only.contains(e.name))) names << e.name;
        return names;
    }
    // Each window in turn through the monkey; what escaped an event or would not close fails.
    void runAll(Monkey& monkey, int events) {
        for (const QString& name : windows()) {
            SCOPED_TRACE(name.toStdString());
            random.seed(seedFor(name)); // a window's run repeats on its own
            int before = int(prompter.errors.size());
            monkey.run(
                name,
                [&] {
                    QWidget* w = nullptr;
                    try {
                        w = catalogue->open(name, argumentFor(name));
                    } catch (const Error& e) {
                        prompter.errors << e.message(); // as the menu shows it
                    }
                    return w;
                },
                events);
            EXPECT_FALSE(QApplication::activeModalWidget()) << "a modal window left behind";
            EXPECT_TRUE(window->area().subWindowList().isEmpty());
            EXPECT_EQ(ended, -1) << "the run ended";
            if (qEnvironmentVariableIsSet("ZOP_MONKEY_VERBOSE"))
                std::fprintf(stderr, "%s: done\n", qPrintable(name));
            if (qEnvironmentVariableIsSet("ZOP_MONKEY_VERBOSE"))
                for (int i = before; i < prompter.errors.size(); ++i)
                    std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(prompter.errors[i]));
        }
        EXPECT_TRUE(monkey.stuck.isEmpty()) << monkey.stuck.join(u'\n').toStdString();
    }

    std::mt19937 random;
    QTemporaryDir scratch;
    RandomPrompter prompter{random, scratch.path()};
    std::unique_ptr<Watchdog> watch;
};

TEST_F(EveryWindow, OpensAndClosesOnAnEmptyInstallationAndOnTheSampleFirm) {
    for (bool sample : {false, true}) {
        SCOPED_TRACE(sample ? "the sample firm" : "an empty installation");
        if (sample) addSample();
        open();
        Monkey monkey(*window, *station, random, *watch);
        // Each window as its clerk first sees it, whole within the area at 1366 x 768.
        monkey.look = [&](QWidget& w) {
            for (QMdiSubWindow* sub : window->area().subWindowList())
                EXPECT_TRUE(window->area().viewport()->rect().contains(sub->geometry()))
                    << qPrintable(monkey.name()) << " stands past the area";
            // A grid of a few columns shows its last one whole, not behind the scroll bar.
            for (const ui::Grid* g : w.findChildren<ui::Grid*>())
                if (g->isVisible() && g->horizontalHeader()->length() < 1000) {
                    EXPECT_GE(g->viewport()->width(), g->horizontalHeader()->length())
                        << qPrintable(monkey.name()) << " hides a column of its grid";
                }
            // The focus on a field of the window in front, where the clerk's first key goes.
            QWidget* front = QApplication::activeModalWidget();
            if (!front && window->area().activeSubWindow())
                front = window->area().activeSubWindow()->widget();
            if (front) {
                QWidget* focus = front->focusWidget(); // focused as soon as the window is active
                bool takes = false;                    // a field, which the tabs of a window's pages are not
                for (QWidget* c : front->findChildren<QWidget*>())
                    takes = takes || (c->isEnabled() && c->isVisible() && (c->focusPolicy() & Qt::TabFocus) &&
                                      !qobject_cast<QTabBar*>(c) && !qobject_cast<QTabWidget*>(c));
                EXPECT_TRUE((focus && focus != front && front->isAncestorOf(focus) && focus->isEnabled() &&
                             focus->focusPolicy() != Qt::NoFocus && !qobject_cast<QTabBar*>(focus)) ||
                            !takes)
                    << qPrintable(monkey.name()) << " opens with the focus on "
                    << (focus ? qPrintable(focus->metaObject()->className() + QStringLiteral(" ") +
                                           focus->objectName())
                              : "nothing");
            }
            QString shot = (sample ? QStringLiteral("sample-") : QStringLiteral("empty-")) + monkey.name();
            zop::testing::shoot(w, qPrintable(shot));
        };
        runAll(monkey, 0);
        EXPECT_TRUE(unsoundDatabases(root()).isEmpty()) << unsoundDatabases(root()).join(u'\n').toStdString();
    }
}

// Every entry of the menu has its window.
const QStringList stillMissing = {};

TEST_F(EveryWindow, NoEntryOfTheMainMenuWaitsForAWindow) {
    // The start-up's own procedures, which are no windows, stand in as the start-up provides them.
    open([](Catalogue& c) {
        for (const char* procedure :
             {"spremeni_leto", "nadgradi_baze", "prenos_v_novo_leto", "brisanje_neaktivnih"})
            c.provide(QString::fromLatin1(procedure),
                      [](books::Station&, const QString&) -> QWidget* { return nullptr; });
    });
    QStringList missing;
    std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
        for (QAction* a : actions) {
            if (a->menu())
                walk(a->menu()->actions());
            else if (catalogue->find(a->objectName()) && !a->isEnabled())
                missing << a->objectName();
        }
    };
    walk(window->menuBar()->actions());
    for (const Entry& e : catalogue->entries())
        if (e.onMenu && !catalogue->built(e.name) && !missing.contains(e.name)) missing << e.name;
    missing.sort();
    EXPECT_EQ(missing, stillMissing) << "disabled for want of a window: " << missing.join(u' ').toStdString();
}

TEST_F(EveryWindow, RandomKeysAndClicksBreakNoWindowNorTheData) {
    addSample();
    open();
    prompter.setPermissive(false);
    Monkey monkey(*window, *station, random, *watch);
    runAll(monkey, fromEnvironment("ZOP_MONKEY_EVENTS", 300));
    EXPECT_TRUE(unsoundDatabases(root()).isEmpty()) << unsoundDatabases(root()).join(u'\n').toStdString();
}

} // namespace
} // namespace zop::app::test

namespace {

// As the program's application object: a failure that a window let through is shown and the run
// goes on. One that is no failure of the program's own is a fault.
class MonkeyApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const zop::Error& e) {
            std::fprintf(stderr, "Shown by the error handler: %s\n", qPrintable(e.message()));
        } catch (const std::exception& e) {
            ADD_FAILURE() << "escaped an event: " << e.what();
        }
        return true;
    }
};

void quiet(QtMsgType type, const QMessageLogContext&, const QString& text) {
    // Random keys are refused and clicks miss all the time; a fatal message ends the run.
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        std::abort();
    }
    if (type >= QtCriticalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
}

} // namespace

// Qt's own copies of mouse events that random clicks on popups leave at the end of the run (the
// event points it detached, their data, the guard of the widget they were meant for) are no leak
// of the program's; the leak checker of the sanitizer build asks for this list by name.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:QMutableEventPoint::detach\nleak:QtSharedPointer::ExternalRefCountData::getAndRef\n"
           "leak:QArrayData::allocate\nleak:libfontconfig.so\nleak:libdbus-1.so\nleak:libxcb.so\n";
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Whatever a window writes where its user points it lands in a home of the run's own.
    QTemporaryDir home;
    if (!home.isValid() || !QDir::setCurrent(home.path())) return 2;
    // The firm's screen, 1366 x 768, not the offscreen platform's own 800 x 600: a maximised
    // modal window is as wide as a clerk sees it.
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen")) {
        QFile screen(home.filePath(QStringLiteral("screen.json")));
        if (!screen.open(QIODevice::WriteOnly)) return 2;
        screen.write(R"({"screens": [{"name": "zop", "x": 0, "y": 0, "width": 1366, "height": 768,)"
                     R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        screen.close();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen.fileName()).toLocal8Bit());
    }
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/share")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    QLocale::setDefault(QLocale::c());
    qInstallMessageHandler(quiet);
    MonkeyApplication app(argc, argv);
    // The windows as a station shows them: its style, focus frame and title-bar picture.
    zop::ui::applyHouseStyle(app);
    app.setWindowIcon(zop::ui::icon(QStringLiteral("zop")));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
