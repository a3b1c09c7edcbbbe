#include "app/shell.h"

#include "app/login.h"
#include "app/upgrades.h"
#include "app/version.h"
#include "books/login.h"
#include "books/startup.h"
#include "books/transfers/pending_renames.h"
#include "core/errhand.h"
#include "core/error.h"
#include "report/output.h"
#include "store/installation.h"
#include "store/sqlite.h"
#include "tables.h"
#include "ui/dialogs.h"
#include "ui/style.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>

namespace zop::app {

namespace startup = books::startup;

namespace {

// A run that ends during the start.
struct Stopped {
    int code;
    QString message;
};

const QString podaName = QStringLiteral("PODA.DBF");
const QString zopName = QStringLiteral("zop.dbc");

} // namespace

Shell::Shell(Prompter& prompter, QString startFolder, Provide provide)
    : prompter_(prompter)
    , startFolder_(QDir::cleanPath(QFileInfo(startFolder).absoluteFilePath()))
    , provide_(std::move(provide)) {}

Shell::~Shell() = default;

void Shell::stop(int code, const QString& message) {
    throw Stopped{code, message};
}

std::optional<int> Shell::start() {
    ui::speakSlovenian(*qApp); // the settings file may be asked for first thing
    try {
        version_ = programVersion();
        poda_ = findSettings();
        prepare();
        upgrade_ = startup::versionDiffers(version_, startup::readSettings(poda_).version);
        upgraded_ = !upgrade_ || upgradeSettings(nullptr, prompter_, poda_);
        showWindow();
        startup::Settings settings = companyData();
        QString database = programDatabase(settings);
        openDatabases(database);
        window_->setTitle(settings.name, database);
        if (upgrade_) upgradeDatabases();
        logIn();
        window_->buildMenus();
        window_->activateWindow();            // the keys go to the menus at once, not to where the login was
        window_->statusBar()->clearMessage(); // the login's last text ("Potrdi") goes with it
        return std::nullopt;
    } catch (const Stopped& s) {
        if (!s.message.isEmpty()) prompter_.error(s.message);
        return s.code;
    } catch (const Error& e) {
        prompter_.error(e.message() + QStringLiteral("\nZop se ne more začeti."));
        return 1;
    }
}

void Shell::prepare() {
    startup::readSettings(poda_); // a file that is no settings table ends the start here
    installation_ = std::make_unique<store::Installation>(QFileInfo(poda_).path());
    station_ = std::make_unique<books::Station>(*installation_, prompter_);
    station_->printers = report::systemPrinters;
    catalogue_ = std::make_unique<Catalogue>(*station_);
    provideProcedures();
    if (provide_) provide_(*catalogue_);
}

void Shell::showWindow() {
    ui::applyHouseStyle(*qApp);
    window_ = std::make_unique<MainWindow>(*station_, *catalogue_);
    // Maximised; where no window manager does that, the window covers the screen all the same.
    if (QScreen* screen = QGuiApplication::primaryScreen()) window_->setGeometry(screen->availableGeometry());
    window_->showMaximized();
}

startup::Settings Shell::companyData() {
    startup::Settings settings = startup::readSettings(poda_);
    // A first start: the company's data before anything else, when that window is built.
    if (settings.name.isEmpty() && catalogue_->built(QStringLiteral("poda"))) {
        catalogue_->open(QStringLiteral("poda"), poda_, Catalogue::Gate::Everyone);
        settings = startup::readSettings(poda_);
    }
    window_->setTitle(settings.name);
    return settings;
}

QString Shell::programDatabase(const startup::Settings& settings) {
    QString dataFolder = startup::dataFolderOf(*installation_, settings.dataFolder);
    if (dataFolder.isEmpty()) {
        dataFolder = askDataFolder();
        // Stored whether or not it holds zop.dbc, as the next start will find it.
        startup::writeSetting(poda_, QStringLiteral("pot_zop"),
                              installation_->toStored(dataFolder, 70, QStringLiteral("pot_zop")));
    }
    station_->setSearchPath({startFolder_, startup::folderOf(*installation_, settings.common)});
    QString database = startup::fileIn(dataFolder, zopName);
    if (database.isEmpty()) database = startup::findAlong(station_->searchPath(), zopName);
    if (database.isEmpty()) {
        Reply r = prompter_.ask({Prompt::OpenFile,
                                 QStringLiteral("Iščem zop.dbc"),
                                 {},
                                 Buttons::Ok,
                                 Answer::Ok,
                                 Icon::None,
                                 QStringLiteral("Baza programa (zop.dbc ZOP.DBC)"),
                                 dataFolder});
        if (!r) stop(1, QStringLiteral("Baza programa zop.dbc ni izbrana; Zop se ne more začeti."));
        database = r.value;
    }
    if (QFileInfo(database).fileName().compare(zopName, Qt::CaseInsensitive) != 0)
        stop(1, QStringLiteral("Datoteka %1 ni baza programa zop.dbc; Zop se ne more začeti.")
                    .arg(QDir::toNativeSeparators(database)));
    return QFileInfo(database).absoluteFilePath();
}

void Shell::openDatabases(const QString& database) {
    // The folder of the program's database is the data folder from here on.
    QString dataFolder = QFileInfo(database).absolutePath();
    QDir::setCurrent(dataFolder);
    QString codes = installation_->sifranti();
    if (!QFileInfo::exists(codes))
        stop(1, QStringLiteral("Baze šifrantov %1 ni; Zop se ne more začeti.")
                    .arg(QDir::toNativeSeparators(codes)));
    try {
        if (QString aside = books::startup::renewDamagedMovements(*installation_, dataFolder);
            !aside.isEmpty())
            prompter_.message(
                QStringLiteral("Opozorilo"),
                QStringLiteral("Delovna datoteka %1 je bila poškodovana: shranjena je kot %2, "
                               "narejena je nova.")
                    .arg(QDir::toNativeSeparators(installation_->freeTable(tables::temp, dataFolder)),
                         QFileInfo(aside).fileName()),
                Buttons::Ok, Answer::Ok, Icon::Warning);
        static const TableDef* const movements[] = {&tables::temp}; // for the views over it
        connection_ = installation_->connect(dataFolder, movements);
    } catch (const Error& e) {
        // The file at fault, which need not be the program's database.
        const QString file = e.table().isEmpty() ? database : e.table();
        stop(1, QStringLiteral("%1 %2 ni mogoče odpreti (%3); Zop se ne more začeti.")
                    .arg(QFileInfo(file) == QFileInfo(database) ? QStringLiteral("Baze programa")
                                                                : QStringLiteral("Datoteke"),
                         QDir::toNativeSeparators(file), e.message()));
    }
    if (!startup::isProgramDatabase(*connection_))
        stop(1, QStringLiteral("Datoteka %1 ni baza programa Zop; Zop se ne more začeti.")
                    .arg(QDir::toNativeSeparators(database)));
    station_->openDatabases(dataFolder, *connection_);
    // A tool stopped between its commit and the rename of a free table is finished before anything
    // reads that table.
    try {
        books::transfers::finishRenames(*connection_);
    } catch (const Error& e) {
        ERRHAND(prompter_, e);
    }
}

void Shell::upgradeDatabases() {
    upgraded_ = upgradeCodeLists(window_.get(), prompter_, *connection_) && upgraded_;
    upgraded_ =
        upgradeProgram(window_.get(), prompter_, *connection_, *installation_, station_->dataFolder()) &&
        upgraded_;
    // A failed upgrade runs again at the next start.
    if (upgraded_) startup::writeSetting(poda_, QStringLiteral("verzija_zo"), version_.trimmed());
}

QString Shell::findSettings() {
    if (QString found = startup::fileIn(startFolder_, podaName); !found.isEmpty()) return found;
    Reply r = prompter_.ask({Prompt::OpenFile,
                             QStringLiteral("Iščem PODA.DBF"),
                             {},
                             Buttons::Ok,
                             Answer::Ok,
                             Icon::None,
                             QStringLiteral("Nastavitve (PODA.DBF poda.dbf)"),
                             startFolder_});
    if (!r) stop(1, QStringLiteral("Datoteka PODA.DBF ni izbrana; Zop se ne more začeti."));
    return r.value;
}

QString Shell::askDataFolder() {
    Reply r = prompter_.ask({Prompt::Folder,
                             QStringLiteral("Izberi mapo s podatki poslovnega leta"),
                             {},
                             Buttons::Ok,
                             Answer::Ok,
                             Icon::None,
                             {},
                             installation_->folder()});
    // Cancelled: the run ends at once and unexplained, as the clerk chose not to pick a year.
    if (!r) stop(0);
    return QDir::cleanPath(r.value);
}

void Shell::logIn() {
    std::vector<books::login::Listed> users = books::login::users(*station_);
    // With nobody in the list nobody can log in: a level-0 run with an empty password would let
    // anyone in unasked.
    if (users.empty())
        stop(1, QStringLiteral("V šifrantu uporabnikov ni nobenega uporabnika; prijava ni mogoča."));
    Login login(*station_, std::move(users), window_.get());
    int outcome = login.exec();
    if (outcome == Login::LoggedIn) return;
    stop(outcome == Login::Refused ? 1 : 0); // a wrong password or "Prekliči": at once, unexplained
}

void Shell::provideProcedures() {
    catalogue_->provide(QStringLiteral("spremeni_leto"), [this](books::Station&, const QString&) -> QWidget* {
        changeYear();
        return nullptr;
    });
    catalogue_->provide(QStringLiteral("nadgradi_baze"), [this](books::Station&, const QString&) -> QWidget* {
        upgradeAll();
        return nullptr;
    });
    // The year transfer and the sweep both need the movement table first.
    for (auto [procedure, then] :
         {std::pair{"prenos_v_novo_leto", "orprenos"}, {"brisanje_neaktivnih", "orartibrisi"}}) {
        QString next = QString::fromLatin1(then);
        catalogue_->provide(QString::fromLatin1(procedure),
                            [this, next](books::Station&, const QString&) -> QWidget* {
                                catalogue_->open(QStringLiteral("sklafilt"), {}, Catalogue::Gate::Everyone);
                                catalogue_->open(next, {}, Catalogue::Gate::Everyone);
                                return nullptr;
                            });
    }
}

void Shell::changeYear() {
    // The next start finds no data folder and asks for one: that is how another year is chosen.
    startup::writeSetting(poda_, QStringLiteral("pot_zop"), QString());
    window_->endRun(0);
}

void Shell::upgradeAll() {
    upgradeSettings(window_.get(), prompter_, poda_);
    upgradeCodeLists(window_.get(), prompter_, *connection_);
    upgradeProgram(window_.get(), prompter_, *connection_, *installation_, station_->dataFolder());
}

} // namespace zop::app
