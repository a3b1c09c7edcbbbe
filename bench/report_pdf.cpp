// The report of the year's rows written whole to a PDF file.
#include "bench/figures.h"
#include "bench/measure.h"
#include "bench/report_rows.h"
#include "report/output.h"

#include <QTemporaryDir>

namespace zop::bench {
namespace {

std::vector<Figure> measure() {
    application(); // measuring fonts needs one
    const report::RowVector rows = held(movements());
    const report::Report r = stockCards(rows);
    QTemporaryDir dir;
    const auto start = std::chrono::steady_clock::now();
    report::writePdf(r, dir.filePath(QStringLiteral("kartice.pdf")));
    const double s = secondsSince(start);
    return {{"report: PDF of the year's rows", r.pageCount() / s, "pages/s",
             QStringLiteral("%1 pages in %2 s").arg(r.pageCount()).arg(s, 0, 'f', 1).toStdString(), 200,
             true}};
}

const Registration registered("report-pdf", measure);

} // namespace
} // namespace zop::bench
