#pragma once
// A report's pages to PDF, to a printer, to an image and to a text file.
#include "report/report.h"

#include <QImage>

class QPrinter;

namespace zop::report {

// Every page into one PDF file.
void writePdf(const Report& r, const QString& path);
// Sets the printer to the report's page: size, orientation, no margins of its own.
void setUp(QPrinter& printer, const Report& r);
// Prints on a printer as the print dialog left it (range, copies, or a PDF file); an Error when it fails.
void print(const Report& r, QPrinter& printer);
// The names of the printers the system has.
QStringList systemPrinters();
// Prints on the printer named, the default one when the name is empty, without asking, `copies`
// times. Where `seen` (the printers the station sees) is empty the pages become a PDF in
// `fallbackFolder`, whose path is returned; otherwise the result is empty.
QString printTo(const Report& r, const QStringList& seen, const QString& printer, int copies,
                const QString& fallbackFolder);
// One page at `dpi` dots to the inch, on white.
QImage pageImage(const Report& r, int page, double dpi);
// The text of a report made for plain text, in UTF-8; the file is replaced whole or not at all.
void writeText(const Report& r, const QString& path);

} // namespace zop::report
