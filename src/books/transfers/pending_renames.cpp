/*
 * Keeps a list of file renames in the database, so that they happen only if the transaction that
 * noted them was committed. noteRename adds to the list inside the caller's transaction;
 * finishRenames later works it off and empties it.
 */
#include "books/transfers/pending_renames.h"

#include "books/schema/tables.h"
#include "dbf/io.h"
#include "store/ddl.h"
#include "store/sqlite.h"

#include <QFile>
#include <utility>
#include <vector>

namespace zop::books::transfers {

namespace {

bool hasNotes(store::Connection& c) {
    return store::readLayout(c, QStringLiteral("main"), QStringLiteral("preimenuj")) != nullptr;
}

} // namespace

void noteRename(store::Connection& c, const QString& file, const QString& aside) {
    // Made on first use and within the caller's transaction, so a rollback takes the table away
    // with the note.
    if (!hasNotes(c)) store::createTable(c, QStringLiteral("main"), tables::preimenuj);
    c.cached("INSERT INTO main.preimenuj (datoteka, nova) VALUES (?1, ?2)")
        .bind(1, file)
        .bind(2, aside)
        .run();
}

void finishRenames(store::Connection& c) {
    if (!hasNotes(c)) return;
    store::Transaction tx(c); // one start at a time finishes them
    std::vector<std::pair<QString, QString>> notes;
    {
        // In order, so that a file noted twice ends up as its last replacement.
        store::Statement st = c.prepare("SELECT datoteka, nova FROM main.preimenuj ORDER BY rowid");
        while (st.step())
            notes.emplace_back(st.text(0), st.text(1));
    }
    for (const auto& [file, aside] : notes)
        if (QFile::exists(aside)) dbf::renameOver(aside, file);
    // Deleted only after the renames: a stop before the commit keeps the notes, and the next run
    // skips the files already moved.
    c.exec("DELETE FROM main.preimenuj");
    tx.commit();
}

} // namespace zop::books::transfers
