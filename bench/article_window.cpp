// What the article window costs on 200,000 articles: opening and painting it, one move painted, the
// page "Izpisi" filled with every name, and ">>" moving them all. The review page reads its rows
// only when shown, and is not measured here.
#include "bench/figures.h"
#include "bench/sample_station.h"
#include "books/station.h"
#include "measure.h"
#include "store/installation.h"
#include "store/sqlite.h"
#include "ui/form.h"
#include "ui/mover.h"
#include "windows/masterdata/siarti.h"

#include <QApplication>
#include <QListWidget>
#include <QTabWidget>
#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace zop::bench {

namespace {

using Clock = std::chrono::steady_clock;

std::vector<Figure> measure() {
    SampleStation sample(200000);
    books::Station& station = sample.station();

    std::vector<double> opens, moves;
    double fill = 0, all = 0;
    for (int round = 0; round < 6; ++round) {
        std::unique_ptr<windows::masterdata::Siarti> w;
        opens.push_back(millisecondsOf([&] {
            w = std::make_unique<windows::masterdata::Siarti>(station);
            w->resize(1100, 560);
            w->show();
            w->repaint();
        }));
        for (int i = 0; i < 20; ++i)
            moves.push_back(millisecondsOf([&] {
                w->run(i % 4 == 3 ? ui::Op::Previous : ui::Op::Next);
                w->repaint();
            }));
        if (round == 5) {
            fill = millisecondsOf([&] {
                w->pages().setCurrentIndex(3);
                w->repaint();
            });
            all = millisecondsOf([&] {
                w->mover()->addAll();
                w->repaint();
            });
        }
        w.reset();
        QCoreApplication::processEvents();
    }
    opens.erase(opens.begin()); // the first opening warms the caches
    return {
        {"article window: open and paint, 200,000 articles", median(opens), "ms", "median of 5", 100},
        {"article window: a move painted", median(moves), "ms", "median of 120", 16},
        {"article window: the slowest move", *std::max_element(moves.begin(), moves.end()), "ms", ""},
        {"article window: Izpisi filled with every name", fill, "ms", "", 500},
        {"article window: \">>\" moves every name", all, "ms", "", 500},
    };
}

const Registration registered("article window", measure);

} // namespace

} // namespace zop::bench
