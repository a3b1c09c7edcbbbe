// How long `zop-setup --sample N` takes to make its firm, from a bare installation on disk.
#include "books/sample/fresh.h"
#include "books/sample/sample.h"
#include "figure.h"
#include "store/installation.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

namespace zop::bench {
namespace {

Measured makeSample(std::int64_t movements, double limit) {
    QTemporaryDir dir;
    store::Installation installation(dir.path());
    books::sample::makeBareInstallation(installation, books::sample::dataFolder());
    QElapsedTimer clock;
    clock.start();
    books::sample::addSample(installation, movements);
    double s = double(clock.nsecsElapsed()) / 1e9;
    return {seconds(s), s < limit};
}

const Registered small{{"sample-10000", "< 2 s", true, [] { return makeSample(10000, 2); }}};
const Registered medium{{"sample-100000", "< 10 s", true, [] { return makeSample(100000, 10); }}};
const Registered large{{"sample-1000000", "< 60 s", false, [] { return makeSample(1000000, 60); }}};

} // namespace
} // namespace zop::bench
