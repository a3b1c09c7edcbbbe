#pragma once
// Printing the shelf-label queue: a label layout chosen in a file dialog, then the print dialog.
#include "report/report.h"

class QWidget;

namespace zop::books {
class Station;
}

namespace zop::ui {

// The queue as it stands, under a label layout (a file's path, or a name looked for as any layout).
report::Report labelQueueReport(books::Station& station, const QString& layout,
                                report::Medium medium = report::Medium::Paper);
// False when either dialog was cancelled: nothing printed.
bool printLabelQueue(books::Station& station, QWidget* parent);
// The same on the screen, after the file dialog; returns when the preview is closed.
void previewLabelQueue(books::Station& station, QWidget* parent);

} // namespace zop::ui
