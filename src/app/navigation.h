#pragma once
// The navigation toolbar `tool`: twelve buttons that run the same-named operation of the active
// window, each showing that window's flag. With no window built on the base window active (a
// report filter, the till, the console, a modal dialog, nothing) every button is off. The pad
// "Premiki" offers the same actions with their keys.
#include "ui/form.h"

#include <QPointer>
#include <QToolBar>

class QAction;
class QMdiArea;

namespace zop::app {

class Navigation : public QToolBar {
    Q_OBJECT
public:
    explicit Navigation(QMdiArea& area, QWidget* parent = nullptr);

    QAction* action(ui::Op op) const { return actions_[int(op)]; }
    ui::ZopForm* form() const { return form_; } // the active one, or null
    void showFlags();                           // pushes the active window's flags onto the buttons

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void follow(ui::ZopForm* form);

    QMdiArea& area_;
    QAction* actions_[ui::opCount];
    QPointer<ui::ZopForm> form_;
    QMetaObject::Connection watching_;
    bool blocked_ = false; // a modal window stands over the main window
};

} // namespace zop::app
