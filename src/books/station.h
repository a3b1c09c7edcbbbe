#pragma once
// What the whole run of one station shares, handed down to every rule and window instead of
// globals: the installation and its open databases, the user logged in, today's date, the bounds
// that every report filter shares, the serial ports its windows own, and the seam through which a person is
// asked. The run's station exists from the moment the settings file is found; the databases join it once the
// data folder is known (the company-data window can open before that).
#include "books/serial_ports.h"
#include "core/prompt.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class QPrinter;
class QWidget;

namespace zop::store {
class Connection;
class Installation;
} // namespace zop::store

namespace zop::books {

struct User {
    QString code;  // sif_up
    QString name;  // naz_up
    int level = 0; // sto_up: 1 Prodajalec, 2 Fakturist, 3 Poslovodja, 5 Administrator
};

// The partner and article bounds of every report filter, kept for the whole run.
struct SharedBounds {
    QString sif_pp1, sif_pp2, sif_ar1, sif_ar2;
};

class Station {
public:
    Station(store::Installation& installation, QString dataFolder, store::Connection& connection,
            Prompter& prompter)
        : installation_(installation)
        , dataFolder_(std::move(dataFolder))
        , connection_(&connection)
        , prompter_(prompter) {
        defaultSearchPath();
    }
    Station(store::Installation& installation, Prompter& prompter)
        : installation_(installation)
        , prompter_(prompter) {
        defaultSearchPath();
    }

    store::Installation& installation() const { return installation_; }
    const QString& dataFolder() const { return dataFolder_; }
    bool hasDatabases() const { return connection_ != nullptr; }
    // An Error while the databases are not open yet.
    store::Connection& connection() const;
    void openDatabases(QString dataFolder, store::Connection& connection) {
        dataFolder_ = std::move(dataFolder);
        connection_ = &connection;
    }
    Prompter& prompter() const { return prompter_; }
    // The start folder, then the shared folder: where files not in the data folder are looked for.
    const QStringList& searchPath() const { return searchPath_; }
    void setSearchPath(QStringList path) { searchPath_ = std::move(path); }
    // Where a layout is looked for: the data folder, then the search path.
    QStringList layoutFolders() const;

    const User& user() const { return user_; }
    void logIn(User user) { user_ = std::move(user); }

    QDate today() const { return clock_ ? clock_() : QDate::currentDate(); }
    void setClock(std::function<QDate()> clock) { clock_ = std::move(clock); }

    SharedBounds& bounds() { return bounds_; }
    // The serial ports of the windows open in this run.
    SerialPorts& ports() { return ports_; }
    // The code a picker hands back.
    QString sifra;
    // Opens a window of the catalogue by name, above the active one: over a modal window (a picker
    // opening its code list) as a window of its own. The shell sets it; without it none opens.
    std::function<void(const QString& name)> openWindow;
    // Opens a window of the catalogue by name with its argument; a modal one (the hand-over of one
    // invoice) has run to its end when this returns. The shell sets it.
    std::function<void(const QString& name, const QString& argument)> openWith;
    // Whether that window is built and the user's level reaches it.
    std::function<bool(const QString& name)> mayOpenWindow;
    // The printers this station may print on without asking, by name, looked at each time (one
    // may be added while the program runs). Unset it sees none, and what is printed becomes a PDF
    // in the data folder: only the program's start hands it the system's printers.
    std::function<QStringList()> printers;
    QStringList printersSeen() const { return printers ? printers() : QStringList(); }
    // The print dialog on `printer`, false when cancelled: it hands back a whole printer set up
    // (copies, pages, a PDF file). Unset, the system's own is shown; a test answers it itself.
    std::function<bool(QPrinter& printer, QWidget* parent)> printDialog;

private:
    void defaultSearchPath(); // the installation's folder and its common/, until start-up sets it

    store::Installation& installation_;
    QString dataFolder_;
    QStringList searchPath_;
    store::Connection* connection_ = nullptr;
    Prompter& prompter_;
    User user_;
    std::function<QDate()> clock_;
    SharedBounds bounds_;
    SerialPorts ports_;
};

} // namespace zop::books
