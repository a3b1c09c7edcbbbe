// How long the consignment receipt window takes to open and paint over the sample firm: its first
// receipt with its lines, the totals worked out. 100,000 movements by default, 1,000,000 when named
// ("zop-bench consignment-window-1000000").
#include "bench/figures.h"
#include "bench/measure.h"
#include "books/sample/sample.h"
#include "books/setup/installation.h"
#include "books/station.h"
#include "store/installation.h"
#include "store/sqlite.h"
#include "windows/purchasing/kons.h"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace zop::bench {

namespace {

using Clock = std::chrono::steady_clock;

std::vector<Figure> measure(std::int64_t movements) {
    application();
    QTemporaryDir dir;
    if (!dir.isValid()) throw std::runtime_error("no temporary folder");
    books::setup::Options fresh;
    fresh.year = books::sample::defaultDataFolder();
    fresh.report = [](const QString&) {};
    books::setup::createInstallation(dir.path(), fresh);
    store::Installation installation(dir.path());
    books::sample::addSample(installation, fresh.year, movements);
    const QString data = dir.filePath(fresh.year);
    auto c = installation.connect(data);
    NoQuestions prompts;
    books::Station station(installation, data, *c, prompts);
    station.logIn({QStringLiteral("1"), QStringLiteral("B"), 5});

    std::vector<double> opens;
    for (int round = 0; round < 6; ++round) {
        auto start = Clock::now();
        auto w = std::make_unique<windows::purchasing::Kons>(station);
        w->resize(1100, 640);
        w->show();
        w->repaint();
        opens.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        w.reset();
        QCoreApplication::processEvents();
    }
    opens.erase(opens.begin()); // the first opening warms the caches
    std::sort(opens.begin(), opens.end());
    return {{"consignment window: open and paint, " + std::to_string(movements) + " movements",
             opens[opens.size() / 2], "ms", "median of 5, target 100"}};
}

const Registration quick("consignment window", [] { return measure(100000); });
const Registration large(
    "consignment-window-1000000", [] { return measure(1000000); }, false);

} // namespace

} // namespace zop::bench
