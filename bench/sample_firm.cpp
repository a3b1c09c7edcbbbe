// How long `zop-setup --sample N` takes to make its firm in a fresh installation on disk, at the
// run's size: the one making that the cache of every other measurement skips.
#include "bench/figures.h"
#include "bench/sample_installation.h"

#include <QTemporaryDir>

namespace zop::bench {

namespace {

std::vector<Figure> measure() {
    QTemporaryDir dir;
    const Made made = makeInstallation(dir.path(), movements());
    const double target = movements() == 10000     ? 2
                          : movements() == 100000  ? 10
                          : movements() == 1000000 ? 60
                                                   : 0;
    return {{"sample firm made", made.sampleSeconds, "s", std::to_string(made.movements) + " movements made",
             target, false, movements()}};
}

const Registration registered("sample", measure);

} // namespace

} // namespace zop::bench
