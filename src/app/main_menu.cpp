#include "app/main_menu.h"

#include "app/catalogue.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <cstring>
#include <utility>

namespace zop::app {

namespace {

// An entry opens a catalogue window; a drop-down holds entries; "-" is a separator line. The '&'
// marks the access letter.
struct Node {
    const char* text;
    QString name = {};
    const char* key = nullptr;
    std::vector<Node> below = {};
};

bool isLine(const char* step) {
    return std::strcmp(step, "-") == 0;
}

// The drop-down of that text in `level`, made at its end when it is not there yet.
Node& dropDown(std::vector<Node>& level, const char* text, bool lineAbove) {
    for (Node& n : level)
        if (n.name.isEmpty() && !n.below.empty() && std::strcmp(n.text, text) == 0) return n;
    if (lineAbove) level.push_back({"-"});
    return level.emplace_back(Node{text});
}

// The pads of the bar, left to right, before "Konec", from the menu places of the catalogue's
// entries in their order. The key Alt+N of "Inventura" and Alt+P of "Pomoč" are taken by
// "Nabava" and "Prodaja"; with the bar active, typing the letter again goes on to the other pad.
std::vector<Node> pads(const Catalogue& catalogue) {
    std::vector<Node> bar;
    for (const Entry& e : catalogue.entries()) {
        if (e.menu.empty()) continue;
        std::vector<Node>* level = &bar;
        bool lineAbove = false;
        for (std::size_t i = 0; i + 1 < e.menu.size(); ++i) {
            if (isLine(e.menu[i])) {
                lineAbove = true;
                continue;
            }
            level = &dropDown(*level, e.menu[i], std::exchange(lineAbove, false)).below;
        }
        if (lineAbove) level->push_back({"-"});
        level->push_back({e.menu.back(), e.name, e.key});
    }
    return bar;
}

// A drop-down is gated by the least level among the entries below it.
int gateOf(const Node& n, const Catalogue& catalogue) {
    if (!n.name.isEmpty()) return catalogue.levelOf(n.name);
    int least = 99;
    for (const Node& b : n.below)
        if (!b.name.isEmpty() || !b.below.empty()) least = std::min(least, gateOf(b, catalogue));
    return least;
}

QString plain(const char* text) {
    return QString::fromUtf8(text).remove(QLatin1Char('&'));
}

void fill(QMenu& menu, const std::vector<Node>& below, const Catalogue& catalogue,
          const MenuActions& actions) {
    for (const Node& n : below) {
        if (n.name.isEmpty() && n.below.empty()) {
            menu.addSeparator();
            continue;
        }
        if (n.name.isEmpty()) {
            QMenu* sub = menu.addMenu(QString::fromUtf8(n.text));
            sub->setObjectName(plain(n.text));
            sub->menuAction()->setEnabled(catalogue.reaches(gateOf(n, catalogue)));
            fill(*sub, n.below, catalogue, actions);
            continue;
        }
        const QString& name = n.name;
        QAction* a = menu.addAction(QString::fromUtf8(n.text));
        a->setObjectName(name);
        if (n.key) {
            QKeySequence key(QString::fromLatin1(n.key));
            a->setShortcut(key);
            // Shown at the right of the entry as "CTRL+D", as the clerks know it.
            a->setText(a->text() + u'\t' + key.toString(QKeySequence::PortableText).toUpper());
        }
        a->setEnabled(catalogue.mayOpen(name));
        QObject::connect(a, &QAction::triggered, &menu, [open = actions.open, name] { open(name); });
    }
}

} // namespace

void buildMainMenu(QMenuBar& bar, const Catalogue& catalogue, const MenuActions& actions) {
    bar.clear();
    for (const Node& pad : pads(catalogue)) {
        QMenu* menu = bar.addMenu(QString::fromUtf8(pad.text));
        menu->setObjectName(plain(pad.text));
        menu->menuAction()->setObjectName(plain(pad.text));
        menu->menuAction()->setEnabled(catalogue.reaches(gateOf(pad, catalogue)));
        fill(*menu, pad.below, catalogue, actions);
    }
    QAction* konec = bar.addAction(QStringLiteral("&Konec"));
    konec->setObjectName(QStringLiteral("Konec"));
    QObject::connect(konec, &QAction::triggered, &bar, [konec = actions.konec] { konec(); });
}

} // namespace zop::app
