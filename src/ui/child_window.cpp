#include "ui/child_window.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>

namespace zop::ui {

namespace {

class Frame : public QMdiSubWindow {
public:
    explicit Frame(QWidget* w) {
        setWidget(w);
        setAttribute(Qt::WA_DeleteOnClose);
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == widget() && e->type() == QEvent::Hide && widget()->isHidden() && !closing_) close();
        return QMdiSubWindow::eventFilter(o, e);
    }
    void closeEvent(QCloseEvent* e) override {
        closing_ = true;
        QMdiSubWindow::closeEvent(e);
        closing_ = e->isAccepted();
    }

private:
    bool closing_ = false;
};

// The title-bar buttons a window named for itself (the console has no minimise button); none
// named, the frame's usual ones.
Qt::WindowFlags buttonsOf(const QWidget* w) {
    constexpr Qt::WindowFlags hints = Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                      Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                      Qt::WindowCloseButtonHint;
    Qt::WindowFlags asked = w->windowFlags() & hints;
    if (!asked) return Qt::SubWindow;
    return Qt::SubWindow | Qt::CustomizeWindowHint | asked;
}

} // namespace

QMdiSubWindow* showChild(QMdiArea& area, QWidget* w) {
    w->setAttribute(Qt::WA_DeleteOnClose);
    QSize wanted = w->testAttribute(Qt::WA_Resized) ? w->size() : QSize(); // a size the window chose
    const bool maximised = w->windowState() & Qt::WindowMaximized;         // the frame takes it over
    Qt::WindowFlags buttons = buttonsOf(w);
    QString title = w->windowTitle();
    auto* frame = new Frame(w); // the window is a child of its frame from here on
    QMdiSubWindow* sub = area.addSubWindow(frame, buttons);
    sub->setWindowTitle(title);
    // A page asked for its size while the window was still being built keeps that answer until it
    // is shown; sized by it, a page of many fields would open with its rows crushed.
    for (QWidget* c : w->findChildren<QWidget*>())
        c->updateGeometry();
    sub->adjustSize();
    QSize size = sub->size();
    if (wanted.isValid()) size += (wanted - w->size()).expandedTo(QSize(0, 0));
    // Never past the area: a tall window gives up the height of its grid, not its lower rows.
    const QSize room = area.viewport()->size();
    sub->resize(size.boundedTo(room));
    if (maximised) {
        sub->showMaximized();
    } else {
        sub->show();
        // Shown, a window's rows ask their true height (some do only now): never fewer than they need.
        sub->resize(sub->size().expandedTo(sub->minimumSizeHint()).boundedTo(room));
        // Centred on opening, as far as the area allows.
        sub->move(std::max(0, (room.width() - sub->width()) / 2),
                  std::max(0, (room.height() - sub->height()) / 2));
    }
    focusFirstField(w);
    return sub;
}

void focusFirstField(QWidget* w) {
    auto takes = [w](QWidget* c) {
        // A scrolled page holds fields, and the tabs of the pages choose them: neither is one.
        return c != w && w->isAncestorOf(c) && c->isEnabled() && c->isVisibleTo(w) &&
               (c->focusPolicy() & Qt::TabFocus) && !qobject_cast<QScrollArea*>(c) &&
               !qobject_cast<QTabWidget*>(c) && !qobject_cast<QTabBar*>(c);
    };
    if (QWidget* chosen = w->focusWidget(); chosen && takes(chosen)) {
        chosen->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (QWidget* proxy = w->focusProxy()) {
        proxy->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (QWidget* c = w->nextInFocusChain(); c && c != w; c = c->nextInFocusChain())
        if (takes(c)) {
            // A list arrives on its first row, chosen, as an arrow key would leave it.
            if (auto* list = qobject_cast<QAbstractItemView*>(c);
                list && list->model() && list->model()->rowCount() > 0 && !list->currentIndex().isValid())
                list->setCurrentIndex(list->model()->index(0, 0));
            c->setFocus(Qt::OtherFocusReason);
            return;
        }
    w->setFocus(Qt::OtherFocusReason);
}

} // namespace zop::ui
