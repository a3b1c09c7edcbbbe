#pragma once
// The one main window: grey, maximised, the container of every window of the program, with the menu
// bar, the two toolbars and the status bar. Closing it asks "Res želiš končati delo ?".
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <functional>

class QMdiArea;

namespace zop::books {
class Station;
}

namespace zop::app {

class Catalogue;
class MainToolbar;
class Navigation;

class MainWindow : public QMainWindow {
public:
    MainWindow(books::Station& station, Catalogue& catalogue);
    ~MainWindow() override;

    QMdiArea& area() const { return *area_; }
    Navigation* navigation() const { return tool_; }
    MainToolbar* mainToolbar() const { return toolbar_; }

    // "Zop " and the company name, then the database's path in parentheses once it is open.
    void setTitle(const QString& company, const QString& database = {});
    // After the login: the menu bar, both toolbars, the pads "Uredi" and "Premiki", the keys.
    void buildMenus();
    // While `borrower` is open the bar holds its own pads instead of the program's, then "Uredi"
    // and "Premiki" when `editPads`; when it goes, the program's bar is built again.
    void lendMenuBar(QWidget& borrower, const QList<QMenu*>& pads, bool editPads);

    // Opens a catalogue window as a menu entry does; a failure goes to the error handler.
    void open(const QString& name, const QString& argument = {});
    void help();                // F1 and "Pomoč": help at the active window's section
    void console();             // Ctrl+F12, for every user
    void till();                // what "Paragonski blok" does: the key Ctrl+B of the till's entry
    QString activeName() const; // the name of the window the user works in

    // Ends the run at once, with no question ("Spremeni leto"). A test takes the ending itself.
    void endRun(int code);
    void setEnding(std::function<void(int code)> end) { end_ = std::move(end); }

protected:
    void closeEvent(QCloseEvent* e) override;
    QMenu* createPopupMenu() override { return nullptr; } // the toolbars cannot be switched off

private:
    bool mayQuit();
    void buildPads();    // the program's ten pads and "Konec"
    void buildMenuBar(); // those, then "Uredi" and "Premiki"

    books::Station& station_;
    Catalogue& catalogue_;
    QMdiArea* area_;
    Navigation* tool_ = nullptr;
    MainToolbar* toolbar_ = nullptr;
    QPointer<QWidget> borrower_; // the window whose pads the bar holds now
    QMetaObject::Connection giveBack_;
    bool ending_ = false;
    std::function<void(int)> end_;
};

} // namespace zop::app
