#include "ui/field.h"

#include "core/errhand.h"
#include "core/error.h"

#include <QAction>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QTimer>
#include <optional>
#include <utility>

namespace zop::ui {

namespace {

// A key that a shortcut of the field's window answers: the toolbar's F9 or Ctrl+U, Ctrl+G, a menu
// entry's key. The text-editing keys of the field itself (copy, paste, undo of the typing) are not.
bool windowKey(QWidget* field, const QKeyEvent& k) {
    static const QKeySequence::StandardKey editing[] = {QKeySequence::Copy,  QKeySequence::Cut,
                                                        QKeySequence::Paste, QKeySequence::Undo,
                                                        QKeySequence::Redo,  QKeySequence::SelectAll};
    for (auto e : editing)
        if (k.matches(e)) return false;
    const QKeySequence key(k.keyCombination());
    QWidget* window = field->window();
    for (const QAction* a : window->findChildren<QAction*>())
        if (a->shortcuts().contains(key)) return true;
    for (const QShortcut* s : window->findChildren<QShortcut*>())
        if (s->keys().contains(key)) return true;
    return false;
}

} // namespace

// Watches the widget for the ways a user leaves it.
class Field::Guard : public QObject {
public:
    Guard(Field& field)
        : QObject(field.widget())
        , field_(field) {
        field.widget()->installEventFilter(this);
        for (QLineEdit* inner : field.widget()->findChildren<QLineEdit*>())
            inner->installEventFilter(this);
    }
    bool passing = false; // the user left through a key the guard already checked

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::ShortcutOverride) return shortcutOverride(o, static_cast<QKeyEvent*>(e));
        if (e->type() == QEvent::KeyPress && swallowed_ &&
            static_cast<QKeyEvent*>(e)->keyCombination() == *swallowed_) {
            swallowed_.reset();
            return true;
        }
        // The widget itself, asked of the guard's parent: the field may be gone before its widget,
        // whose destruction still sends it a focus-out.
        if (o != parent()) return false; // the line edit inside a combo box: only its keys above
        if (e->type() == QEvent::ChildAdded) {
            // A combo box made editable gets its line edit, which has the keys first.
            if (auto* inner = qobject_cast<QLineEdit*>(static_cast<QChildEvent*>(e)->child()))
                inner->installEventFilter(this);
            return false;
        }
        if (e->type() == QEvent::KeyPress) return key(static_cast<QKeyEvent*>(e));
        if (e->type() == QEvent::FocusOut) focusOut(static_cast<QFocusEvent*>(e));
        if (e->type() == QEvent::FocusIn) passing = false;
        return false;
    }

private:
    // A key that both the window and the widget's own editing claim goes to the window while it is
    // active: Ctrl+U undoes the window's changes instead of emptying the line, as a line edit under
    // X11 would. When the window offers it nowhere just now, the key does nothing in the field.
    bool shortcutOverride(QObject* o, QKeyEvent* k) {
        const bool command = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const bool fkey = k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F35;
        if (!command && !fkey) return false;
        k->ignore();
        o->event(k); // does the widget claim it?
        if (!k->isAccepted() || !windowKey(static_cast<QWidget*>(parent()), *k)) return true;
        k->ignore();
        swallowed_ = k->keyCombination();
        return true;
    }

    bool key(QKeyEvent* k) {
        bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
        if (enter && field_.enterIsText() && !(k->modifiers() & Qt::ControlModifier))
            return false; // Enter is a new line in a memo; Ctrl+Enter or Tab leaves it
        if (!enter && !tab) return false;
        if (!field_.leave()) return true;
        passing = true;
        if (enter) {
            focusNext(field_.widget());
            return true;
        }
        return false; // Tab goes on to Qt's own focus chain
    }

    void focusOut(QFocusEvent* f) {
        if (passing) {
            passing = false;
            return;
        }
        Qt::FocusReason r = f->reason();
        if (r == Qt::MouseFocusReason || r == Qt::TabFocusReason || r == Qt::BacktabFocusReason ||
            r == Qt::ShortcutFocusReason) {
            if (!field_.leave()) {
                QPointer<QWidget> w = field_.widget();
                QTimer::singleShot(0, w, [w] {
                    if (w) w->setFocus(Qt::OtherFocusReason);
                });
            }
        }
        // Another window or a message box took the focus: the user has not left the field.
    }

    Field& field_;
    std::optional<QKeyCombination> swallowed_;
};

Field::Field(QWidget* widget, Binding binding)
    : binding_(std::move(binding))
    , widget_(widget) {
    widget->setObjectName(binding_.name());
    guard_ = new Guard(*this);
}

Field::~Field() = default;

Field& Field::onLeave(Rule rule) {
    rule_ = std::move(rule);
    return *this;
}

bool Field::leave() {
    if (!widget_ || !widget_->isEnabled() || !binding_.available()) return true;
    try {
        refusal_.clear();
        if (!commit()) {
            // Told, so that the clerk held in the field knows why.
            if (!refusal_.isEmpty() && reportRefusal_) reportRefusal_(std::exchange(refusal_, {}));
            return false;
        }
        return !rule_ || rule_();
    } catch (const Error& e) {
        if (!reportError_) throw;
        reportError_(e);
        load();
        return false;
    }
}

void Field::reportErrorsTo(std::function<void(const Error&)> report) {
    reportError_ = std::move(report);
}

void Field::reportRefusalsTo(std::function<void(const QString&)> report) {
    reportRefusal_ = std::move(report);
}

void Field::tellThrough(Prompter& prompter) {
    reportErrorsTo([&prompter](const Error& e) { ERRHAND(prompter, e); });
    reportRefusalsTo([&prompter](const QString& why) { prompter.error(why); });
}

bool Field::refuse(const QString& why) {
    refusal_ = why;
    return false;
}

void Field::setEditable(bool editable) {
    if (followsState_) applyEditable(editable);
}

Field& Field::alwaysReadOnly() {
    followsState_ = false;
    applyEditable(false);
    return *this;
}

void Field::applyEditable(bool editable) {
    if (widget_) widget_->setEnabled(editable);
}

namespace {

// The window a field belongs to as the clerk sees it: a child window of the main window's area is
// one of its own, so that Enter never leaves the till for the delivery note open beside it.
QWidget* scopeOf(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (p->isWindow() || qobject_cast<QMdiSubWindow*>(p)) return p;
    return w->window();
}

} // namespace

void focusNext(QWidget* from, bool backward) {
    QWidget* scope = scopeOf(from);
    QWidget* w = from;
    for (int guard = 0; guard < 1000; ++guard) {
        w = backward ? w->previousInFocusChain() : w->nextInFocusChain();
        if (!w || w == from) return;
        if (from->isAncestorOf(w)) continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(scope) &&
            scope->isAncestorOf(w)) {
            w->setFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return;
        }
    }
}

} // namespace zop::ui
