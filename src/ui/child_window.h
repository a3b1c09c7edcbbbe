#pragma once
// A window of the program inside the main window's area: in a frame that goes when the window
// closes itself as well as by its close box, with the buttons the window asked for, at the size it
// chose (as far as the area allows) and centred. The window is deleted when it closes.
class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace zop::ui {

QMdiSubWindow* showChild(QMdiArea& area, QWidget* w);

} // namespace zop::ui
