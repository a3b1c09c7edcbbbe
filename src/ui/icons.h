#pragma once
// The program's own pictures, drawn for it as SVG and built into the program.
#include <QIcon>

namespace zop::ui {

QIcon icon(const QString& name); // ":/icons/<name>.svg"; an empty icon when there is none

} // namespace zop::ui
