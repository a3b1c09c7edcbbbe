// The year transfer and the sweep of inactive articles on a sample year: each from the menu's
// engine run on, as the user waits for it.
#include "books/transfers/year_transfer.h"
#include "bench/figures.h"
#include "bench/measure.h"
#include "bench/sample_installation.h"
#include "books/station.h"
#include "books/stock/movements.h"
#include "books/transfers/inactive_articles.h"
#include "store/installation.h"
#include "store/sqlite.h"

#include <chrono>

namespace zop::bench {

namespace {

using Clock = std::chrono::steady_clock;

std::vector<Figure> measureYear() {
    const SampleInstallation sample;
    const QString data = sample.data();
    auto c = sample.connect();
    NoQuestions prompts;
    books::Station station(sample.installation(), data, *c, prompts);

    // As the menu leaves it: the engine's TEMP.DBF of the year, which the transfer then thins.
    books::stock::buildMovements(*c, {data + "/TEMP.DBF", data + "/log.txt"},
                                 books::stock::movements::stocked);
    auto start = Clock::now();
    books::transfers::sweepInactiveArticles(*c, false);
    const double sweep = secondsSince(start);
    start = Clock::now();
    {
        books::transfers::YearTransfer transfer(station);
        transfer.run();
    }
    const double transfer = secondsSince(start);
    return {{"year transfer", transfer, "s", "TEMP.DBF thinned included", 5, false, 1000000},
            {"inactive-article sweep", sweep, "s", "one transaction after both questions"}};
}

const Registration registered("year", measureYear);

} // namespace

} // namespace zop::bench
