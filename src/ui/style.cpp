#include "ui/style.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPalette>
#include <QStyleFactory>
#include <QWidget>

namespace zop::ui {

QPalette readableWhenDisabled(QPalette p) {
    p.setColor(QPalette::Disabled, QPalette::Text, p.color(QPalette::Active, QPalette::Text));
    p.setColor(QPalette::Disabled, QPalette::WindowText, p.color(QPalette::Active, QPalette::WindowText));
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(0xF2, 0xF2, 0xF0));
    return p;
}

void keepReadable(QWidget& field) {
    field.setPalette(readableWhenDisabled(field.palette()));
}

void looksSwitchedOff(QWidget& control) {
    const QPalette plain = QApplication::palette(); // the style's own, without the fields' colours
    auto off = [&](QWidget& w) {
        QPalette p = w.palette();
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(QPalette::Disabled, role, plain.color(QPalette::Disabled, role));
        w.setPalette(p);
    };
    off(control);
    for (QAbstractButton* b : control.findChildren<QAbstractButton*>())
        off(*b);
}

void applyHouseStyle(QApplication& app) {
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(fusion);
    // Fields are disabled in the browse state, and a clerk still reads them there. Only the
    // fields: a gated menu entry or button must still look off.
    const QPalette p = readableWhenDisabled(app.palette());
    for (const char* field : {"QLineEdit", "QPlainTextEdit", "QTextEdit", "QComboBox", "QAbstractSpinBox",
                              "QCheckBox", "QRadioButton", "QAbstractItemView"})
        QApplication::setPalette(p, field);
}

} // namespace zop::ui
