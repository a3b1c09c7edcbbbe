#pragma once
// Tables in the form an installation holds them: the current one of the declaration, the older one
// that the upgrades start from (without the columns marked `upgrade`, and with the code's index not
// yet unique), or the columns that an old table brings with it.
#include "core/table_def.h"
#include "store/row.h"

#include <vector>

namespace zop::store {
class Connection;
}

namespace zop::books::setup {

using store::Connection;

void createCurrent(Connection& c, const QString& schema, const TableDef& def);
void createOld(Connection& c, const QString& schema, const TableDef& def);
// A table of these columns, with the tags of the declaration that its columns allow; none unique,
// so that the code-list upgrade makes the primary keys after it has checked the codes.
void createWith(Connection& c, const QString& schema, const TableDef& def,
                const std::vector<store::Column>& columns);

// The declared columns an older table has: all but those the upgrades add.
std::vector<store::Column> oldColumns(const TableDef& def);

} // namespace zop::books::setup
