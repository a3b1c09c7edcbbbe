#include "bench/window_figures.h"

#include "ui/form.h"

#include <QCoreApplication>

namespace zop::bench {

Figure opensIn(const std::string& what, SampleStation& sample, const MakeWindow& make) {
    std::vector<double> opens;
    for (int round = 0; round < 6; ++round) {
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
    return {what + ": open and paint", median(opens), "ms", "median of 5, target 100"};
}

Figure movesIn(const std::string& what, SampleStation& sample, const MakeWindow& make, const char* target) {
    std::unique_ptr<QWidget> w = make(sample.station());
    w->resize(1100, 640);
    w->show();
    QCoreApplication::processEvents();
    auto& form = dynamic_cast<ui::ZopForm&>(*w);
    std::vector<double> moves;
    for (int round = 0; round < 21; ++round)
        moves.push_back(millisecondsOf([&] {
            form.run(ui::Op::Next);
            w->repaint();
        }));
    moves.erase(moves.begin()); // the first move warms the caches
    return {what, median(moves), "ms", std::string("median of 20") + (*target ? ", target " : "") + target};
}

} // namespace zop::bench
