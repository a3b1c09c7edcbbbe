#include "ui/chart_window.h"

#include "ui/chart_view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zop::ui {

namespace {

// The entries of "Tip grafa" in their order, each with the kind it sets.
const std::pair<const char*, int> kinds[] = {
    {"2D stolpec", 1},  {"3D stolpec", 0},  {"2D linijski", 3}, {"3D linijski", 2},
    {"2D površina", 5}, {"3D površina", 4}, {"2D koračni", 7},  {"3D koračni", 6},
};

// The main window's child area: the caller's own, or the one beside it in its main window.
QMdiArea* areaOf(QWidget* w) {
    for (QWidget* up = w; up; up = up->parentWidget())
        if (auto* area = qobject_cast<QMdiArea*>(up)) return area;
    return w ? w->window()->findChild<QMdiArea*>() : nullptr;
}

} // namespace

ChartWindow::ChartWindow(ChartData data, QWidget* parent)
    : QWidget(parent)
    , kinds_(new QComboBox(this))
    , chart_(new ChartView(this)) {
    setObjectName(QStringLiteral("graf"));
    setWindowTitle(QStringLiteral("Analiza"));
    auto* label = new QLabel(QStringLiteral("Tip grafa"), this);
    label->setBuddy(kinds_);
    kinds_->setObjectName(QStringLiteral("tip_grafa"));
    for (const auto& [text, kind] : kinds)
        kinds_->addItem(QString::fromUtf8(text), kind);
    kinds_->setMaxVisibleItems(8);
    // Flat columns first: the first entry of the list, and a month's sum is read most exactly off
    // a flat column's top against the scale.
    kinds_->setCurrentIndex(0);
    chart_->setKind(kinds_->currentData().toInt());
    chart_->setData(std::move(data));
    connect(kinds_, &QComboBox::currentIndexChanged, this,
            [this](int i) { chart_->setKind(kinds_->itemData(i).toInt()); });

    auto* top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(kinds_);
    top->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(chart_, 1);
    setFocusProxy(kinds_);
}

void ChartWindow::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    if (e->isAccepted() && closed_) closed_();
}

void openChart(QWidget* parent, ChartData data) {
    auto* w = new ChartWindow(std::move(data));
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (QMdiArea* area = areaOf(parent)) {
        // The area would hand the activation to whichever window it likes when the chart closes:
        // the window that opened it comes back, with the control that had the focus.
        QPointer<QMdiSubWindow> caller;
        for (QWidget* up = parent; up && !caller; up = up->parentWidget())
            caller = qobject_cast<QMdiSubWindow*>(up);
        QPointer<QWidget> focus = QApplication::focusWidget();
        QMdiSubWindow* sub = area->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // Queued: the area makes its own choice once the chart has gone.
        w->closed_ = [area, caller, focus] {
            QTimer::singleShot(0, area, [area, caller, focus] {
                if (!caller) return;
                area->setActiveSubWindow(caller);
                if (focus && caller->isAncestorOf(focus)) focus->setFocus(Qt::OtherFocusReason);
            });
        };
        sub->showMaximized();
    } else {
        if (parent) w->setParent(parent->window(), Qt::Window);
        w->showMaximized();
    }
    w->setFocus();
}

} // namespace zop::ui
