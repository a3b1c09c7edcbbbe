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
