#pragma once
// The look every window shares: one style everywhere, with its visible focus frame, a disabled field
// as easy to read as an enabled one and a button that is off plainly off.
class QApplication;
class QPalette;
class QWidget;

namespace zop::ui {

void applyHouseStyle(QApplication& app);
// The frame around the field that has the keyboard focus, in every window from now on.
void markFocus(QApplication& app);
// A disabled field of `palette` in the text colours of an enabled one, on a paler ground.
QPalette readableWhenDisabled(QPalette palette);
// The same for one field, whatever the application's palette: a field that is never enabled.
void keepReadable(QWidget& field);
// A control switched off for good (a report's option it does not use): its options and ticks in
// the style's own disabled colours, so that they do not read as a choice still open.
void looksSwitchedOff(QWidget& control);

} // namespace zop::ui
