#pragma once
// The program's menu bar: ten pads whose entries open the windows of the catalogue, each gated by
// the user's level (a gated pad or entry stays in its place, disabled, and its key does nothing).
// The pads "Uredi" and "Premiki" follow them (edit_pads.h).
#include <functional>

class QMenuBar;
class QString;

namespace zop::app {

class Catalogue;

struct MenuActions {
    std::function<void(const QString& name)> open; // a catalogue entry, from an entry or its key
    std::function<void()> konec;                   // the pad "Konec": the end of the run, asked for
};

void buildMainMenu(QMenuBar& bar, const Catalogue& catalogue, const MenuActions& actions);

} // namespace zop::app
