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
    QString path;           // pot_jt as stored, joined straight to the file names
    bool ledgerOwn = false; // prenosa_jt: the ledger's tables must stand there already
};

Folder readFolder(const QString& podaFile) {
    store::DbfTable poda(podaFile, &tables::poda);
    std::vector<store::Row> rows = poda.select({});
    if (rows.empty()) return {};
    return {store::withoutTrailingBlanks(rows.front()[col::pot_jt]).trimmed(), rows.front()[col::prenosa_jt]};
}

// The ledger's own files name it as far as ten characters allow; ours name it sif_proti.
QString counterColumn(const store::Table& t) {
    for (const char* name : {"sif_protikon", "sif_protik", "sif_proti"})
        if (t.layout()->indexOf(QString::fromLatin1(name)) >= 0) return QString::fromLatin1(name);
    return QStringLiteral("sif_protikon");
}

void takeOut(store::Table& t, const std::vector<std::int64_t>& rows) {
    for (std::int64_t r : rows)
        t.remove(r);
}

} // namespace

HandOver handToLedgerFiles(const Station& station, std::int64_t invoice) {
    const store::Installation& inst = station.installation();
    const Folder folder = readFolder(inst.poda());
    const QString sa = inst.resolve(folder.path + QStringLiteral("promsa.dbf")),
                  jt = inst.resolve(folder.path + QStringLiteral("promjt.dbf"));
    HandOver h;
    h.invoice = invoice;
    h.status = HandOver::NoTarget;
    if (folder.ledgerOwn) {
        if (!QFileInfo::exists(sa) || !QFileInfo::exists(jt)) {
            h.target = QStringLiteral("Prenos ni narejen. Določi pot do datoteke glavne knjige");
            return h;
        }
    } else if (!fileReady(sa, tables::prenossa) || !fileReady(jt, tables::prenosjt)) {
        h.target = QStringLiteral("Prenos ni narejen. Datoteke za prenos ni mogoče ustvariti");
        return h;
    }
    const LedgerAccounts accounts = readLedgerAccounts(inst.poda());
    store::DbfTable openItems(sa), postings(jt);
    LedgerTarget target{openItems, counterColumn(openItems), postings, counterColumn(postings)};
    Appended written;
    store::Connection& c = station.connection();
    // The flag is taken in the database's write first: a second station waits there and then
    // finds the invoice handed over. Rows appended to the files are taken out again when the
    // rest fails, so that the flag and the rows stay together.
    try {
        store::WriteScope scope(c);
        h = handOver(c, invoice, Book::Ledger, [&](const Invoice& inv, HandOver& out) {
            appendLedgerRows(target, inv, ledgerRows(inv, accounts, Classing::ByRate, out), written);
        });
        if (h.status == HandOver::Done) scope.commit();
    } catch (...) {
        takeOut(openItems, written.openItems);
        takeOut(postings, written.postings);
        throw;
    }
    return h;
}

} // namespace zop::books::transfers
