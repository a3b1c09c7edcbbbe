#pragma once
// What the start of a run decides without asking anyone: whether the schemas must be upgraded, where
// the settings file and the databases are, and what the settings record says about them.
#include <QString>
#include <QStringList>

namespace zop::store {
class Connection;
class Installation;
} // namespace zop::store

namespace zop::books::startup {

// The stored version differs from the program's: both trimmed, then compared exactly (case too).
bool versionDiffers(const QString& program, const QString& stored);

// The entry `name` of `folder` in any letter case; empty when there is none.
QString fileIn(const QString& folder, const QString& name);
// `name` in the first folder of `searchPath` that holds it; empty when none does.
QString findAlong(const QStringList& searchPath, const QString& name);

// What the start reads of the settings record, each trimmed. A column that an older table lacks
// (the upgrade adds it) reads as empty.
struct Settings {
    QString name;       // naz_po
    QString dataFolder; // pot_zop, as stored
    QString common;     // pot_common, as stored
    QString version;    // verzija_zo
};

// An Error that says what is wrong when the file is no settings table.
Settings readSettings(const QString& podaFile);
// Writes one text column of the settings row at once.
void writeSetting(const QString& podaFile, const QString& column, const QString& value);

// The folder a stored path names; empty when it names none on this machine (a drive of the old system).
QString folderOf(const store::Installation& installation, const QString& stored);

// The data folder that `pot_zop` names, when it holds zop.dbc; empty when it must be asked for (blank,
// a drive this machine does not have, or no zop.dbc there).
QString dataFolderOf(const store::Installation& installation, const QString& stored);

// The movement table TEMP.DBF is a work file that the stock engine makes anew: when it is damaged,
// it is put aside beside itself and an empty one made in its place, so that the start goes on.
// Returns the name it was put aside under; empty when it was sound or absent.
QString renewDamagedMovements(const store::Installation& installation, const QString& dataFolder);

// Whether the connection's main database is a program database: it holds the document counters
// and the code lists are attached beside it.
bool isProgramDatabase(store::Connection& c);

} // namespace zop::books::startup
