#pragma once
// "Restavriranje": ledger tables refilled from the backup files of a folder, each `<name>.MP`, a DBF
// of the table's columns. Every chosen file is read and checked before any table is emptied, and
// all chosen tables are refilled in one transaction.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace zop::store {
class Connection;
}

namespace zop::books::tools {

struct LedgerTable {
    QString name;  // as the ledger names it
    QString label; // what its box says
};

// The eight boxes, in order.
const std::vector<LedgerTable>& ledgerTables();

// The attached database that holds a table of that name: the ledger's, else the shared code
// lists; empty when neither does.
QString schemaOf(store::Connection& c, const QString& table);

// Refills `tables` (names of ledgerTables()) from `folder`. An Error naming the file when a file is
// missing, cut, lacks its memo file, has other columns or a value that does not fit; naming the
// table when another holds it. Nothing changes then. `done(i)` after the i-th table (from 1).
void restore(store::Connection& c, const QString& folder, const QStringList& tables,
             const std::function<void(int)>& done = {});

} // namespace zop::books::tools
