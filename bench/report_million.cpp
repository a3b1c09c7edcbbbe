// The year's rows in the preview: the report cut into pages and its first and last page drawn, in a
// process of its own so that its peak memory is its own. The rows come from a cursor, as a million
// rows held in memory would by themselves outgrow the target.
#include "bench/figures.h"
#include "bench/measure.h"
#include "bench/report_rows.h"
#include "bench/table.h"
#include "report/output.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <stdexcept>

namespace zop::bench {
namespace {

const char* const child = "alone-report-million"; // not under "report", so it runs only when named

// The peak of this process's memory since it began (getrusage would count its parent's from before exec).
double peakMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) throw std::runtime_error("no /proc/self/status");
    const QRegularExpression peak(QStringLiteral("VmHWM:\\s+(\\d+) kB"));
    const auto m = peak.match(QString::fromLatin1(status.readAll()));
    if (!m.hasMatch()) throw std::runtime_error("no VmHWM");
    return m.captured(1).toDouble() / 1024;
}

std::vector<Figure> alone() {
    application(); // measuring fonts needs one
    const Movements rows(movements());
    const auto start = std::chrono::steady_clock::now();
    const report::Report r = stockCards(rows);
    report::pageImage(r, 0, 96);
    report::pageImage(r, r.pageCount() - 1, 96);
    const double s = secondsSince(start);
    return {{"report: preview of the year's rows, peak memory", peakMegabytes(), "MB",
             QStringLiteral("%1 pages, ready in %2 s").arg(r.pageCount()).arg(s, 0, 'f', 1).toStdString(),
             1024, false, 1000000}};
}

std::vector<Figure> measure() {
    QProcess p;
    p.start(QStringLiteral("/proc/self/exe"), {QStringLiteral("--movements"), QString::number(movements()),
                                               QStringLiteral("--tsv"), QString::fromLatin1(child)});
    if (!p.waitForFinished(600000) || p.exitCode() != 0) throw std::runtime_error("the preview's run failed");
    std::vector<Figure> out = readTsv(p.readAllStandardOutput().toStdString());
    if (out.size() != 1) throw std::runtime_error("the preview's run printed no figure");
    return out;
}

const Registration registered("report-million", measure);
const Registration alone_(child, alone, false);

} // namespace
} // namespace zop::bench
