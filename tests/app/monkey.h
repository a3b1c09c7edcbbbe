#pragma once
// A clerk who presses anything: random keys and clicks on whatever window is in front, every
// question answered at random, and a watch that stops the run when a window hangs.
#include "core/prompt.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <atomic>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

class QEventLoop;
class QWidget;

namespace zop::books {
class Station;
}
namespace zop::app {
class MainWindow;
}

namespace zop::app::test {

// Answers every question: in the permissive mode as the box proposes (a file dialog cancelled),
// else at random, a file dialog now and then with a path in a scratch folder.
class RandomPrompter final : public Prompter {
public:
    RandomPrompter(std::mt19937& random, QString scratch)
        : random_(random)
        , scratch_(std::move(scratch)) {}
    void setPermissive(bool on) { permissive_ = on; }
    Reply ask(const Prompt& prompt) override;
    QStringList errors; // the error handler's texts, for the log

private:
    Answer message(const Prompt& prompt);
    bool coin() { return random_() % 2 == 0; }

    std::mt19937& random_;
    QString scratch_;
    bool permissive_ = true;
};

// Stops the whole run with the window's name when nothing has moved for a while.
class Watchdog {
public:
    explicit Watchdog(int seconds);
    ~Watchdog();
    void beat(const QString& where = {});

private:
    std::atomic<long long> last_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::string where_;
    std::thread thread_;
};

class Monkey : public QObject {
public:
    Monkey(MainWindow& main, books::Station& station, std::mt19937& random, Watchdog& watch);
    // Opens a window by `open` and gives it `events` keys and clicks, reopening it when it closes
    // itself; a modal one gets them inside its own loop. Then closes it and all it opened. With no
    // events, whatever the window asks on its way in is closed at once.
    void run(const QString& name, const std::function<QWidget*()>& open, int events);
    // What could not be shut, for the test to report: modal windows that stayed.
    QStringList stuck;
    // Shown, once a run, what is in front before the first event: the modal window, else the main one.
    std::function<void(QWidget&)> look;
    const QString& name() const { return name_; }

private:
    void step(int generation);
    void next();
    void act();
    void poke(QWidget* target);
    void key(QWidget* target);
    void click(QWidget* target);
    void shut(QWidget* modal);
    void closeAll();
    unsigned pick(unsigned n) { return random_() % n; }

    MainWindow& main_;
    std::mt19937& random_;
    Watchdog& watch_;
    QString name_;
    QPointer<QWidget> window_;
    QEventLoop* loop_ = nullptr;
    bool active_ = false;
    int budget_ = 0, spent_ = 0, shutting_ = 0;
    bool looked_ = false;
    // The event-loop level of each step under way, the run's own at the bottom: a step acts only
    // in a loop newer than the one below it, as typed keys wait while the program paints its
    // progress without taking them.
    std::vector<int> levels_;
    int generation_ = 0; // a run's own chain of steps; an older one ends
};

// Every database of the installation that SQLite's integrity check does not pass, with its answer.
QStringList unsoundDatabases(const QString& root);

} // namespace zop::app::test
