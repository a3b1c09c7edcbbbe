#include "ui/style.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace zop::ui {

void applyHouseStyle(QApplication& app) {
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(fusion);
    QPalette p = app.palette();
    // Fields are disabled in the browse state, and a clerk still reads them there.
    QColor text = p.color(QPalette::Active, QPalette::Text);
    p.setColor(QPalette::Disabled, QPalette::Text, text);
    p.setColor(QPalette::Disabled, QPalette::WindowText, text);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x70, 0x70, 0x70));
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(0xF2, 0xF2, 0xF0));
    app.setPalette(p);
    // A strong frame shows where the typing goes.
    app.setStyleSheet(QStringLiteral("QLineEdit:focus, QPlainTextEdit:focus, QComboBox:focus, QSpinBox:focus"
                                     " { border: 2px solid #2a6fd6; border-radius: 2px; }"));
}

} // namespace zop::ui
