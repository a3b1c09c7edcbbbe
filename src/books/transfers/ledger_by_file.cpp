/*
 * Appends an invoice's open item and postings to two DBF files in a folder the caller names, and
 * later settles, copies or deletes that pair. DBF files cannot take part in a database
 * transaction, so handToTransferFiles keeps a FileRows object around the write: it is begun before
 * the first row is appended and told the rows are kept only after the commit. The functions share
 * no state but the order given by transferFiles, open items at index 0 and postings at 1.
 */
#include "books/transfers/ledger_by_file.h"

#include "books/schema/tables.h"
#include "books/station.h"
#include "books/transfers/file_rows.h"
#include "books/transfers/hand_over.h"
#include "books/transfers/ledger_files.h"
#include "core/error.h"
#include "store/dbf_table.h"
#include "store/installation.h"
#include "store/sqlite.h"

#include <QDir>
#include <QFile>
#include <filesystem>

namespace zop::books::transfers {

namespace {

// A file of that name in any letter case, as the ledger's side may have written it.
QString sameName(const QString& folder, const QString& name) {
    const QDir dir(folder);
    for (const QString& there : dir.entryList(QDir::Files))
        if (there.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(there);
    return dir.filePath(name);
}

} // namespace

QStringList transferFiles(const QString& folder) {
    const QDir dir(folder);
    return {dir.filePath(QStringLiteral("PRENOSSA.DBF")), dir.filePath(QStringLiteral("PRENOSJT.DBF"))};
}

HandOver handToTransferFiles(const Station& station, std::int64_t invoice, const QString& folder) {
    const QStringList files = transferFiles(folder);
    HandOver h;
    h.invoice = invoice;
    if (!QDir().mkpath(folder) || !fileReady(files[0], tables::prenossa) ||
        !fileReady(files[1], tables::prenosjt)) {
        h.status = HandOver::NoTarget;
        h.target = QStringLiteral("Prenos ni narejen. Datoteke za prenos ni mogoče ustvariti");
        return h;
    }
    settleLedgerFiles(station);
    const LedgerAccounts accounts = readLedgerAccounts(station.installation().poda());
    store::DbfTable openItems(files[0], &tables::prenossa), postings(files[1], &tables::prenosjt);
    store::Connection& c = station.connection();
    FileRows pending(c, {&openItems, &postings}); // outlives the write: settles it when it fails
    store::WriteScope scope(c);
    h = handOver(c, invoice, Book::Ledger, [&](const Invoice& inv, HandOver& out) {
        const LedgerRows rows = ledgerRows(inv, accounts, Classing::ByCode, out);
        const QString counter = QStringLiteral("sif_proti");
        // Begun before the first append: rows written earlier would be unknown to `pending` if the
        // write then failed.
        pending.begin({&tables::racu, invoice});
        appendLedgerRows({openItems, counter, postings, counter}, inv, rows);
    });
    // Already, NoLines and NoInvoice leave without a commit. kept() has to follow commit(): called
    // first, it would let rows stand whose flag was never stored if the commit failed.
    if (h.status == HandOver::Done) {
        scope.commit();
        pending.kept();
    }
    return h;
}

void settleTransferFiles(const Station& station, const QString& folder) {
    const QStringList files = transferFiles(folder);
    if (!leftBehind(files[0])) return;
    store::DbfTable openItems(files[0], &tables::prenossa), postings(files[1], &tables::prenosjt);
    // Never used by name: its construction and destruction do the settling, with neither begin()
    // nor kept() called.
    FileRows settled(station.connection(), {&openItems, &postings});
}

void copyTransferFiles(const QString& folder, const QString& target) {
    for (const QString& from : transferFiles(folder)) {
        const QString name = QFileInfo(from).fileName();
        // With prenossa.dbf already in the target, `to` is that file and not a second PRENOSSA.DBF
        // beside it where letter case counts.
        const QString to = sameName(target, name), aside = QDir(target).filePath(QStringLiteral(".") + name);
        // Aside first, so that a copy broken off never stands under the name the ledger reads.
        QFile::remove(aside);
        std::error_code e;
        // rename returns nothing, so the comma hands its error code to the condition; it runs only
        // after a successful copy and replaces a file already at `to`.
        if (!QFile::copy(from, aside) ||
            (std::filesystem::rename(aside.toStdString(), to.toStdString(), e), e)) {
            QFile::remove(aside);
            throw Error(ErrorCode::File, QStringLiteral("Datoteke %1 ni mogoče zapisati").arg(to),
                        QStringLiteral("kopiranje"), to);
        }
    }
}

void removeTransferFiles(const QString& folder) {
    for (const QString& f : transferFiles(folder))
        QFile::remove(f);
}

} // namespace zop::books::transfers
