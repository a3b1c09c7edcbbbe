/*
 * Climbs from a widget through its parents to the nearest QMainWindow and shows the text there for
 * five seconds.
 */
#include "windows/transfers/status_note.h"

#include <QMainWindow>
#include <QStatusBar>

namespace zop::windows::transfers {

void noteInStatusBar(QWidget* from, const QString& text) {
    for (QWidget* w = from; w; w = w->parentWidget())
        if (auto* main = qobject_cast<QMainWindow*>(w)) {
            main->statusBar()->showMessage(text, 5000);
            return;
        }
}

} // namespace zop::windows::transfers
