/*
 * Turns the catalogue entries that have a button place into toolbar actions, which call back by
 * name when pressed. Whether each is enabled is asked once, during construction, so the user must
 * be logged in and the factories provided before then.
 */
#include "app/main_toolbar.h"

#include "app/catalogue.h"
#include "ui/icons.h"

#include <QAction>
#include <algorithm>

namespace zop::app {

MainToolbar::MainToolbar(Catalogue& catalogue, std::function<void(const QString&)> open,
                         std::function<void()> till, QWidget* parent)
    : QToolBar(QStringLiteral("Toolbar1"), parent) {
    setObjectName(QStringLiteral("toolbar"));
    // The entries with a button, in the buttons' order from the left.
    std::vector<const Entry*> buttons;
    for (const Entry& e : catalogue.entries())
        if (e.button.at > 0) buttons.push_back(&e);
    // Places need not be consecutive: entries at 3, 0 and 1 give two buttons, 1 then 3.
    std::ranges::sort(buttons, {}, [](const Entry* e) { return e->button.at; });
    for (const Entry* e : buttons) {
        const Button& b = e->button;
        const QString& name = e->name;
        auto* a = addAction(ui::icon(name), QString::fromUtf8(b.tip));
        a->setObjectName(name);
        a->setToolTip(QString::fromUtf8(b.tip));
        a->setEnabled(catalogue.mayOpen(name));
        // This one entry calls till instead of open.
        if (name == QLatin1String("malo"))
            connect(a, &QAction::triggered, this, [till] { till(); });
        else
            connect(a, &QAction::triggered, this, [open, name] { open(name); });
        if (b.groupEnds) addSeparator();
    }
}

} // namespace zop::app
