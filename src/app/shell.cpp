#include "app/shell.h"

#include "app/login.h"
#include "app/upgrades.h"
#include "app/version.h"
#include "books/login.h"
#include "books/startup.h"
#include "core/error.h"
#include "store/installation.h"
#include "store/sqlite.h"
#include "tables.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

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
    try {
        version_ = programVersion();
        poda_ = findSettings();
        startup::Settings settings = startup::readSettings(poda_);
        installation_ = std::make_unique<store::Installation>(QFileInfo(poda_).path());
        station_ = std::make_unique<books::Station>(*installation_, prompter_);
        catalogue_ = std::make_unique<Catalogue>(*station_);
        provideProcedures();
        if (provide_) provide_(*catalogue_);

        upgrade_ = startup::versionDiffers(version_, settings.version);
        bool upgraded = !upgrade_ || upgradeSettings(nullptr, prompter_, poda_);
        settings = startup::readSettings(poda_);

        window_ = std::make_unique<MainWindow>(*station_, *catalogue_);
        // Maximised; where no window manager does that, the window covers the screen all the same.
        if (QScreen* screen = QGuiApplication::primaryScreen())
            window_->setGeometry(screen->availableGeometry());
        window_->showMaximized();
        if (settings.name.isEmpty() && catalogue_->built(QStringLiteral("poda"))) {
            catalogue_->open(QStringLiteral("poda"), poda_, Catalogue::Gate::Everyone);
            settings = startup::readSettings(poda_);
        }
        window_->setTitle(settings.name);

        QString dataFolder = startup::dataFolderOf(*installation_, settings.dataFolder);
        if (dataFolder.isEmpty()) {
            dataFolder = askDataFolder();
            startup::writeSetting(poda_, QStringLiteral("pot_zop"),
                                  installation_->toStored(dataFolder, 70, QStringLiteral("pot_zop")));
        }
        QString common = settings.common.isEmpty() ? QString() : installation_->resolve(settings.common);
        QString database = findDatabase(dataFolder);
        if (database.isEmpty()) database = startup::findAlong({startFolder_, common}, zopName);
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
        // The folder of the program's database is the data folder from here on.
        dataFolder = QFileInfo(database).absolutePath();
        QDir::setCurrent(dataFolder);
        window_->setTitle(settings.name, QFileInfo(database).absoluteFilePath());
        openData();
        try {
            static const TableDef* const movements[] = {&tables::temp}; // for the views over it
            connection_ = installation_->connect(dataFolder, movements);
        } catch (const Error& e) {
            stop(1, QStringLiteral("Baze programa %1 ni mogoče odpreti (%2); Zop se ne more začeti.")
                        .arg(QDir::toNativeSeparators(database), e.message()));
        }
        if (!startup::isProgramDatabase(*connection_))
            stop(1, QStringLiteral("Datoteka %1 ni baza programa Zop; Zop se ne more začeti.")
                        .arg(QDir::toNativeSeparators(database)));
        station_->openDatabases(dataFolder, *connection_);

        if (upgrade_) {
            upgraded = upgradeCodeLists(window_.get(), prompter_, *connection_) && upgraded;
            upgraded = upgradeProgram(window_.get(), prompter_, *connection_, *installation_, dataFolder) &&
                       upgraded;
            // A failed upgrade runs again at the next start.
            if (upgraded) startup::writeSetting(poda_, QStringLiteral("verzija_zo"), version_.trimmed());
        }

        logIn();
        window_->buildMenus();
        return std::nullopt;
    } catch (const Stopped& s) {
        if (!s.message.isEmpty()) prompter_.error(s.message);
        return s.code;
    } catch (const Error& e) {
        prompter_.error(e.message() + QStringLiteral("\nZop se ne more začeti."));
        return 1;
    }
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
    if (!r) stop(1, QStringLiteral("Mapa s podatki ni izbrana; Zop se ne more začeti."));
    return QDir::cleanPath(r.value);
}

QString Shell::findDatabase(const QString& dataFolder) {
    return startup::fileIn(dataFolder, zopName);
}

void Shell::openData() {
    // The program's database and the code lists; a file that is none of them ends the start here.
    QString codes = installation_->sifranti();
    if (!QFileInfo::exists(codes))
        stop(1, QStringLiteral("Baze šifrantov %1 ni; Zop se ne more začeti.")
                    .arg(QDir::toNativeSeparators(codes)));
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
