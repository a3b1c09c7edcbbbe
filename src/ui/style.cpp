#include "ui/style.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusFrame>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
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

namespace {

// A ring of two pixels in the selection colour around the field that has the keyboard focus. The
// style's own marks (a faint outline, a dotted box) are lost on a dim screen, and a clerk who
// types without looking up must see at a glance where the next key goes.
class FocusMark : public QFocusFrame {
public:
    using QFocusFrame::QFocusFrame;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

// The style with one change: a picture on a button that is off is faded, not only greyed, so that
// a dark picture (print, preview) looks as off as a coloured one.
class HouseStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap& picture,
                                const QStyleOption* o) const override {
        QPixmap grey = QProxyStyle::generatedIconPixmap(mode, picture, o);
        if (mode != QIcon::Disabled) return grey;
        QPixmap faded(grey.size());
        faded.setDevicePixelRatio(grey.devicePixelRatio());
        faded.fill(Qt::transparent);
        QPainter p(&faded);
        p.setOpacity(0.4);
        p.drawPixmap(0, 0, grey);
        return faded;
    }
    // The focus frame stands above the field's neighbours, so that a field flush with the edge
    // of its box (a list beside its buttons) is framed on every side.
    int styleHint(StyleHint hint, const QStyleOption* o, const QWidget* w,
                  QStyleHintReturn* r) const override {
        if (hint == SH_FocusFrame_AboveWidget) return 1;
        return QProxyStyle::styleHint(hint, o, w, r);
    }
};

// A window, or the whole of a child window, holds the focus only when nothing in it can.
bool marked(const QWidget* w) {
    return w && !w->isWindow() && !qobject_cast<const QMdiSubWindow*>(w->parentWidget());
}

} // namespace

void markFocus(QApplication& app) {
    static QPointer<FocusMark> mark; // goes with the parent of the field it last framed
    static QPointer<QApplication> marking;
    if (marking == &app) return;
    marking = &app;
    QObject::connect(&app, &QApplication::focusChanged, &app, [](QWidget*, QWidget* now) {
        if (!marked(now)) {
            if (mark) mark->setWidget(nullptr);
            return;
        }
        if (!mark) mark = new FocusMark(now->parentWidget());
        mark->setWidget(now);
    });
}

void applyHouseStyle(QApplication& app) {
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(new HouseStyle(fusion));
    // Fields are disabled in the browse state, and a clerk still reads them there. Only the
    // fields: a gated menu entry or button must still look off.
    const QPalette p = readableWhenDisabled(app.palette());
    for (const char* field : {"QLineEdit", "QPlainTextEdit", "QTextEdit", "QComboBox", "QAbstractSpinBox",
                              "QCheckBox", "QRadioButton", "QAbstractItemView"})
        QApplication::setPalette(p, field);
    markFocus(app);
}

} // namespace zop::ui
