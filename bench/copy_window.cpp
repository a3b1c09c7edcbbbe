// How long "Uvozi naročilo" and "Uvozi konsignacijo" take to show their copy window over the sample
// firm, the source lines opened for the first time in the receipt's edit: for the supplier with the
// most order lines.
#include "ui/copy_window.h"
#include "bench/figures.h"
#include "bench/measure.h"
#include "bench/sample_station.h"
#include "bench/window_figures.h"
#include "books/schema/columns.h"
#include "books/station.h"
#include "store/cursor.h"
#include "store/installation.h"
#include "store/sqlite.h"
#include "store/workspace.h"
#include "windows/purchasing/prev.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <chrono>
#include <stdexcept>

namespace zop::bench {

namespace {

using Clock = std::chrono::steady_clock;

// Times how long a copy window takes to open inside a goods receipt, for two kinds of source lines
// and with or without the wider option. Each round builds a new receipt window, so nothing the
// window holds is reused, while the station and its connection serve all rounds. The supplier is
// chosen before the timing starts, and each median becomes one row of the result.
double opening(books::Station& station, const QString& supplier, const char* button, bool everyone = false) {
    windows::purchasing::Prev w(station);
    return copyOpensIn(w, supplier, QString::fromUtf8(button), everyone);
}

std::vector<Figure> measure() {
    SampleStation sample;
    books::Station& station = sample.station();
    store::Connection* c = &sample.connection();
    // Table names cannot be bound as SQL parameters, so they go into the text. The query has no
    // LIMIT because only its first row is stepped; if the join is empty, the supplier is a null
    // string.
    auto busiest = [&](const char* lines, const char* headers) {
        store::Statement st = c->prepare(QStringLiteral("SELECT h.sif_pp FROM %1 l JOIN %2 h ON h.sif_dok = "
                                                        "l.sif_dok GROUP BY h.sif_pp ORDER BY count(*) DESC")
                                             .arg(QLatin1String(lines), QLatin1String(headers))
                                             .toStdString());
        return st.step() ? st.text(0) : QString();
    };
    auto count = [&](const char* table) {
        store::Statement st = c->prepare(std::string("SELECT count(*) FROM ") + table);
        return st.step() ? std::to_string(st.integer(0)) : std::string("?");
    };

    std::vector<Figure> out;
    auto figure = [&](const char* what, const QString& supplier, const char* button, const char* table,
                      bool everyone = false) {
        std::vector<double> rounds;
        for (int round = 0; round < 6; ++round)
            rounds.push_back(opening(station, supplier, button, everyone));
        rounds.erase(rounds.begin()); // the first opening warms the caches
        // The line count covers the whole table, not just this supplier's lines. A target of 0
        // means the wider option can never miss; the others miss above 100 ms.
        out.push_back(
            {what, median(rounds), "ms", "median of 5, " + count(table) + " lines", everyone ? 0.0 : 100.0});
    };
    figure("copy window: order lines", busiest("naroarti", "naropart"), "Uvozi naročilo", "naroarti");
    figure("copy window: consignment lines", busiest("konsarti", "konspart"), "Uvozi konsignacijo",
           "konsarti");
    // The busiest supplier still fills the header here; only the flag differs from the first two
    // figures.
    figure("copy window: Vse prevzemnice, order lines", busiest("naroarti", "naropart"), "Uvozi naročilo",
           "naroarti", true);
    figure("copy window: Vse prevzemnice, consignment lines", busiest("konsarti", "konspart"),
           "Uvozi konsignacijo", "konsarti", true);
    return out;
}

const Registration registered("copy window", measure);

} // namespace

} // namespace zop::bench
