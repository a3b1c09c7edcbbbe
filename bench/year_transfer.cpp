// The year transfer and the sweep of inactive articles on a sample year: each from the menu's
// engine run on, as the user waits for it. "year": 100,000 movements; "year-1000000": a million.
#include "books/transfers/year_transfer.h"
#include "bench/figures.h"
#include "books/sample/sample.h"
#include "books/setup/installation.h"
#include "books/station.h"
#include "books/stock/movements.h"
#include "books/transfers/inactive_articles.h"
#include "store/installation.h"
#include "store/sqlite.h"

#include <QTemporaryDir>
#include <chrono>

namespace zop::bench {

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class NoPrompts final : public Prompter {
public:
    Reply ask(const Prompt&) override { return {}; }
};

std::string thousands(std::int64_t n) {
    std::string s = std::to_string(n);
    for (int i = int(s.size()) - 3; i > 0; i -= 3)
        s.insert(size_t(i), ",");
    return s;
}

std::vector<Figure> measureYear(std::int64_t movements) {
    QTemporaryDir dir;
    books::setup::Options fresh;
    fresh.year = books::sample::defaultDataFolder();
    fresh.report = [](const QString&) {};
    books::setup::createInstallation(dir.path(), fresh);
    store::Installation installation(dir.path());
    const std::int64_t made = books::sample::addSample(installation, fresh.year, movements).movements;
    const QString data = dir.filePath(fresh.year);
    auto c = installation.connect(data);
    NoPrompts prompts;
    books::Station station(installation, data, *c, prompts);
    const std::string year = thousands(made) + " movements";

    // As the menu leaves it: the engine's TEMP.DBF of the year, which the transfer then thins.
    books::stock::buildMovements(*c, {data + "/TEMP.DBF", data + "/log.txt"},
                                 books::stock::movements::stocked);
    auto start = Clock::now();
    books::transfers::sweepInactiveArticles(*c, false);
    const double sweep = since(start);
    start = Clock::now();
    {
        books::transfers::YearTransfer transfer(station);
        transfer.run();
    }
    const double transfer = since(start);
    return {
        {"year transfer, " + year, transfer, "s", "TEMP.DBF thinned included; target <= 5 s on a million"},
        {"inactive-article sweep, " + year, sweep, "s", "one transaction after both questions"}};
}

const Registration quick("year", [] { return measureYear(100000); });
const Registration large(
    "year-1000000", [] { return measureYear(1000000); }, false);

} // namespace

} // namespace zop::bench
