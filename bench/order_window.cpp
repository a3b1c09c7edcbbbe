// How long the order window takes to open and paint over the sample firm: its first order with its
// lines and its supplier; and one move to the next order, painted.
#include "bench/figures.h"
#include "bench/sample_station.h"
#include "windows/purchasing/naro.h"

#include <QApplication>

namespace zop::bench {

namespace {

std::vector<Figure> measure() {
    SampleStation sample(100000);
    std::vector<double> opens, moves;
    for (int round = 0; round < 6; ++round) {
        std::unique_ptr<windows::purchasing::Naro> w;
        opens.push_back(millisecondsOf([&] {
            w = std::make_unique<windows::purchasing::Naro>(sample.station());
            w->resize(1000, 640);
            w->show();
            w->repaint();
        }));
        for (int i = 0; i < 10; ++i)
            moves.push_back(millisecondsOf([&] {
                w->run(ui::Op::Next);
                w->repaint();
            }));
        w.reset();
        QCoreApplication::processEvents();
    }
    opens.erase(opens.begin()); // the first opening warms the caches
    return {
        {"order window: open and paint, 100000 movements", median(opens), "ms", "median of 5, target 100"},
        {"order window: next order, painted", median(moves), "ms", "median of 60"}};
}

const Registration quick("order window", measure);

} // namespace

} // namespace zop::bench
