#pragma once
// A window the window system has lost is asked for again.
class QApplication;

namespace zop::app {

// Watches every window the program shows: one that the X server still holds unmapped a moment
// later is mapped again. A window manager that starts at the same moment as the program (a till
// that starts it at the clerk's login) can take a map request over and never act on it, and the
// program would wait behind a black screen. Without X (Wayland, no screen) it does nothing.
void keepWindowsMapped(QApplication& app);

} // namespace zop::app
