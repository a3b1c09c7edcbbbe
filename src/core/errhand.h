#pragma once
// The global error handler: shows a failure as the program always has, and lets the run go on.
#include "core/error.h"
#include "core/prompt.h"

namespace zop {

// "Napaka: 30 ... Vrstica: <statement> Vrstica: <line> Procedura: <procedure> Baza: <table>".
QString errhandText(const Error& e);
// Shows it and waits for the user; the failed operation has been abandoned by then. A step the
// user cancelled (no layout chosen in its file dialog) is no failure and shows nothing.
void ERRHAND(Prompter& prompter, const Error& e);

} // namespace zop
