#pragma once
// Set-up: a new installation in a folder,
//   PODA.DBF  common/{sifranti.dbc, nalepke.dbf}  <year>/{zop.dbc, TEMP.DBF}  jt/{jt.dbc, obresti.dbf}
//   ulb/ulb.dbc  naprave/
// with the tables of the declaration, the few rows a firm starts from and user 1 as administrator,
// brought to this version by the three upgrades; or filled from an older installation's DBF files.
#include "books/setup/old_tables.h"

#include <QString>
#include <functional>

namespace zop::store {
class Installation;
}

namespace zop::books::setup {

struct Options {
    QString password; // user 1's; stored as a hash, empty allowed
    QString year;     // the data folder's name; empty: the older installation's, else this year
    QString version;  // written into verzija_zo once the upgrades succeeded; empty leaves it blank
    QString from;     // an older installation whose tables are taken over
    // Called on the whole installation before it is put in place, so that a sample firm can fill it.
    std::function<void(const store::Installation&, const QString& dataFolder)> fill;
    Report report; // what the import took and could not place, and the upgrades' messages
};

// Builds the installation in a folder aside inside `folder` (made when missing) and moves it into
// place only when it is whole; on any failure nothing of it is left. It never overwrites one: an
// existing PODA.DBF or zop.dbc stops it. Throws an Error that names the file.
void createInstallation(const QString& folder, const Options& options);

// The file that shows `folder` already holds an installation; empty when none does.
QString existingInstallation(const QString& folder);

// Whether an installation made from `old` needs user 1: it has no user list of its own.
bool needsAdministrator(const QString& old);

// An installation as older versions left it, for the upgrades to start from: the declaration without
// its `upgrade` columns and its `new` tables, and the code lists without primary keys. No upgrade runs.
void createOldInstallation(const QString& folder, const QString& year);

} // namespace zop::books::setup
