#pragma once
// A short note in the main window's status bar, for a few seconds: what a tool did, or a transient
// message that asks for nothing.
class QString;
class QWidget;

namespace zop::windows::transfers {

// `from`: any widget inside the main window; without one the note goes nowhere.
void noteInStatusBar(QWidget* from, const QString& text);

} // namespace zop::windows::transfers
