/*
 * Shows the archiver's path and a target folder, and packs the data folder into an archive on
 * request. The archiver's path is read from the settings when the window is built and written back
 * by storeArchiver(), whether it was typed or found; the target lives in its field alone. save()
 * takes both from the fields, not from the settings. Errors in storing and saving are shown
 * through the station's prompter and leave the window open.
 */
#include "windows/tools/orshra.h"

#include "books/settings.h"
#include "books/station.h"
#include "books/tools/backup.h"
#include "core/errhand.h"
#include "store/installation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

namespace zop::windows::tools {

namespace {

constexpr const char* archiverName = "zop-zip";

// Gives an empty string when the column is missing, the record is not available or the value is
// not text, so the window opens with an empty field instead of failing.
QString settingOf(books::Station& s, const char* column) {
    books::SettingsRecord poda(s.installation().poda());
    const int i = poda.indexOf(QLatin1String(column));
    if (i < 0 || !poda.available()) return {};
    const store::Value v = poda.value(i);
    return std::holds_alternative<QString>(v) ? std::get<QString>(v) : QString();
}

QPushButton* dots(QWidget* parent, const char* name) {
    auto* b = new QPushButton(QStringLiteral("..."), parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(true);
    b->setFixedWidth(32);
    return b;
}

} // namespace

Orshra::Orshra(books::Station& station, QWidget* parent)
    : QWidget(parent)
    , station_(station)
    , archiver_(new QLineEdit(this))
    , target_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("orshra"));
    setWindowTitle(QStringLiteral("Shranjevanje"));
    archiver_->setObjectName(QStringLiteral("pot_zip"));
    target_->setObjectName(QStringLiteral("cilj"));
    archiver_->setMaxLength(70);
    archiver_->setMinimumWidth(420);
    archiver_->setText(settingOf(station, "pot_zip"));
    // editingFinished also comes on Enter in an untouched field; the modified flag keeps that from
    // writing the settings again. The flag is cleared here as well because a failed
    // storeArchiver() never reaches its setText(), which would clear it: the refused text stays in
    // the field and is tried again only after another edit.
    connect(archiver_, &QLineEdit::editingFinished, this, [this] {
        if (archiver_->isModified()) storeArchiver(archiver_->text());
        archiver_->setModified(false);
    });
    auto* findZip = dots(this, "isci_zip");
    auto* findTarget = dots(this, "isci_cilj");
    auto* save = new QPushButton(QStringLiteral("Shrani"), this);
    save->setObjectName(QStringLiteral("shrani"));
    save->setAutoDefault(true);
    connect(findZip, &QPushButton::clicked, this, &Orshra::findArchiver);
    connect(findTarget, &QPushButton::clicked, this, &Orshra::chooseTarget);
    connect(save, &QPushButton::clicked, this, &Orshra::save);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Navedite pot do PKZIP.EXE"), this), 0, 0, 1, 2);
    grid->addWidget(archiver_, 1, 0);
    grid->addWidget(findZip, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Ciljna mapa kam se bodo shranili podatki"), this), 2, 0, 1, 2);
    grid->addWidget(target_, 3, 0);
    grid->addWidget(findTarget, 3, 1);
    grid->addWidget(save, 4, 0, 1, 2, Qt::AlignHCenter);
    setFocusProxy(archiver_);
    // Without these calls Tab would follow the order of creation, from the archiver straight to
    // the target, and reach the button beside each field only later.
    setTabOrder(archiver_, findZip);
    setTabOrder(findZip, target_);
    setTabOrder(target_, findTarget);
    setTabOrder(findTarget, save);
}

void Orshra::storeArchiver(const QString& path) {
    try {
        books::SettingsRecord poda(station_.installation().poda());
        const int i = poda.indexOf(QStringLiteral("pot_zip"));
        // The 70 passed here equals the field's maximum length, so the two have to change
        // together. The field then shows the stored form, not what was typed. An Error thrown here
        // or by the write leaves the field as it was.
        const QString stored =
            books::storedPath(station_.installation(), path, 70, QStringLiteral("pot_zip"));
        // Without such a column nothing is written, but the path still goes into the field, where
        // save() reads it.
        if (i >= 0) poda.write(i, stored);
        archiver_->setText(stored);
    } catch (const Error& e) {
        ERRHAND(station_.prompter(), e);
    }
}

void Orshra::findArchiver() {
    // The installation's own, then the search path, then the system's.
    QStringList places{station_.installation().resolve(QStringLiteral("naprave"))};
    places << station_.searchPath();
    QString found = QStandardPaths::findExecutable(QLatin1String(archiverName), places);
    // A list given to findExecutable() replaces the system's PATH rather than adding to it, hence
    // the second call without one. The file dialog comes up only when both find nothing.
    if (found.isEmpty()) found = QStandardPaths::findExecutable(QLatin1String(archiverName));
    if (found.isEmpty()) {
        Prompt p;
        p.kind = Prompt::OpenFile;
        p.title = QStringLiteral("Iščem PKZIP.EXE");
        p.start = station_.installation().folder();
        found = station_.prompter().ask(p).value;
    }
    // An empty answer from the dialog leaves the setting and the field unchanged.
    if (!found.isEmpty()) storeArchiver(found);
}

void Orshra::chooseTarget() {
    Prompt p;
    p.kind = Prompt::Folder;
    p.start = target_->text().isEmpty() ? station_.installation().folder()
                                        : station_.installation().resolve(target_->text());
    const Reply r = station_.prompter().ask(p);
    if (!r.value.isEmpty()) target_->setText(QDir::toNativeSeparators(r.value));
}

void Orshra::save() {
    try {
        const store::Installation& inst = station_.installation();
        // Blank fields, spaces included, are not resolved: a blank archiver is passed on as an
        // empty path, and a blank target stands for the installation's folder.
        const QString archiver =
            archiver_->text().trimmed().isEmpty() ? QString() : inst.resolve(archiver_->text().trimmed());
        const QString target =
            target_->text().trimmed().isEmpty() ? inst.folder() : inst.resolve(target_->text().trimmed());
        // The name is kept without its extension; the message after the backup appends .zip
        // itself.
        const QString archive = books::tools::archiveName(target, station_.today());
        // Handling events lets the window repaint while the archive is made. User input is held
        // back until later, so a second click on the button cannot start save() again inside this
        // call.
        books::tools::backUp(archiver, station_.dataFolder(), archive,
                             [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
        station_.prompter().message(
            QStringLiteral("Shranjevanje"),
            QStringLiteral("Podatki so shranjeni v %1.zip").arg(QDir::toNativeSeparators(archive)),
            Buttons::Ok, Answer::Ok, Icon::Information);
    } catch (const Error& e) {
        ERRHAND(station_.prompter(), e);
    }
}

} // namespace zop::windows::tools
