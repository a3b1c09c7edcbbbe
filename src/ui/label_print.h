#pragma once
// Printing the shelf-label queue: a label layout chosen in a file dialog, then the print dialog.
class QWidget;

namespace zop::books {
class Station;
}

namespace zop::ui {

// False when either dialog was cancelled: nothing printed.
bool printLabelQueue(books::Station& station, QWidget* parent);

} // namespace zop::ui
