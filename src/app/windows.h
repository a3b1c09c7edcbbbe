#pragma once
// The windows that are built, handed to the catalogue by name. A window that is not here yet leaves
// its menu entry, toolbar button and console name disabled.
namespace zop::app {

class Catalogue;

void provideWindows(Catalogue& catalogue);

} // namespace zop::app
