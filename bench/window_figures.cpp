/*
 * Times windows built on the sample station, at a fixed size and with repaint called inside the
 * measured stretch, so that painting counts at once instead of waiting for the event loop. The
 * first two functions return a finished median, while copyOpensIn returns a single time in
 * milliseconds and leaves repeating to its caller.
 */
#include "bench/window_figures.h"

#include "books/schema/columns.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "ui/copy_window.h"
#include "ui/document.h"
#include "ui/form.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <chrono>
#include <stdexcept>

namespace zop::bench {

Figure opensIn(const std::string& what, SampleStation& sample, const MakeWindow& make) {
    std::vector<double> opens;
    for (int round = 0; round < 6; ++round) {
        // Declared outside the timed call, so that destroying the window is not measured; pending
        // events are then handled before the next round.
        std::unique_ptr<QWidget> w;
        opens.push_back(millisecondsOf([&] {
            w = make(sample.station());
            w->resize(1100, 640);
            w->show();
            w->repaint();
        }));
        w.reset();
        QCoreApplication::processEvents();
    }
    opens.erase(opens.begin()); // the first opening warms the caches
    return {what + ": open and paint", median(opens), "ms", "median of 5", 100};
}

Figure movesIn(const std::string& what, SampleStation& sample, const MakeWindow& make, double target) {
    std::unique_ptr<QWidget> w = make(sample.station());
    w->resize(1100, 640);
    w->show();
    QCoreApplication::processEvents();
    // Throws std::bad_cast when the window made is not a ZopForm.
    auto& form = dynamic_cast<ui::ZopForm&>(*w);
    std::vector<double> moves;
    for (int round = 0; round < 21; ++round)
        moves.push_back(millisecondsOf([&] {
            form.run(ui::Op::Next);
            w->repaint();
        }));
    moves.erase(moves.begin()); // the first move warms the caches
    return {what, median(moves), "ms", "median of 20", target};
}

double copyOpensIn(ui::DocumentWindow& w, const QString& partner, const QString& button, bool everyone) {
    using Clock = std::chrono::steady_clock;
    w.resize(1100, 640);
    w.show();
    w.run(ui::Op::New);
    w.header().set(col::sif_pp, partner);
    double took = 0;
    auto start = Clock::now();
    // Queued before the click, because the click does not return while the modal copy window is
    // open. The timer fires in that window's own event loop, measures there, and closes it with
    // reject() so the click can return.
    QTimer::singleShot(0, [&] {
        auto* copy = dynamic_cast<ui::CopyWindow*>(QApplication::activeModalWidget());
        if (!copy) return;
        if (everyone) {
            // Starting the clock again leaves the opening of the window out of this figure.
            start = Clock::now();
            copy->allOption().click();
        }
        copy->repaint();
        took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        copy->reject();
    });
    w.button(button).click();
    w.workspace().undo();
    // Zero means the timer found no copy window active; the new document has already been undone
    // by then.
    if (took == 0) throw std::runtime_error("no copy window");
    return took;
}

} // namespace zop::bench
