#pragma once
// The code-list upgrade: brings the tables of sifranti.dbc to this version, makes each code its
// table's primary key (partners and articles only after a scan finds no double or empty code), and
// makes the web views anew. The connection has sifranti.dbc attached.
#include "books/schema/upgrade_steps.h"

namespace zop::store {
class Connection;
}

namespace zop::books::schema {

UpgradeResult upgradeCommon(store::Connection& c, const Say& say);

// The key scan's finding for codes in code order; empty when the codes may become a primary key.
// `what` is "PP" for partners, "artikla" for articles.
QString keyScan(const std::vector<QString>& codesInOrder, const QString& what);

} // namespace zop::books::schema
