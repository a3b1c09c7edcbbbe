#pragma once
// The command console's rules: a line is `open NAME [ARGUMENT]`, which opens a window of the
// catalogue, or SQL over the run's databases, whose results and counts are echoed with numbers at
// their true value. Every line is gated by the user's level (gate.h). The history keeps the lines
// run, oldest first, each line once in a row.
#include "books/console/gate.h"

#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>

namespace zop::books {
class Station;
}

namespace zop::books::console {

// How the console reaches the catalogue of windows.
struct Windows {
    std::function<std::optional<WindowEntry>(const QString& name)> find;
    std::function<void(const QString& name, const QString& argument)> open;
};

struct Output {
    enum Kind {
        Ignored, // QUIT or EXIT: nothing happens at all
        Shown,   // `text` goes into the pane
        Refused, // the user's level does not allow it: `text` goes into the pane
        Failed,  // the line failed: `text` is the message for "Napaka v ukazni vrstici"
        Stopped, // stopped by the user or after store::longestHold, nothing of it written: `text` says so
    };
    Kind kind = Shown;
    QString text;
};

class History {
public:
    void add(const QString& line); // after a line has run: unless equal to the newest
    std::optional<QString> up();   // the entry before; none when the history is empty
    std::optional<QString> down(); // the entry after; none past the newest or when empty
    const QStringList& lines() const { return lines_; }
    int position() const { return position_; }

private:
    QStringList lines_;
    int position_ = 0;
};

class Console {
public:
    Console(Station& station, Windows windows);

    // Called again and again while a line runs, with how long it has run; false stops it. A line
    // that runs past store::longestHold is stopped in any case: it holds the store meanwhile.
    using Waiting = std::function<bool(std::chrono::milliseconds ran)>;
    void whileRunning(Waiting waiting) { waiting_ = std::move(waiting); }

    // Enter on a line: runs it (unless QUIT or EXIT) and keeps it in the history.
    Output enter(const QString& line);
    History& history() { return history_; }

    // The limit of rows a result shows; the count is of them all.
    static constexpr int shownRows = 500;

private:
    Output open(const QString& name, const QString& argument);
    Output sql(const QString& line);

    Station& station_;
    Windows windows_;
    History history_;
    Waiting waiting_;
};

// QUIT and EXIT, in any case and followed by anything, are not run at all.
bool ignored(const QString& line);

// Whether a line is the console's own command `open`; its name and argument.
std::optional<std::pair<QString, QString>> openCommand(const QString& line);

} // namespace zop::books::console
