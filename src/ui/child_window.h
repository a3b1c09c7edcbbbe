#pragma once
// A window of the program inside the main window's area: in a frame that goes when the window
// closes itself as well as by its close box, with the buttons the window asked for, at the size it
// chose (as far as the area allows) and centred. The window is deleted when it closes.
class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace zop::ui {

QMdiSubWindow* showChild(QMdiArea& area, QWidget* w);

// The focus where the clerk's first key belongs: on the field the window chose, else on its first
// field that takes the Tab key, else on the window itself (its keys still reach it).
void focusFirstField(QWidget* w);

} // namespace zop::ui
