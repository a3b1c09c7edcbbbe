// How long "Uvozi prejeto naročilo" takes to show its copy window in a delivery note over the sample
// firm, the order lines opened for the first time in the note's edit, for the customer with the most
// order lines. The sample firm has no customer orders: delivery notes of the year are taken as the
// orders they delivered, half of each line delivered; first every tenth note, then every note, so
// that the view is as long as the year's sales.
#include "bench/figures.h"
#include "bench/sample_station.h"
#include "books/schema/columns.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "ui/copy_window.h"
#include "windows/sales/doba.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <stdexcept>

namespace zop::bench {

namespace {

using Clock = std::chrono::steady_clock;

// The notes whose number `which` lets through become orders.
void ordersFromNotes(store::Connection& c, const std::string& which) {
    c.exec("INSERT INTO prejpart (sif_dok, datum_dok, sif_pp, sif_sm, sif_up) "
           "SELECT sif_dok, datum_dok, sif_pp, sif_sm, sif_up FROM dobapart WHERE " +
           which);
    c.exec("INSERT INTO prejarti (sif_dok, sif_ar, naz_ar, kolicina, odprema, cena, rabat, mpcena, "
           "stopnja_da, davek, znesek) SELECT sif_dok, sif_ar, naz_ar, kolicina, kolicina / 2, cena, rabat, "
           "mpcena, stopnja_da, davek, znesek FROM dobaarti WHERE " +
           which);
}

// From the click to the copy window painted, its list filled.
double opening(books::Station& station, const QString& customer) {
    windows::sales::Doba w(station);
    w.resize(1100, 640);
    w.show();
    w.run(ui::Op::New);
    w.header().set(col::sif_pp, customer);
    double took = 0;
    const auto start = Clock::now();
    QTimer::singleShot(0, [&] {
        auto* copy = dynamic_cast<ui::CopyWindow*>(QApplication::activeModalWidget());
        if (!copy) return;
        copy->repaint();
        took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        copy->reject();
    });
    w.button(QStringLiteral("Uvozi prejeto naročilo")).click();
    w.workspace().undo();
    if (took == 0) throw std::runtime_error("no copy window");
    return took;
}

std::vector<Figure> measure() {
    SampleStation s;
    store::Connection& c = s.connection();
    std::vector<Figure> out;
    auto figure = [&](const char* which) {
        store::Statement busiest =
            c.prepare("SELECT h.sif_pp, count(*) FROM prejarti l JOIN prejpart h ON "
                      "h.sif_dok = l.sif_dok GROUP BY h.sif_pp ORDER BY count(*) DESC");
        if (!busiest.step()) throw std::runtime_error("no customer order");
        const QString customer = busiest.text(0);
        const std::int64_t own = busiest.integer(1);
        store::Statement all = c.prepare("SELECT count(*) FROM prejarti");
        all.step();
        std::vector<double> rounds;
        for (int round = 0; round < 6; ++round)
            rounds.push_back(opening(s.station(), customer));
        rounds.erase(rounds.begin()); // the first opening warms the caches
        out.push_back({std::string("copy window: customer-order lines, ") + which, median(rounds), "ms",
                       "median of 5, " + std::to_string(all.integer(0)) + " lines, " + std::to_string(own) +
                           " of the customer",
                       100});
    };
    ordersFromNotes(c, "sif_dok % 10 = 0");
    figure("a tenth of the notes ordered");
    ordersFromNotes(c, "sif_dok % 10 <> 0");
    figure("every note ordered");
    return out;
}

const Registration registered("customer-order-copy", measure);

} // namespace

} // namespace zop::bench
