#include "app/own_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QShortcutEvent>

namespace zop::app {

namespace {

// The visible, enabled buttons and captions of `window` whose underlined letter is `key`.
QList<QWidget*> claimants(QWidget& window, const QKeySequence& key) {
    QList<QWidget*> out;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled()) continue;
        QString text;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy() && l->buddy()->isEnabled())
            text = l->text();
        if (!text.isEmpty() && QKeySequence::mnemonic(text) == key) out << w;
    }
    return out;
}

// What the key does where only `to` claims it: a button is pressed, a caption's field takes the focus.
void activate(QWidget& to) {
    if (auto* b = qobject_cast<QAbstractButton*>(&to)) {
        b->setFocus(Qt::ShortcutFocusReason);
        b->animateClick();
    } else if (auto* l = qobject_cast<QLabel*>(&to)) {
        l->buddy()->setFocus(Qt::ShortcutFocusReason);
    }
}

} // namespace

OwnKeysFirst::OwnKeysFirst(QMdiArea& area, QMenuBar& bar, QObject* parent)
    : QObject(parent)
    , area_(area)
    , bar_(bar) {
    qApp->installEventFilter(this);
}

bool OwnKeysFirst::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::Shortcut) return false;
    auto* se = static_cast<QShortcutEvent*>(e);
    QMdiSubWindow* active = area_.activeSubWindow();
    if (!active || !bar_.window()->isActiveWindow()) return false;
    auto* receiver = qobject_cast<QWidget*>(o);
    const bool fromBar = o == &bar_;
    // Qt hands a key that two claim to each in turn, flagged; within the window it stays so.
    if (!fromBar && !(se->isAmbiguous() && receiver && active->isAncestorOf(receiver))) return false;
    const QList<QWidget*> own = claimants(*active, se->key());
    if (own.isEmpty() || (!fromBar && own.size() > 1)) return false;
    if (own.size() == 1)
        activate(*own.front());
    else
        own.front()->setFocus(Qt::ShortcutFocusReason);
    return true;
}

} // namespace zop::app
