#pragma once
// A window's own hot keys win over the menu bar's while it is the active one: "&Dodaj" of a lines
// window and the pad "Oro&dja" share Alt+D, and the clerk at the window means the window's.
#include <QObject>

class QMdiArea;
class QMenuBar;

namespace zop::app {

class OwnKeysFirst : public QObject {
public:
    OwnKeysFirst(QMdiArea& area, QMenuBar& bar, QObject* parent);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QMdiArea& area_;
    QMenuBar& bar_;
};

} // namespace zop::app
