#pragma once
// The three schema upgrades, each in the window "Nadgrajevanje" while it works. A step that fails is
// shown by the error handler once the window has closed, and the next step has run all the same.
#include <QString>

class QWidget;

namespace zop {
class Prompter;
}
namespace zop::store {
class Connection;
class Installation;
} // namespace zop::store

namespace zop::app {

// Each is true when every step succeeded.
bool upgradeSettings(QWidget* parent, Prompter& prompter, const QString& podaFile);
bool upgradeCodeLists(QWidget* parent, Prompter& prompter, store::Connection& c);
bool upgradeProgram(QWidget* parent, Prompter& prompter, store::Connection& c,
                    const store::Installation& installation, const QString& dataFolder);

} // namespace zop::app
