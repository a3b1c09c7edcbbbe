#pragma once
// Showing and printing a report from a window, and the system dialogs that takes.
#include "report/layout.h"
#include "report/report.h"

#include <QString>
#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace zop::ui {

// The system's dialogs that printing needs; a test puts its own answers here.
struct PrintDialogs {
    // The print dialog (with its choice of printing into a PDF file); false when cancelled.
    std::function<bool(QPrinter& printer, QWidget* parent)> choosePrinter;
    // A failure, shown and acknowledged.
    std::function<void(const QString& message, QWidget* parent)> warn;
    // A layout that is nowhere, looked for in a file dialog.
    std::function<std::optional<QString>(const QString& name, QWidget* parent)> findLayout;
};
PrintDialogs& printDialogs();

// Shows the report and returns when the user closes the window, as "Pregled" expects.
void preview(const report::Report& report, QWidget* parent = nullptr);
// The print dialog, then the pages; false when the dialog was cancelled. A printer that fails
// throws its Error.
bool printWithDialog(const report::Report& report, QWidget* parent = nullptr);
// A finder that asks for a missing layout in a file dialog.
report::Finder layoutFinder(const QStringList& folders, QWidget* parent = nullptr);

} // namespace zop::ui
