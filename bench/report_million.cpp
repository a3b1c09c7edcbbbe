// A million rows in the preview: the report cut into pages and its first and last page drawn, in a
// process of its own so that its peak memory is its own. The rows come from a cursor, as a million
// rows held in memory would by themselves outgrow the target.
#include "bench/figures.h"
#include "bench/report_rows.h"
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
    guiApplication();
    const Movements rows(1000000);
    const auto start = std::chrono::steady_clock::now();
    const report::Report r = stockCards(rows);
    report::pageImage(r, 0, 96);
    report::pageImage(r, r.pageCount() - 1, 96);
    const double s = secondsSince(start);
    return {{"report: preview of 1,000,000 rows, peak memory", peakMegabytes(), "MB",
             QStringLiteral("target < 1024 MB; %1 pages, ready in %2 s")
                 .arg(r.pageCount())
                 .arg(s, 0, 'f', 1)
                 .toStdString()}};
}

std::vector<Figure> measure() {
    QProcess p;
    p.start(QStringLiteral("/proc/self/exe"), {QString::fromLatin1(child)});
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        throw std::runtime_error("the million-row run failed");
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpression line(
        QStringLiteral("^(report: preview of 1,000,000 rows[^\\n]*?)\\s+([0-9.]+)\\s+MB\\s+(.*)$"),
        QRegularExpression::MultilineOption);
    const auto m = line.match(out);
    if (!m.hasMatch()) throw std::runtime_error("the million-row run printed no figure");
    return {{m.captured(1).trimmed().toStdString(), m.captured(2).toDouble(), "MB",
             m.captured(3).trimmed().toStdString()}};
}

const Registration registered("report-million", measure);
const Registration alone_(child, alone, false);

} // namespace
} // namespace zop::bench
