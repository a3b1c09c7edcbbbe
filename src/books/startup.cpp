/*
 * Answers the questions of a program start from the disk, the settings record and the open
 * connection. readSettings gives the stored paths and version; folderOf and dataFolderOf turn a
 * stored path into a folder or an empty string, and versionDiffers compares the versions. The file
 * searches answer with an empty string when nothing is found, while a settings file that cannot be
 * used throws. Two functions change the disk: writeSetting and renewDamagedMovements.
 */
#include "books/startup.h"

#include "books/schema/dbf_fields.h"
#include "books/schema/tables.h"
#include "core/error.h"
#include "dbf/table.h"
#include "store/installation.h"
#include "store/sqlite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zop::books::startup {

// Any difference counts, newer or older: `2.1 ` equals `2.1`, but `2.10` does not.
bool versionDiffers(const QString& program, const QString& stored) {
    return program.trimmed() != stored.trimmed();
}

QString fileIn(const QString& folder, const QString& name) {
    // With an empty folder the path below would start at the root.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return {};
    // The exact spelling goes first, so it wins where a folder holds two names that differ in
    // case.
    if (QFileInfo(folder + '/' + name).isFile()) return QDir::cleanPath(folder + '/' + name);
    for (const QFileInfo& e : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
        if (e.fileName().compare(name, Qt::CaseInsensitive) == 0) return QDir::cleanPath(e.filePath());
    return {};
}

QString findAlong(const QStringList& searchPath, const QString& name) {
    for (const QString& folder : searchPath)
        if (QString found = fileIn(folder, name); !found.isEmpty()) return found;
    return {};
}

namespace {

dbf::Table openSettings(const QString& podaFile) {
    dbf::OpenOptions shared;
    shared.wait = true; // another station's upgrade holds it only for a moment
    dbf::Table t = dbf::Table::open(podaFile, shared);
    if (t.indexOf(u"naz_po") < 0)
        throw Error(ErrorCode::FileFormat,
                    QStringLiteral("Datoteka %1 ni tabela nastavitev (nima stolpca naz_po)").arg(podaFile),
                    {}, QStringLiteral("poda"));
    // Both callers read record 1 next, so a table without records is refused here.
    if (t.recordCount() == 0)
        throw Error(ErrorCode::FileFormat, QStringLiteral("Tabela nastavitev %1 je prazna").arg(podaFile), {},
                    QStringLiteral("poda"));
    return t;
}

} // namespace

Settings readSettings(const QString& podaFile) {
    dbf::Table t = openSettings(podaFile);
    dbf::Record r = t.read(1);
    auto text = [&](QStringView column) {
        return r.indexOf(column) < 0 ? QString() : r.text(column).trimmed();
    };
    return {text(u"naz_po"), text(u"pot_zop"), text(u"pot_common"), text(u"verzija_zo")};
}

void writeSetting(const QString& podaFile, const QString& column, const QString& value) {
    dbf::Table t = openSettings(podaFile);
    dbf::Record r = t.read(1);
    // Reading takes a missing column as empty, but a value to be written would have nowhere to go,
    // so here it is an error.
    if (r.indexOf(column) < 0)
        throw Error(ErrorCode::Schema, QStringLiteral("Tabela nastavitev nima stolpca %1").arg(column), {},
                    QStringLiteral("poda"));
    r.set(column, value);
    t.write(r);
}

QString folderOf(const store::Installation& installation, const QString& stored) {
    if (stored.trimmed().isEmpty()) return {};
    try {
        return installation.resolve(stored);
    } catch (const Error&) {
        return {};
    }
}

QString dataFolderOf(const store::Installation& installation, const QString& stored) {
    QString folder = folderOf(installation, stored);
    return folder.isEmpty() || fileIn(folder, QStringLiteral("zop.dbc")).isEmpty() ? QString() : folder;
}

bool isProgramDatabase(store::Connection& c) {
    if (!c.hasSchema(QStringLiteral("sifranti"))) return false;
    store::Statement counters =
        c.prepare("SELECT count(*) FROM main.sqlite_master WHERE type = 'table' AND name = 'stev'");
    return counters.step() && counters.integer(0) == 1;
}

QString renewDamagedMovements(const store::Installation& installation, const QString& dataFolder) {
    const QString path = installation.freeTable(tables::temp, dataFolder);
    if (!QFileInfo::exists(path)) return {};
    try {
        // Opened just to see whether it can be; the table object is gone at the end of the
        // statement, before the rename.
        dbf::Table::open(path, {.access = dbf::Access::Shared, .readOnly = true});
        return {};
    } catch (const Error& e) {
        if (e.code() != ErrorCode::FileFormat) throw; // held or unreadable: not ours to replace
    }
    QString aside = path + QStringLiteral(".poskodovana");
    // Files put aside earlier are kept: the names run .poskodovana, .poskodovana2, .poskodovana3.
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".poskodovana%1").arg(n);
    // Renamed first, since the new table takes the same path; a failure here stops before anything
    // is created.
    if (!QFile::rename(path, aside))
        throw Error(ErrorCode::File,
                    QStringLiteral("Poškodovane datoteke %1 ni mogoče preimenovati").arg(path), {}, path);
    dbf::Table::create(path, schema::fieldsOf(tables::temp));
    return aside;
}

} // namespace zop::books::startup
