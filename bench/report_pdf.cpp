// The 100,000-row report written whole to a PDF file.
#include "bench/figures.h"
#include "bench/report_rows.h"
#include "report/output.h"

#include <QTemporaryDir>

namespace zop::bench {
namespace {

std::vector<Figure> measure() {
    guiApplication();
    const report::RowVector rows = held(100000);
    const report::Report r = stockCards(rows);
    QTemporaryDir dir;
    const auto start = std::chrono::steady_clock::now();
    report::writePdf(r, dir.filePath(QStringLiteral("kartice.pdf")));
    const double s = secondsSince(start);
    return {{"report: PDF of 100,000 rows", r.pageCount() / s, "pages/s",
             QStringLiteral("target >= 200 pages/s; %1 pages in %2 s")
                 .arg(r.pageCount())
                 .arg(s, 0, 'f', 1)
                 .toStdString()}};
}

const Registration registered("report-pdf", measure);

} // namespace
} // namespace zop::bench
