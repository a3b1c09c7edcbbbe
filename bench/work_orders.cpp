// The work and service orders over the sample firm: the work-order window opened and painted, an
// order edited and saved again (its stock taken back and applied anew), and the two reviews moving
// to the next order.
#include "bench/figures.h"
#include "bench/sample_station.h"
#include "store/cursor.h"
#include "windows/sales/nalo.h"
#include "windows/sales/nalopre.h"

#include <QApplication>

namespace zop::bench {

namespace {

double nextOrder(ui::ZopForm& w) {
    w.resize(1000, 640);
    w.show();
    QCoreApplication::processEvents();
    std::vector<double> moves;
    for (int round = 0; round < 21; ++round)
        moves.push_back(millisecondsOf([&] {
            w.run(round % 2 ? ui::Op::Previous : ui::Op::Next);
            w.repaint();
        }));
    moves.erase(moves.begin()); // the first move warms the caches
    return median(moves);
}

std::vector<Figure> measure() {
    SampleStation sample;
    std::vector<double> opens, saves;
    for (int round = 0; round < 6; ++round) {
        std::unique_ptr<windows::sales::Nalo> w;
        opens.push_back(millisecondsOf([&] {
            w = std::make_unique<windows::sales::Nalo>(sample.station());
            w->resize(1000, 640);
            w->show();
            w->repaint();
        }));
        w->header().last();
        saves.push_back(millisecondsOf([&] {
            w->run(ui::Op::Uredi);
            w->run(ui::Op::Save);
            w->repaint();
        }));
        w.reset();
        QCoreApplication::processEvents();
    }
    opens.erase(opens.begin());
    saves.erase(saves.begin());
    windows::sales::Nalopre work(sample.station());
    windows::sales::Servpre service(sample.station());
    return {
        {"work order: open and paint", median(opens), "ms", "median of 5", 100},
        {"work order: Uredi and Save", median(saves), "ms", "median of 5"},
        {"work-order review: next order", nextOrder(work), "ms", "median of 20", 50},
        {"service-order review: next order", nextOrder(service), "ms", "median of 20", 50},
    };
}

const Registration registered("work orders", measure);

} // namespace

} // namespace zop::bench
