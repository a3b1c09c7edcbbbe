/*
 * Appends an invoice's open item and postings to the two DBF files that the settings point to, and
 * settles what an interrupted run left in them. readFolder turns the settings into two paths and a
 * flag that decides whether missing files are refused or made. The database write then encloses
 * the appending, with a FileRows object outside it, so that the order is begin, append, commit,
 * kept.
 */
#include "books/transfers/ledger_files.h"

#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/station.h"
#include "books/transfers/file_rows.h"
#include "books/transfers/hand_over.h"
#include "core/error.h"
#include "store/dbf_table.h"
#include "store/installation.h"
#include "store/sqlite.h"

#include <QFileInfo>

namespace zop::books::transfers {

namespace {

struct Folder {
    QString openItems, postings; // promsa.dbf and promjt.dbf in pot_jt
    bool ledgerOwn = false;      // prenosa_jt: the ledger's tables must stand there already
};

// Only the first settings row counts. Without a row the stored path is empty and ledgerOwn false,
// so the hand-over takes the branch that makes the files.
Folder readFolder(const store::Installation& inst) {
    store::DbfTable poda(inst.poda(), &tables::poda);
    std::vector<store::Row> rows = poda.select({});
    const QString stored = rows.empty() ? QString() : store::withoutTrailingBlanks(rows.front()[col::pot_jt]);
    return {inst.resolve(stored, QStringLiteral("promsa.dbf")),
            inst.resolve(stored, QStringLiteral("promjt.dbf")),
            !rows.empty() && rows.front()[col::prenosa_jt]};
}

// The ledger's own files name it as far as ten characters allow; ours name it sif_proti.
QString counterColumn(const store::Table& t) {
    // Longest name first: sif_protikon has twelve characters, and sif_protik is its first ten.
    for (const char* name : {"sif_protikon", "sif_protik", "sif_proti"})
        if (t.layout()->indexOf(QString::fromLatin1(name)) >= 0) return QString::fromLatin1(name);
    return QStringLiteral("sif_protikon");
}

} // namespace

HandOver handToLedgerFiles(const Station& station, std::int64_t invoice) {
    const store::Installation& inst = station.installation();
    const Folder folder = readFolder(inst);
    HandOver h;
    h.invoice = invoice;
    // Set ahead for the two early returns; the result of handOver later replaces the whole of `h`.
    h.status = HandOver::NoTarget;
    if (folder.ledgerOwn) {
        if (!QFileInfo::exists(folder.openItems) || !QFileInfo::exists(folder.postings)) {
            h.target = QStringLiteral("Prenos ni narejen. Določi pot do datoteke glavne knjige");
            return h;
        }
    } else if (!fileReady(folder.openItems, tables::prenossa) ||
               !fileReady(folder.postings, tables::prenosjt)) {
        h.target = QStringLiteral("Prenos ni narejen. Datoteke za prenos ni mogoče ustvariti");
        return h;
    }
    const LedgerAccounts accounts = readLedgerAccounts(inst.poda());
    // Opened without a table definition, since the ledger's own files may name their columns
    // differently; counterColumn looks up what is there.
    store::DbfTable openItems(folder.openItems), postings(folder.postings);
    store::Connection& c = station.connection();
    FileRows pending(c, {&openItems, &postings}); // outlives the write: settles it when it fails
    store::WriteScope scope(c);
    h = handOver(c, invoice, Book::Ledger, [&](const Invoice& inv, HandOver& out) {
        const LedgerRows rows = ledgerRows(inv, accounts, Classing::ByRate, out);
        pending.begin({&tables::racu, invoice});
        appendLedgerRows({openItems, counterColumn(openItems), postings, counterColumn(postings)}, inv, rows);
    });
    if (h.status == HandOver::Done) {
        scope.commit();
        pending.kept();
    }
    return h;
}

void settleLedgerFiles(const Station& station) {
    Folder folder;
    // Only the reading of the settings and paths may fail quietly; an Error from opening the
    // tables further down reaches the caller.
    try {
        folder = readFolder(station.installation());
    } catch (const Error&) {
        return; // a drive this station lacks: nothing of it to settle here
    }
    if (!leftBehind(folder.openItems)) return;
    store::DbfTable openItems(folder.openItems), postings(folder.postings);
    FileRows settled(station.connection(), {&openItems, &postings});
}

} // namespace zop::books::transfers
