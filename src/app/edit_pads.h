#pragma once
// The pads "Uredi" (the editing commands on the focused field) and "Premiki" (the navigation
// toolbar's actions with their keys, and "Zapri okno", Esc, which closes the active window unless
// it is a window in the edit state).
class QMdiArea;
class QMenuBar;

namespace zop::app {

class Navigation;

void addEditPads(QMenuBar& bar, Navigation& tool, QMdiArea& area);

} // namespace zop::app
