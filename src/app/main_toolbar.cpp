#include "app/main_toolbar.h"

#include "app/catalogue.h"
#include "ui/icons.h"

#include <QAction>

namespace zop::app {

namespace {

struct Button {
    const char* tooltip;
    const char* window;
    bool groupEnds = false;
};

const Button buttons[] = {
    {"Naročilnica", "naro"},         {"Prevzemnica", "prev", true},  {"Predračun", "pred"},
    {"Dobavnica", "doba"},           {"Paragonski blok", "malo"},    {"Račun", "racu", true},
    {"Vnos Artiklov", "siarti"},     {"Vnos Partnerjev", "sipart"},  {"Vnos Tarifnih številk", "sidavk"},
    {"Vnos valut plačil", "sivalu"}, {"Vnos uporabnikov", "siupor"},
};

} // namespace

MainToolbar::MainToolbar(Catalogue& catalogue, std::function<void(const QString&)> open,
                         std::function<void()> till, QWidget* parent)
    : QToolBar(QStringLiteral("Toolbar1"), parent) {
    setObjectName(QStringLiteral("toolbar"));
    for (const Button& b : buttons) {
        QString name = QString::fromUtf8(b.window);
        auto* a = addAction(ui::icon(name), QString::fromUtf8(b.tooltip));
        a->setObjectName(name);
        a->setToolTip(QString::fromUtf8(b.tooltip));
        a->setEnabled(catalogue.mayOpen(name));
        if (name == QLatin1String("malo"))
            connect(a, &QAction::triggered, this, [till] { till(); });
        else
            connect(a, &QAction::triggered, this, [open, name] { open(name); });
        if (b.groupEnds) addSeparator();
    }
}

} // namespace zop::app
