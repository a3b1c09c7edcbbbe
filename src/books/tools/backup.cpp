/*
 * Copies a data folder into a temporary folder and has an outside archiver pack the copy, so that
 * the archiver is not pointed at the live files. stage chooses the way of copying by extension:
 * .dbc files are SQLite databases and go through SQLite's backup, .dbf tables are copied while
 * held open, and what is left over follows as plain files. backUp checks the archiver and the
 * target folder first, so that a wrong setting shows before any copying starts.
 */
#include "books/tools/backup.h"

#include "core/error.h"
#include "dbf/table.h"
#include "store/sqlite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace zop::books::tools {

namespace {

Error failure(const QString& text, const QString& what) {
    return Error(ErrorCode::General, text, what);
}

QString extensionOf(const QString& file) {
    return QFileInfo(file).suffix().toLower();
}

void copyDatabase(const QString& from, const QString& to) {
    store::Connection source(from, store::Connection::Open::ReadOnly);
    store::Connection target(to, store::Connection::Open::Create);
    // One read transaction over the whole copy: what another station commits meanwhile waits.
    sqlite3_backup* b = sqlite3_backup_init(target.handle(), "main", source.handle(), "main");
    if (!b) target.fail(sqlite3_errcode(target.handle()), "backup", to);
    int rc;
    // A step of -1 copies all remaining pages in one call. Busy and locked are passing states,
    // tried again every 50 ms with no limit; any other result ends the loop, and rc keeps it for
    // the check after the backup object is freed.
    while ((rc = sqlite3_backup_step(b, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED)
        sqlite3_sleep(50);
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) target.fail(rc, "backup", from);
}

void copyFile(const QString& from, const QString& to) {
    // QFile::copy does not overwrite, so an existing target has to go first.
    QFile::remove(to);
    if (!QFile::copy(from, to))
        throw failure(QStringLiteral("Datoteke %1 ni mogoče prepisati").arg(from), QStringLiteral("backup"));
}

// A free table and its memo file as one: under its shared lock, which no writer holds.
void copyFreeTable(const QString& from, const QDir& to) {
    dbf::OpenOptions o;
    o.readOnly = true;
    o.wait = true;
    // t has to stay open until both files are copied, since its lock is what keeps the table and
    // its memo file in step.
    dbf::Table t = dbf::Table::open(from, o);
    copyFile(from, to.filePath(QFileInfo(from).fileName()));
    const QString memo = t.memoPath();
    if (!memo.isEmpty() && QFileInfo::exists(memo)) copyFile(memo, to.filePath(QFileInfo(memo).fileName()));
}

void stage(const QString& dataFolder, const QDir& staging) {
    QDir folder(dataFolder);
    const QStringList files = folder.entryList(QDir::Files, QDir::Name);
    for (const QString& name : files) {
        const QString ext = extensionOf(name);
        const QString path = folder.filePath(name);
        if (ext == QLatin1String("dbc"))
            copyDatabase(path, staging.filePath(name));
        else if (ext == QLatin1String("dbf"))
            copyFreeTable(path, staging);
    }
    // A memo file or container file without its table goes as it lies.
    for (const QString& name : files) {
        const QString ext = extensionOf(name);
        // With count.dbf and count.fpt in the folder, the first pass has already put count.fpt
        // into staging and it is skipped here; a count.fpt without count.dbf is copied now. This
        // pass must therefore come second.
        if ((ext == QLatin1String("fpt") || ext == QLatin1String("dct") || ext == QLatin1String("dcx")) &&
            !QFileInfo::exists(staging.filePath(name)))
            copyFile(folder.filePath(name), staging.filePath(name));
    }
}

} // namespace

QString archiveName(const QString& targetFolder, const QDate& day) {
    QString folder = targetFolder.trimmed();
    // Either slash counts as an ending: "D:/arhiv/" and 7 March 2024 give "D:/arhiv/20240307". An
    // empty folder gets no separator, which would otherwise point at the root.
    if (!folder.isEmpty() && !folder.endsWith('/') && !folder.endsWith('\\')) folder += QDir::separator();
    return folder + day.toString(QStringLiteral("yyyyMMdd"));
}

QStringList backupPatterns() {
    return {QStringLiteral("*.dbf"), QStringLiteral("*.fpt"), QStringLiteral("*.dbc"),
            QStringLiteral("*.dct"), QStringLiteral("*.dcx")};
}

void backUp(const QString& archiver, const QString& dataFolder, const QString& archive,
            const std::function<void()>& keepPainted) {
    const QString what = QStringLiteral("backup ") + archive;
    if (archiver.trimmed().isEmpty() || !QFileInfo(archiver).isFile())
        throw failure(QStringLiteral("Arhivirnika %1 ni").arg(archiver.trimmed()), what);
    // For an archive given without a folder, path() is ".", so the current folder is the one
    // checked.
    if (!QFileInfo(QFileInfo(archive).path()).isDir())
        throw failure(QStringLiteral("Ciljne mape %1 ni").arg(QFileInfo(archive).path()), what);
    QTemporaryDir staging; // the user's own, gone afterwards
    if (!staging.isValid()) throw failure(QStringLiteral("Začasne mape ni mogoče narediti"), what);
    stage(dataFolder, QDir(staging.path()));

    QStringList arguments{QStringLiteral("-a"), archive};
    // QProcess starts the program without a shell, so the patterns reach the archiver as they are
    // and it must expand them itself.
    for (const QString& p : backupPatterns())
        arguments << QDir(staging.path()).filePath(p);
    QProcess zip;
    zip.setProcessChannelMode(QProcess::MergedChannels);
    zip.start(archiver, arguments);
    if (!zip.waitForStarted(-1))
        throw failure(QStringLiteral("Arhivirnika %1 ni mogoče zagnati: %2").arg(archiver, zip.errorString()),
                      what);
    // waitForFinished returns false after 100 ms, which gives keepPainted its turn about ten times
    // a second. It also returns false for a process that has already ended, so the state is tested
    // first, or the loop might not stop.
    while (zip.state() != QProcess::NotRunning && !zip.waitForFinished(100))
        if (keepPainted) keepPainted();
    const QString said = QString::fromLocal8Bit(zip.readAll()).trimmed();
    // A crash and any exit code but 0 count as failure; what the archiver printed, errors included
    // through the merged channels, goes into the message.
    if (zip.exitStatus() != QProcess::NormalExit || zip.exitCode() != 0)
        throw failure(QStringLiteral("Arhiviranje ni uspelo (%1, koda %2)%3")
                          .arg(QFileInfo(archiver).fileName())
                          .arg(zip.exitCode())
                          .arg(said.isEmpty() ? QString() : QStringLiteral(": ") + said),
                      what);
}

} // namespace zop::books::tools
