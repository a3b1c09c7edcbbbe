#pragma once
// Showing and printing a report from a window. Questions go through the Prompter; the print
// dialog, which hands back a whole printer set up (copies, pages, a PDF file), is a seam of its own.
#include "report/layout.h"
#include "report/report.h"

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace zop {
class Prompter;
}

namespace zop::ui {

// The print dialog on `printer`; false when cancelled. The station carries it (a test answers it
// there); unset, the system's own is shown.
using PrintDialog = std::function<bool(QPrinter& printer, QWidget* parent)>;

// Shows the report and returns when the user closes the window, as "Pregled" expects.
void preview(const report::Report& report, Prompter& prompter, const PrintDialog& printDialog,
             QWidget* parent = nullptr);
// The print dialog, then the pages; false when the dialog was cancelled. A printer that fails
// throws its Error. The dialog starts on the printer last chosen by choosePrinter().
bool printWithDialog(const report::Report& report, const PrintDialog& printDialog, QWidget* parent = nullptr);
// The print dialog only, to choose the printer later prints start on; a cancelled dialog keeps the
// one chosen before.
void choosePrinter(const PrintDialog& printDialog, QWidget* parent = nullptr);
// A finder that asks for a layout that is nowhere in a file dialog, titled `title` (by default
// "Iščem NAME.frx").
report::Finder layoutFinder(const QStringList& folders, Prompter& prompter, const QString& title = {});

} // namespace zop::ui
