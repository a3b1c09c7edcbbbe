// How long the credit note's picker takes to gather and show the delivery-note lines of the
// partner who has the most.
#include "bench/figures.h"
#include "bench/sample_station.h"
#include "store/cursor.h"
#include "windows/sales/dobr.h"
#include "windows/sales/dobrdoda.h"

#include <QApplication>

namespace zop::bench {

namespace {

std::vector<Figure> measure() {
    SampleStation sample;
    store::Statement most(sample.connection(), "SELECT sif_pp FROM dobapart GROUP BY sif_pp "
                                               "ORDER BY count(*) DESC LIMIT 1");
    const QString partner = most.step() ? most.text(0) : QString();
    windows::sales::Dobr note(sample.station());
    note.resize(1000, 640);
    note.show();
    QCoreApplication::processEvents();
    std::vector<double> opens;
    std::size_t offered = 0;
    for (int round = 0; round < 11; ++round)
        opens.push_back(millisecondsOf([&] {
            windows::sales::Dobrdoda picker(note, partner);
            picker.show();
            picker.repaint();
            offered = picker.offered();
        }));
    opens.erase(opens.begin()); // the first opening warms the caches
    return {{"credit-note picker: open", median(opens), "ms",
             "median of 10, " + std::to_string(offered) + " lines", 100}};
}

const Registration registered("credit picker", measure);

} // namespace

} // namespace zop::bench
