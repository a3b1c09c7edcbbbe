#pragma once
// ZOP_SHOTS=folder: a test saves what its window looks like there, to be looked at.
#include <QApplication>
#include <QDir>
#include <QWidget>

namespace zop::testing {

inline void shoot(QWidget& w, const char* name) {
    const QString dir = qEnvironmentVariable("ZOP_SHOTS");
    if (dir.isEmpty()) return;
    QApplication::processEvents();
    w.grab().save(QDir(dir).filePath(QString::fromUtf8(name) + ".png"));
}

} // namespace zop::testing
