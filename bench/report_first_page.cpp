// A grouped report of as many movements as the year has (stock cards, with the letterhead, group
// totals and running sums): from having its rows to its first page drawn as the preview draws it.
#include "bench/figures.h"
#include "bench/measure.h"
#include "bench/report_rows.h"
#include "report/output.h"

namespace zop::bench {
namespace {

std::vector<Figure> measure() {
    application(); // measuring fonts needs one
    const report::RowVector rows = held(movements());
    const auto start = std::chrono::steady_clock::now();
    const report::Report r = stockCards(rows);
    report::pageImage(r, 0, 96);
    const double s = secondsSince(start);
    return {{"report: first page of the year's grouped rows", s * 1000, "ms",
             QStringLiteral("%1 pages").arg(r.pageCount()).toStdString(), 500, false, 100000}};
}

const Registration registered("report-first-page", measure);

} // namespace
} // namespace zop::bench
