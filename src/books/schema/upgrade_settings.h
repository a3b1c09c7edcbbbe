#pragma once
// The settings-table upgrade: brings PODA.DBF to the columns of this version. It needs the table to
// itself; the start-up runs it before it opens the table shared, and writes `verzija_zo` only when
// all three upgrades succeeded.
#include "books/schema/upgrade_steps.h"

namespace zop::books::schema {

UpgradeResult upgrade(const QString& podaFile);

} // namespace zop::books::schema
