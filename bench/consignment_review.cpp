// How long the consignment review takes to move to the next partner and show the partner's
// consignment receipts and the lines of the first: 100,000 movements by default, 1,000,000 when named
// ("zop-bench consignment-review-1000000").
#include "bench/figures.h"
#include "bench/sample_station.h"
#include "windows/purchasing/konspre.h"

#include <QApplication>

namespace zop::bench {

namespace {

std::vector<Figure> measure(std::int64_t movements) {
    SampleStation sample(movements);
    windows::purchasing::Konspre w(sample.station());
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
    return {{"consignment review: next partner, " + std::to_string(movements) + " movements", median(moves),
             "ms", "median of 20, target 50"}};
}

const Registration quick("consignment review", [] { return measure(100000); });
const Registration large(
    "consignment-review-1000000", [] { return measure(1000000); }, false);

} // namespace

} // namespace zop::bench
