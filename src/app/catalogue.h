#pragma once
// Every window the menu, the main toolbar and the console open, by name, as its row in windows.cpp
// gives it: its caption, the least level that may open it, whether it is modal, where the menu and
// the toolbar offer it, and how it is made. A window that is not built yet has no factory, and
// whatever would open it is disabled. The procedures of the menu ("Spremeni leto", "Nadgradi
// baze") stand here too: their factory does the work and makes no window.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QMdiArea;
class QWidget;

namespace zop::ui {
class ZopForm;
}

namespace zop::books {
class Station;
}

namespace zop::app {

// Makes the window; null when there is nothing to place (a procedure, or a window that placed
// itself). The argument is what the caller hands over: the console's second word, the settings
// file for the company-data window at start, the name of the window the user was in for help and
// for the console opened by Ctrl+F12.
using Factory = std::function<QWidget*(books::Station& station, const QString& argument)>;

// Where the main menu offers a window: the pad, the drop-downs below it and the entry's own text,
// each with its '&' access letter; a "-" puts a separator line above the step that follows it.
// A drop-down is made where its text first comes, at its level; later rows find it by its text.
using MenuPlace = std::vector<const char*>;

// A button of the main toolbar: its place from the left (0: none), its tooltip, and whether a
// separator line follows it.
struct Button {
    int at = 0;
    const char* tip = nullptr;
    bool groupEnds = false;
};

struct Entry {
    QString name;
    QString caption;
    int level = 5;      // 1: every user
    bool modal = false; // runs to its end as a dialog; else a child window of the main window
    bool onMenu = true; // a menu entry opens it (the others: a key, a procedure, another window)
    QStringList needs;  // other entries a procedure opens: it is ready only when they are built
    Factory make;
    MenuPlace menu;            // empty where no menu entry opens it
    const char* key = nullptr; // the menu entry's shortcut, "Ctrl+D"
    Button button;
};

class Catalogue {
public:
    explicit Catalogue(books::Station& station);

    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* find(const QString& name) const;
    void provide(const QString& name, Factory make); // an Error for a name the table lacks

    // The least level for a window: a window that no menu entry opens needs 5.
    int levelOf(const QString& name) const;
    bool built(const QString& name) const;
    bool permitted(const QString& name) const {
        return reaches(levelOf(name));
    } // the user's level reaches it
    bool reaches(int level) const;
    bool mayOpen(const QString& name) const { return built(name) && permitted(name); }

    // The child windows go into this area; the modal ones centre on its window.
    void setArea(QMdiArea* area) { area_ = area; }
    QMdiArea* area() const { return area_; }

    enum class Gate { Level, Everyone };
    // Opens a window: a modeless one joins the area (or, over a modal window, stands above it as a
    // window of its own) and is returned, a modal one runs to its end (null). An Error for a name
    // that is not there, a window not built, or a level too low.
    QWidget* open(const QString& name, const QString& argument = {}, Gate gate = Gate::Level);

private:
    Entry& entry(const QString& name);
    QWidget* place(const Entry& e, QWidget* w);
    void aboveModal(ui::ZopForm& form, QWidget* modal);

    books::Station& station_;
    std::vector<Entry> entries_;
    QMdiArea* area_ = nullptr;
};

} // namespace zop::app
