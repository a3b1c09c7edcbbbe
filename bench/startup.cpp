// The start of a run to the login window on the sample firm with 200,000 articles: finding the settings, the
// version compare, the data folder, the databases and the users' list, with the main window shown.
// From the launch of a process of its own (startup-probe, on an offscreen screen: loading the program
// and the toolkit included), and within a running process; a last figure runs the three upgrades too.
#include "app/login.h"
#include "app/shell.h"
#include "app/version.h"
#include "app/windows.h"
#include "bench/figures.h"
#include "bench/sample_installation.h"
#include "core/error.h"
#include "dbf/table.h"
#include "measure.h"
#include "store/sqlite.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <stdexcept>

namespace zop::bench {

namespace {

constexpr int articles = 200000;
constexpr int rounds = 7;

// The start asks nobody anything on an installation that is whole.
class NoQuestions final : public Prompter {
public:
    Reply ask(const Prompt& p) override {
        throw std::runtime_error("the start asked: " + p.title.toStdString() + ": " + p.text.toStdString());
    }
};

void setSetting(const QString& folder, QStringView column, const QString& value) {
    dbf::Table t = dbf::Table::open(folder + QStringLiteral("/PODA.DBF"));
    dbf::Record r = t.read(1);
    r.set(column, value);
    t.write(r);
}

// Milliseconds from the start of the run to the login window shown and ready for keys.
double toLogin(const QString& folder) {
    NoQuestions prompter;
    QElapsedTimer clock;
    double shown = -1;
    QTimer watch;
    watch.callOnTimeout([&] {
        auto* login = dynamic_cast<app::Login*>(QApplication::activeModalWidget());
        if (!login || !login->isVisible() || shown >= 0) return;
        shown = double(clock.nsecsElapsed()) / 1e6;
        login->reject();
    });
    watch.start(0);
    clock.start();
    app::Shell shell(prompter, folder, app::provideWindows);
    std::optional<int> ended = shell.start();
    if (shown < 0 || ended != 0) throw std::runtime_error("the start did not reach the login");
    return shown;
}

// Milliseconds from the launch of the probe to its word that the login window is there.
double launchedToLogin(const QString& folder) {
    QProcess probe;
    probe.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/startup-probe"));
    probe.setArguments({folder});
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    probe.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    probe.start();
    while (!probe.canReadLine())
        if (!probe.waitForReadyRead(10000)) throw std::runtime_error("startup-probe did not reach the login");
    double ms = double(clock.nsecsElapsed()) / 1e6;
    if (!probe.readLine().startsWith("login")) throw std::runtime_error("startup-probe said something else");
    probe.waitForFinished();
    return ms;
}

std::vector<Figure> measure() {
    application();
    const SampleInstallation sample(articles); // a firm with a name: no company window
    const QString folder = sample.folder();
    QString cwd = QDir::currentPath();
    std::vector<double> launched, plain, upgraded;
    for (int i = 0; i < rounds; ++i)
        launched.push_back(launchedToLogin(folder));
    for (int i = 0; i < rounds; ++i)
        plain.push_back(toLogin(folder));
    for (int i = 0; i < 3; ++i) {
        setSetting(folder, u"verzija_zo", QStringLiteral("0.9"));
        upgraded.push_back(toLogin(folder));
    }
    QDir::setCurrent(cwd);
    return {
        {"launch to the login, 200,000 articles", median(launched), "ms", "median of 7", 500},
        {"launch to the login, 200,000 articles, slowest",
         *std::max_element(launched.begin(), launched.end()), "ms", "of 7", 500},
        {"start to the login in a running process, 200,000 articles", median(plain), "ms", "median of 7"},
        {"start with the three upgrades to the login, 200,000 articles", median(upgraded), "ms",
         "after a new version only"},
    };
}

const Registration registered("startup", measure);

} // namespace

} // namespace zop::bench
