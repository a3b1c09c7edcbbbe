// How long `zop-setup --sample N` takes to make its firm in a fresh installation on disk:
// 10,000 and 100,000 movements by default, 1,000,000 when named ("zop-bench sample-1000000").
#include "bench/figures.h"
#include "books/sample/sample.h"
#include "books/setup/installation.h"
#include "store/installation.h"

#include <QTemporaryDir>
#include <chrono>

namespace zop::bench {

namespace {

Figure makeSample(std::int64_t movements, const char* target) {
    QTemporaryDir dir;
    store::Installation installation(dir.path());
    books::setup::Options fresh;
    fresh.year = books::sample::defaultDataFolder();
    fresh.report = [](const QString&) {};
    books::setup::createInstallation(dir.path(), fresh);
    auto start = std::chrono::steady_clock::now();
    books::sample::Report made = books::sample::addSample(installation, fresh.year, movements);
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return {"sample firm, " + std::to_string(movements) + " movements (" + std::to_string(made.movements) +
                " made)",
            took.count(), "s", target};
}

const Registration quick("sample", [] {
    return std::vector<Figure>{makeSample(10000, "target < 2 s"), makeSample(100000, "target < 10 s")};
});
const Registration large(
    "sample-1000000", [] { return std::vector<Figure>{makeSample(1000000, "target < 60 s")}; }, false);

} // namespace

} // namespace zop::bench
