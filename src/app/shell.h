#pragma once
// One run of the program: from the start folder to the event loop. It finds the settings file,
// upgrades the schemas when the version changed, finds the data folder, opens the databases (one
// connection for the whole run), logs the user in and builds the main window's menus and toolbars.
#include "app/catalogue.h"
#include "app/main_window.h"
#include "books/startup.h"
#include "books/station.h"

#include <QString>
#include <memory>
#include <optional>

namespace zop::store {
class Connection;
class Installation;
} // namespace zop::store

namespace zop::app {

class Shell {
public:
    // Windows that are built are handed to the catalogue here, before the start.
    using Provide = std::function<void(Catalogue& catalogue)>;

    Shell(Prompter& prompter, QString startFolder, Provide provide = {});
    ~Shell();

    // Runs the start. Nothing: the program is ready for its event loop. Else the run has ended
    // there, with this exit code (a message has said why, unless the login or a cancelled folder
    // dialog ended it).
    std::optional<int> start();

    bool hasWindow() const { return window_ != nullptr; }
    MainWindow& window() const { return *window_; }
    Catalogue& catalogue() const { return *catalogue_; }
    books::Station& station() const { return *station_; }

private:
    // The steps of the start, in their order.
    QString findSettings();
    void prepare();
    void showWindow();
    books::startup::Settings companyData();
    QString programDatabase(const books::startup::Settings& settings);
    QString askDataFolder();
    void openDatabases(const QString& database);
    void upgradeDatabases();
    void logIn();
    void provideProcedures();
    void changeYear();
    void upgradeAll();
    [[noreturn]] static void stop(int code, const QString& message = {});

    Prompter& prompter_;
    QString startFolder_;
    Provide provide_;
    QString poda_;
    QString version_;
    bool upgrade_ = false;  // the version differs from the one the schemas were upgraded to
    bool upgraded_ = false; // and every upgrade so far has succeeded
    // In this order, so that the windows go before the databases they use.
    std::unique_ptr<store::Installation> installation_;
    std::unique_ptr<store::Connection> connection_;
    std::unique_ptr<books::Station> station_;
    std::unique_ptr<Catalogue> catalogue_;
    std::unique_ptr<MainWindow> window_;
};

} // namespace zop::app
