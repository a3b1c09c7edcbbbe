/*
 * Sends a report's pages to a PDF, a printer or an image through `Report::paint`, and its text to
 * a file. `writePdf` and `print` share the loop in `pages`, which sets the page layout only from
 * the second page on, so both set the first one before the painter begins. `printTo` joins the
 * parts: it calls `setUp` and then `print`, or `writePdf` when the station sees no printers.
 */
#include "report/output.h"

#include "core/error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

namespace zop::report {

namespace {

QPageLayout pageLayout(const Report& r, int page) {
    const QSizeF mm = r.pageSize(page);
    // Qt wants the upright size with the orientation beside it: a page 297 wide and 210 high
    // becomes 210 x 297, Landscape. A square page counts as Portrait.
    const bool across = mm.width() > mm.height();
    const QPageSize size(across ? mm.transposed() : mm, QPageSize::Millimeter);
    return QPageLayout(size, across ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
}

// Draws pages [from, to] on a device that the painter has begun on.
template <class Device>
void pages(const Report& r, Device& device, QPainter& p, int from, int to, int copies) {
    const double dpm = device.resolution() / 25.4;
    bool first = true;
    // Copies come as whole sets, 1 2 3 1 2 3, not page by page.
    for (int c = 0; c < copies; ++c)
        for (int page = from; page <= to; ++page) {
            // `first` is not reset between copies, so a second copy starts on a new page. The
            // layout is set before `newPage` because it applies from the next page begun.
            if (!first) {
                device.setPageLayout(pageLayout(r, page));
                device.newPage();
            }
            first = false;
            r.paint(page, p, dpm);
        }
}

[[noreturn]] void printerFailed(const QString& name) {
    throw Error(ErrorCode::File, QStringLiteral("Tiskalnik %1 ne tiska").arg(name),
                QStringLiteral("Tiskanje"));
}

} // namespace

void writePdf(const Report& r, const QString& path) {
    QPdfWriter w(path);
    w.setResolution(1200);
    w.setCreator(QStringLiteral("Zop"));
    w.setTitle(r.layout().title);
    w.setPageLayout(pageLayout(r, 0));
    QPainter p;
    if (!p.begin(&w))
        throw Error(ErrorCode::File, QStringLiteral("Datoteke %1 ni mogoče pisati").arg(path),
                    QStringLiteral("Izpis v PDF"));
    pages(r, w, p, 0, r.pageCount() - 1, 1);
    if (!p.end())
        throw Error(ErrorCode::File, QStringLiteral("Datoteke %1 ni mogoče pisati").arg(path),
                    QStringLiteral("Izpis v PDF"));
}

void setUp(QPrinter& printer, const Report& r) {
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(r, 0));
    // An untitled report goes by its file name up to the first dot: `orders.frx` is queued as
    // `orders`.
    printer.setDocName(r.layout().title.isEmpty() ? QFileInfo(r.layout().path).baseName() : r.layout().title);
    printer.setFromTo(1, r.pageCount());
}

void print(const Report& r, QPrinter& printer) {
    const QString name =
        printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : printer.printerName();
    int from = 0, to = r.pageCount() - 1;
    // The dialog counts from 1, `paint` from 0, and a from-page of 0 means no range was given. Of
    // five pages, 3 to 9 becomes indexes 2 to 4, and 4 to 2 prints page 4 alone.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::clamp(printer.fromPage() - 1, 0, to);
        to = std::clamp(printer.toPage() - 1, from, to);
    }
    // Where the printer does not make copies itself, each copy is sent.
    int copies = 1;
    if (!printer.supportsMultipleCopies()) {
        // The count is read before it is set to 1; after that only the loop in `pages` repeats the
        // set.
        copies = std::max(1, printer.copyCount());
        printer.setCopyCount(1);
    }
    printer.setFullPage(true);
    // Starts from the layout of the first page to be printed, which in a range need not be that of
    // page 0 left by `setUp`.
    printer.setPageLayout(pageLayout(r, from));
    QPainter p;
    if (!p.begin(&printer)) printerFailed(name);
    pages(r, printer, p, from, to, copies);
    if (!p.end() || printer.printerState() == QPrinter::Error) printerFailed(name);
}

namespace {

// A name of its own in the shared folder, claimed by creating the file: two prints in one second,
// from one station or two, never write over each other.
QString freshPdf(const QString& folder, const QString& base) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 1;; ++n) {
        const QString name = n == 1 ? QStringLiteral("%1-%2.pdf").arg(base, stamp)
                                    : QStringLiteral("%1-%2-%3.pdf").arg(base, stamp).arg(n);
        QFile claim(QDir(folder).filePath(name));
        // NewOnly tests for the file and creates it in one step. What remains is an empty file,
        // which `writePdf` then fills.
        if (claim.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return claim.fileName();
        // An existing file means the name is taken, so the next number is tried. If there is none,
        // the folder itself refuses, and further numbers would loop without end.
        if (!claim.exists())
            throw Error(ErrorCode::File,
                        QStringLiteral("Datoteke %1 ni mogoče narediti").arg(claim.fileName()),
                        QStringLiteral("Tiskanje"));
    }
}

} // namespace

QStringList systemPrinters() {
    return QPrinterInfo::availablePrinterNames();
}

QString printTo(const Report& r, const QStringList& seen, const QString& name, int copies,
                const QString& fallbackFolder) {
    const QString wanted = name.trimmed();
    // In this case the printer name and the number of copies play no part: one PDF is written.
    if (seen.isEmpty()) {
        const QString path = freshPdf(fallbackFolder, QFileInfo(r.layout().path).baseName());
        writePdf(r, path);
        return path;
    }
    // A name that is not in `seen` gives a null info and so the error below, even if the system
    // knows such a printer.
    const QPrinterInfo info = wanted.isEmpty()        ? QPrinterInfo::defaultPrinter()
                              : seen.contains(wanted) ? QPrinterInfo::printerInfo(wanted)
                                                      : QPrinterInfo();
    if (info.isNull())
        throw Error(
            ErrorCode::File,
            QStringLiteral("Tiskalnika %1 ni").arg(wanted.isEmpty() ? QStringLiteral("za privzeto") : wanted),
            QStringLiteral("Tiskanje"));
    QPrinter printer(info, QPrinter::HighResolution);
    setUp(printer, r);
    // Must come before `print`, which reads the count back; zero or less becomes one copy.
    printer.setCopyCount(std::max(1, copies));
    print(r, printer);
    return {};
}

QImage pageImage(const Report& r, int page, double dpi) {
    const QSizeF mm = r.pageSize(page);
    const double dpm = dpi / 25.4;
    // Rounded to the nearest pixel: 210 mm at 96 dpi is 793.7, so 794.
    QImage image(int(mm.width() * dpm + 0.5), int(mm.height() * dpm + 0.5), QImage::Format_RGB32);
    image.setDotsPerMeterX(int(dpm * 1000 + 0.5));
    image.setDotsPerMeterY(int(dpm * 1000 + 0.5));
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    r.paint(page, p, dpm);
    return image;
}

void writeText(const Report& r, const QString& path) {
    QSaveFile f(path);
    const QByteArray bytes = r.text().toUtf8();
    // QSaveFile writes beside the target and replaces it only in `commit`, which is not reached if
    // opening or writing falls short, so the old file then stays.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw Error(ErrorCode::File,
                    QStringLiteral("Datoteke %1 ni mogoče pisati: %2").arg(path, f.errorString()),
                    QStringLiteral("Izpis v besedilo"));
}

} // namespace zop::report
