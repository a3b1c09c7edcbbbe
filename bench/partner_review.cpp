// How long a review by partner takes to move to the next partner and show the partner's documents
// and the lines of the first: 100,000 movements by default, 1,000,000 when named
// ("zop-bench receipt-review-1000000", "invoice-review-1000000" and so on).
#include "bench/figures.h"
#include "bench/sample_station.h"
#include "windows/purchasing/prevpre.h"
#include "windows/sales/dobapre.h"
#include "windows/sales/dobrpre.h"
#include "windows/sales/racupre.h"

#include <QApplication>

namespace zop::bench {

namespace {

template <class Review> std::vector<Figure> measure(const std::string& what, std::int64_t movements) {
    SampleStation sample(movements);
    Review w(sample.station());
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
    return {{what + ": next partner, " + std::to_string(movements) + " movements", median(moves), "ms",
             "median of 20, target 50"}};
}

using windows::purchasing::Prevpre;
using windows::sales::Dobapre;
using windows::sales::Dobrpre;
using windows::sales::Racupre;

const Registration receipts("receipt review", [] { return measure<Prevpre>("receipt review", 100000); });
const Registration receiptsLarge(
    "receipt-review-1000000", [] { return measure<Prevpre>("receipt review", 1000000); }, false);
const Registration invoices("invoice review", [] { return measure<Racupre>("invoice review", 100000); });
const Registration invoicesLarge(
    "invoice-review-1000000", [] { return measure<Racupre>("invoice review", 1000000); }, false);
const Registration notes("delivery-note review",
                         [] { return measure<Dobapre>("delivery-note review", 100000); });
const Registration notesLarge(
    "delivery-note-review-1000000", [] { return measure<Dobapre>("delivery-note review", 1000000); }, false);
const Registration credits("credit-note review",
                           [] { return measure<Dobrpre>("credit-note review", 100000); });
const Registration creditsLarge(
    "credit-note-review-1000000", [] { return measure<Dobrpre>("credit-note review", 1000000); }, false);

} // namespace

} // namespace zop::bench
