// A jump to any page of the 100,000-row report: the slowest of thirty pages drawn anew, far apart.
#include "bench/figures.h"
#include "bench/report_rows.h"
#include "report/output.h"

#include <algorithm>

namespace zop::bench {
namespace {

std::vector<Figure> measure() {
    guiApplication();
    const report::RowVector rows = held(100000);
    const report::Report r = stockCards(rows);
    double slowest = 0;
    for (int i = 0; i < 30; ++i) {
        const int page = int((std::int64_t(i) * 7919) % r.pageCount());
        const auto start = std::chrono::steady_clock::now();
        report::pageImage(r, page, 96);
        slowest = std::max(slowest, secondsSince(start));
    }
    return {
        {"report: jump to a page of 100,000 rows (slowest of 30)", slowest * 1000, "ms", "target < 100 ms"}};
}

const Registration registered("report-page-jump", measure);

} // namespace
} // namespace zop::bench
