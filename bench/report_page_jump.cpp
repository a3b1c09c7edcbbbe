// A jump to any page of the report of the year's rows: the slowest of thirty pages drawn anew, far
// apart.
#include "bench/figures.h"
#include "bench/measure.h"
#include "bench/report_rows.h"
#include "report/output.h"

#include <algorithm>

namespace zop::bench {
namespace {

std::vector<Figure> measure() {
    application(); // measuring fonts needs one
    const report::RowVector rows = held(movements());
    const report::Report r = stockCards(rows);
    double slowest = 0;
    for (int i = 0; i < 30; ++i) {
        const int page = int((std::int64_t(i) * 7919) % r.pageCount());
        const auto start = std::chrono::steady_clock::now();
        report::pageImage(r, page, 96);
        slowest = std::max(slowest, secondsSince(start));
    }
    return {{"report: jump to a page of the year's rows", slowest * 1000, "ms", "slowest of 30", 100, false,
             100000}};
}

const Registration registered("report-page-jump", measure);

} // namespace
} // namespace zop::bench
