#pragma once
// A message that waits for nobody: shown in the main window's status bar for a while, where the
// status text a field brings with the focus does not cover it meanwhile.
class QStatusBar;
class QString;
class QWidget;

namespace zop::ui {

// In the status bar of the main window `from` stands in; nowhere when there is none.
void showNotice(QWidget* from, const QString& text, int milliseconds = 10000);
// Whether a notice stands in `bar` now: the fields' own texts wait until it has gone.
bool noticeStands(const QStatusBar& bar);

} // namespace zop::ui
