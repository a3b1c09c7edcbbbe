#pragma once
// A free table that must change with a commit of the store cannot join the transaction: its new
// file is written aside first, the rename is noted in `preimenuj` inside the transaction, and it is
// done after the commit. A stop between the two leaves the note, which the next start finishes.
#include <QString>

namespace zop::store {
class Connection;
}

namespace zop::books::transfers {

// Notes, inside the caller's transaction, that `aside` is to replace `file`.
void noteRename(store::Connection& c, const QString& file, const QString& aside);

// Every noted rename done, in the order noted, and its note removed: a file aside that is gone
// was renamed already. A transaction of its own; at start and before a tool that notes its own.
void finishRenames(store::Connection& c);

} // namespace zop::books::transfers
