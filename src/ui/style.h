#pragma once
// The look every window shares: a disabled field stays easy to read, the focus is always visible.
class QApplication;

namespace zop::ui {

void applyHouseStyle(QApplication& app);

} // namespace zop::ui
