#pragma once
// The program's own version, compiled in: the start compares it with the one the schemas were last
// upgraded to, and the about box shows it.
#include <QString>

namespace zop::app {

QString programVersion();

} // namespace zop::app
