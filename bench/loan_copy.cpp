// How long "Uvozi reverz" takes to show its copy window over the sample firm, the loan lines opened
// for the first time in the delivery note's edit, for the partner with the most loan lines; and the
// second option over every partner's lines.
#include "bench/figures.h"
#include "bench/measure.h"
#include "bench/sample_station.h"
#include "bench/window_figures.h"
#include "books/schema/columns.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "ui/copy_window.h"
#include "windows/sales/doba.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <chrono>
#include <stdexcept>

namespace zop::bench {

namespace {

using Clock = std::chrono::steady_clock;

double opening(books::Station& station, const QString& partner, bool everyone) {
    windows::sales::Doba w(station);
    return copyOpensIn(w, partner, QStringLiteral("Uvozi reverz"), everyone);
}

std::vector<Figure> measure() {
    application();
    SampleStation s;
    store::Connection& c = s.connection();
    auto one = [&](const char* sql) {
        store::Statement st = c.prepare(sql);
        return st.step() ? st.text(0) : QString();
    };
    const QString partner = one("SELECT h.sif_pp FROM revearti l JOIN revepart h ON h.sif_dok = l.sif_dok "
                                "GROUP BY h.sif_pp ORDER BY count(*) DESC");
    const std::string lines = one("SELECT count(*) FROM revearti").toStdString();
    std::vector<Figure> out;
    for (bool everyone : {false, true}) {
        std::vector<double> rounds;
        for (int round = 0; round < 6; ++round)
            rounds.push_back(opening(s.station(), partner, everyone));
        rounds.erase(rounds.begin()); // the first opening warms the caches
        out.push_back({everyone ? "loan copy window: Vsi reverzi" : "loan copy window", median(rounds), "ms",
                       "median of 5, " + lines + " loan lines", everyone ? 0.0 : 100.0});
    }
    return out;
}

const Registration registered("loan copy window", measure);

} // namespace

} // namespace zop::bench
