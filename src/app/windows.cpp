#include "app/windows.h"

#include "app/catalogue.h"

namespace zop::app {

// One line per window, e.g.
//   c.provide("sipart", [](books::Station& s, const QString&) { return new windows::Sipart(s); });
// A modal window runs to its end where it is opened; a modeless one becomes a child window.
void provideWindows(Catalogue& c) {
    (void)c;
}

} // namespace zop::app
