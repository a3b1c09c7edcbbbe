#pragma once
// The main toolbar `toolbar` ("Toolbar1"): the documents and code lists used most, one click each.
// A button is on when the user's level reaches the menu entry that opens the same window and that
// window is built; the level is fixed at login, so this is decided once.
#include <QToolBar>
#include <functional>

namespace zop::app {

class Catalogue;

class MainToolbar : public QToolBar {
public:
    // `till` is what "Paragonski blok" does: the key of the till's menu entry.
    MainToolbar(Catalogue& catalogue, std::function<void(const QString& name)> open,
                std::function<void()> till, QWidget* parent = nullptr);
};

} // namespace zop::app
