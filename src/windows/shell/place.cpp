#include "windows/shell/place.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace zop::windows::shell {

void place(QWidget* w, QWidget* parent) {
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (auto* area = qobject_cast<QMdiArea*>(parent)) {
        QMdiSubWindow* sub = area->addSubWindow(w, w->windowFlags() & ~Qt::Window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
    } else {
        if (parent) w->setParent(parent, w->windowFlags() | Qt::Window);
        w->show();
    }
    w->setFocus();
}

} // namespace zop::windows::shell
