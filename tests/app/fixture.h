#pragma once
// An installation as zop-setup makes it, with a clerk and a manager besides the administrator, and
// the real main window over it for a user of a chosen level.
#include "app/catalogue.h"
#include "app/main_window.h"
#include "books/station.h"
#include "store/installation.h"
#include "store/sqlite.h"
#include "support/expected_prompts.h"
#include "ui/form.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

class QAction;

namespace zop::app::test {

// Users of the installation: code, name, level, password.
struct TestUser {
    const char* code;
    const char* name;
    int level;
    const char* password;
};
inline constexpr TestUser administrator{"1", "ADMINISTRATOR", 5, "GESLO"};
inline constexpr TestUser clerk{"2", "PRODAJALEC", 1, "PRODAJA"};
inline constexpr TestUser manager{"3", "POSLOVODJA", 3, ""};

// A window on the base window over the document counters, enough to move, edit, save and undo.
class CountersWindow : public ui::ZopForm {
public:
    CountersWindow(books::Station& station, const QString& name);
    void uredi() override { distoolbar(); }
    bool save() override;
    bool undo() override;
};

class Installed : public ::testing::Test {
protected:
    void SetUp() override;
    QString root() const { return dir.path(); }
    QString data() const { return dir.path() + QStringLiteral("/2026"); }
    QString poda() const { return dir.path() + QStringLiteral("/PODA.DBF"); }
    // A text column of the settings row as stored, blanks and all.
    QString setting(const char* column) const;
    void setSetting(const char* column, const QString& value) const;

    // The main window for a user of `level`; with `built`, every window of the catalogue has a factory
    // (a counters window for the documents and code lists, a plain widget for the rest); `provide`
    // hands it real ones.
    MainWindow& mainWindow(int level, bool built = true, void (*provide)(Catalogue&) = nullptr);
    QStringList opened; // the names of the windows the factories made, in order

    QTemporaryDir dir;
    testing::ExpectedPrompts prompts;
    Prompter* prompter = &prompts; // what the station asks through; a test may hand the real dialogs
    std::unique_ptr<store::Installation> installation;
    std::unique_ptr<store::Connection> connection;
    std::unique_ptr<books::Station> station;
    std::unique_ptr<Catalogue> catalogue;
    std::unique_ptr<MainWindow> window;
    int ended = -1; // the exit code the run ended with; -1 while it goes on
};

// Every catalogue entry made by a plain factory that records it; the documents as counters windows.
void provideAll(Catalogue& catalogue, QStringList& opened);

void showActive(QWidget& w);

// The menu entry of that text, its '&' and shortcut left out, wherever it stands in the menus.
QAction* entry(const QList<QAction*>& actions, const QString& text);

} // namespace zop::app::test
