// How long the receipt review takes to move to the next partner and show the partner's receipts
// and the lines of the first: 100,000 movements by default, 1,000,000 when named
// ("zop-bench receipt-review-1000000").
#include "bench/figures.h"
#include "bench/sample_station.h"
#include "windows/purchasing/prevpre.h"

#include <QApplication>

namespace zop::bench {

namespace {

std::vector<Figure> measure(std::int64_t movements) {
    SampleStation sample(movements);
    windows::purchasing::Prevpre w(sample.station());
    w.resize(1100, 640);
    w.show();
    QCoreApplication::processEvents();
    std::vector<double> moves;
    for (int round = 0; round < 21; ++round)
        moves.push_back(millisecondsOf([&] {
            static_cast<ui::ZopForm&>(w).run(ui::Op::Next);
            w.repaint();
        }));
    moves.erase(moves.begin()); // the first move warms the caches
    return {{"receipt review: next partner, " + std::to_string(movements) + " movements", median(moves), "ms",
             "median of 20, target 50"}};
}

const Registration quick("receipt review", [] { return measure(100000); });
const Registration large(
    "receipt-review-1000000", [] { return measure(1000000); }, false);

} // namespace

} // namespace zop::bench
