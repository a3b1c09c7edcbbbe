#pragma once
// The look every window shares: one style everywhere, with its visible focus frame, and a disabled
// field as easy to read as an enabled one.
class QApplication;

namespace zop::ui {

void applyHouseStyle(QApplication& app);

} // namespace zop::ui
