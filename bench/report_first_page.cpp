// A grouped report of 100,000 movements (stock cards, with the letterhead, group totals and running
// sums): from having its rows to its first page drawn as the preview draws it.
#include "bench/figures.h"
#include "bench/report_rows.h"
#include "report/output.h"

namespace zop::bench {
namespace {

std::vector<Figure> measure() {
    guiApplication();
    const report::RowVector rows = held(100000);
    const auto start = std::chrono::steady_clock::now();
    const report::Report r = stockCards(rows);
    report::pageImage(r, 0, 96);
    const double s = secondsSince(start);
    return {{"report: first page of 100,000 grouped rows", s * 1000, "ms",
             QStringLiteral("target < 500 ms; %1 pages").arg(r.pageCount()).toStdString()}};
}

const Registration registered("report-first-page", measure);

} // namespace
} // namespace zop::bench
