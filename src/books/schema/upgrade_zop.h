#pragma once
// The program-database upgrade: brings the year's zop.dbc to this version (columns, the tables
// later versions brought, every counter row), makes its views anew with the copy views' update
// settings, and adds a column to the general ledger's interest table. The connection has the data
// folder's zop.dbc as main and sifranti.dbc attached; the ledger's interest table is skipped when absent.
#include "books/schema/upgrade_steps.h"

namespace zop::store {
class Connection;
class Installation;
} // namespace zop::store

namespace zop::books::schema {

UpgradeResult upgradeZop(store::Connection& c, const store::Installation& installation,
                         const QString& dataFolder);

} // namespace zop::books::schema
