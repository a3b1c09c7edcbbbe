/*
 * An event filter on the application notices top-level widgets being shown and starts a chain of
 * timers for each, which asks the X server for the map state and repeats the map request while it
 * is still unmapped.
 */
#include "app/mapping.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

namespace zop::app {

namespace {

bool unmapped(xcb_connection_t* c, xcb_window_t id) {
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
    // No reply counts as not unmapped, so a failed query ends the watch.
    const bool is = a && a->map_state == XCB_MAP_STATE_UNMAPPED;
    free(a);
    return is;
}

class MapWatch : public QObject {
public:
    MapWatch(xcb_connection_t* c, QObject* parent)
        : QObject(parent)
        , c_(c) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show)
            if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow()) watch(w, 250);
        return false;
    }

private:
    // Looked at again and again for a few seconds: the manager may come up later still.
    void watch(QWidget* w, int ms) {
        // The delay doubles, so looks fall 250, 750, 1750, 3750 and 7750 ms after the show; the
        // first that finds the window mapped ends the chain. With `w` as context, its destruction
        // cancels the timer.
        QTimer::singleShot(ms, w, [this, w, ms] {
            // A hidden or minimised window may rightly be unmapped and must not be forced back.
            if (!w->isVisible() || w->isMinimized() || !w->windowHandle()) return;
            const auto id = xcb_window_t(w->windowHandle()->winId());
            if (!unmapped(c_, id)) return;
            xcb_map_window(c_, id);
            xcb_flush(c_);
            if (ms < 4000) watch(w, ms * 2);
        });
    }
    xcb_connection_t* c_;
};

} // namespace

void keepWindowsMapped(QApplication& app) {
    auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    app.installEventFilter(new MapWatch(x11->connection(), &app));
}

} // namespace zop::app
