#pragma once
// Typing into real widgets, letters beyond ASCII (č, š, ž) included.
#include <QTest>

namespace zop::testing {

inline void type(QWidget* w, const QString& text) {
    for (QChar c : text) {
        char ascii = c.unicode() < 128 ? char(c.unicode()) : 0;
        Qt::Key key = ascii ? Qt::Key(QTest::asciiToKey(ascii)) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, w, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, key, QString(c), Qt::NoModifier);
    }
}

} // namespace zop::testing

#include <QApplication>
#include <QDebug>
#include <QKeyEvent>

namespace zop::testing {

// A keyboard that types ahead, as a scanner does: every key is queued at once, and each goes, when
// its turn comes, to the widget that has the focus then. A key for a window that a modal one
// blocks is lost, as a window system loses it, and counted.
class TypeAhead : public QObject {
public:
    void text(const QString& text) {
        for (QChar c : text) {
            char ascii = c.unicode() < 128 ? char(c.unicode()) : 0;
            key(ascii ? Qt::Key(QTest::asciiToKey(ascii)) : Qt::Key_unknown, QString(c));
        }
    }
    void key(Qt::Key k, const QString& text = {}) {
        QCoreApplication::postEvent(this, new Key(QEvent::KeyPress, k, text));
        QCoreApplication::postEvent(this, new Key(QEvent::KeyRelease, k, text));
        queued_ += 2;
    }
    void enter() { key(Qt::Key_Return, QStringLiteral("\r")); }
    // Until every key queued has gone somewhere.
    void drain() {
        while (handled_ < queued_)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    int lost() const { return lost_; }
    bool done() const { return handled_ == queued_; }

protected:
    bool event(QEvent* e) override {
        if (e->type() != Key::kind()) return QObject::event(e);
        auto* k = static_cast<Key*>(e);
        ++handled_;
        QWidget* to = QApplication::focusWidget();
        QWidget* modal = QApplication::activeModalWidget();
        if (!to || (modal && modal != to && !modal->isAncestorOf(to))) {
            ++lost_;
            if (qEnvironmentVariableIsSet("ZOP_KEYS_DEBUG"))
                qWarning() << "lost" << k->typed << to << modal << QApplication::activeWindow();
            return true;
        }
        QKeyEvent real(k->press, k->code, Qt::NoModifier, k->typed);
        QCoreApplication::sendEvent(to, &real);
        return true;
    }

private:
    struct Key : QEvent {
        static QEvent::Type kind() {
            static const auto t = QEvent::Type(QEvent::registerEventType());
            return t;
        }
        Key(QEvent::Type p, Qt::Key k, const QString& t)
            : QEvent(kind())
            , press(p)
            , code(k)
            , typed(t) {}
        QEvent::Type press;
        Qt::Key code;
        QString typed;
    };
    int queued_ = 0, handled_ = 0, lost_ = 0;
};

} // namespace zop::testing
