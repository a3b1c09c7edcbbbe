#pragma once
// Every window of the program, one row each: its name, caption and level, its place on the menu
// and the main toolbar, and its factory. The catalogue takes the rows, the menu and the toolbar are
// built from them; a window not built yet has no factory and leaves whatever would open it disabled.
#include "app/catalogue.h"

#include <span>

namespace zop::app {

// What a row's factory is handed when its window is opened.
struct Making {
    Catalogue& catalogue;
    books::Station& station;
    const QString& name;     // the row's own, for a window that serves several rows
    const QString& argument; // as the catalogue's Factory takes it
};
using Make = QWidget* (*)(const Making& m);

struct Row {
    const char* name;
    const char* caption;
    int level;                 // as the menu gates it (pad, drop-down and entry together)
    Make make;                 // null: the start-up provides it (its own procedures)
    MenuPlace menu = {};       // none: a key, a procedure or another window opens it
    const char* key = nullptr; // the menu entry's shortcut
    Button button = {};
    bool modal = false;
    QStringList needs = {}; // other rows a procedure opens
};

std::span<const Row> windowRows();

// Hands every row's factory to the catalogue.
void provideWindows(Catalogue& catalogue);

} // namespace zop::app
