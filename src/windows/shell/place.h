#pragma once
// Where a new window of the shell goes: a child window of the main window's area when that is
// its parent, else a window of its own. It is deleted when it closes.
class QWidget;

namespace zop::windows::shell {

void place(QWidget* window, QWidget* parent);

} // namespace zop::windows::shell
