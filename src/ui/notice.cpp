/*
 * Shows a text in the nearest enclosing main window's status bar and stamps its end time on the
 * bar as a property, the one state both functions share.
 */
#include "ui/notice.h"

#include <QDateTime>
#include <QMainWindow>
#include <QStatusBar>
#include <QVariant>

namespace zop::ui {

namespace {
constexpr const char* until = "noticeUntil";
}

void showNotice(QWidget* from, const QString& text, int milliseconds) {
    for (QWidget* w = from; w; w = w->parentWidget())
        if (auto* main = qobject_cast<QMainWindow*>(w)) {
            QStatusBar* bar = main->statusBar();
            bar->showMessage(text, milliseconds);
            bar->setProperty(until, QDateTime::currentMSecsSinceEpoch() + milliseconds);
            return;
        }
}

bool noticeStands(const QStatusBar& bar) {
    // A bar never stamped yields 0 here, so no notice stands.
    return bar.property(until).toLongLong() > QDateTime::currentMSecsSinceEpoch() &&
           !bar.currentMessage().isEmpty();
}

} // namespace zop::ui
