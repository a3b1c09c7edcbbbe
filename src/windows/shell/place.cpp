/*
 * Shows a child through showChild under a QMdiArea; otherwise marks the window delete-on-close and
 * adds Qt::Window, since setParent alone would embed it.
 */
#include "windows/shell/place.h"

#include "ui/child_window.h"

#include <QMdiArea>

namespace zop::windows::shell {

void place(QWidget* w, QWidget* parent) {
    if (auto* area = qobject_cast<QMdiArea*>(parent)) {
        ui::showChild(*area, w);
        return;
    }
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (parent) w->setParent(parent, w->windowFlags() | Qt::Window);
    w->show();
    ui::focusFirstField(w);
}

} // namespace zop::windows::shell
