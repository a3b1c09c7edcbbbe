/*
 * Carries one invoice through the steps shared by the hand-overs: read it, test the flag of the
 * chosen book, refuse it without lines, set the flag, then let the caller's function write the
 * rows. For the ledger, that function can build its postings with ledgerRows and store them with
 * appendLedgerRows.
 */
#include "books/transfers/hand_over.h"

#include "books/schema/columns.h"
#include "core/error.h"
#include "store/table.h"

namespace zop::books::transfers {

namespace {

// Looked up by name at run time because the counter-account column is named differently from one
// target to another; a missing one is an Error before any row is inserted.
int columnOf(const store::Table& t, const QString& name) {
    int i = t.layout()->indexOf(name);
    if (i < 0)
        throw Error(ErrorCode::Schema, QStringLiteral("Tabela %1 nima stolpca %2").arg(t.name(), name),
                    QStringLiteral("appendLedgerRows"), t.name());
    return i;
}

// The columns an open item and a posting share.
void fill(store::Row& r, int counter, const Invoice& inv, const Posting& p) {
    r.set(col::zap_st, Decimal());
    fillPosting(r, counter, ledgerVoucher(inv.number), inv.date, ledgerText(inv.number), p);
}

} // namespace

HandOver handOver(store::Connection& c, std::int64_t invoice, Book book,
                  const std::function<void(const Invoice&, HandOver&)>& write) {
    HandOver h;
    h.invoice = invoice;
    std::optional<Invoice> inv = readInvoice(c, invoice);
    // The status keeps its initial value here, and nothing has been written.
    if (!inv) return h;
    if (book == Book::Ledger ? inv->toLedger : inv->toRegister) {
        h.status = HandOver::Already;
        return h;
    }
    if (inv->lines.empty()) {
        h.status = HandOver::NoLines;
        return h;
    }
    // Marked before the rows go in; if `write` throws, the caller's rollback takes back the mark
    // too.
    markInvoice(c, invoice, book);
    write(*inv, h);
    h.status = HandOver::Done;
    return h;
}

LedgerRows ledgerRows(const Invoice& inv, const LedgerAccounts& accounts, Classing how, HandOver& out) {
    LedgerSums sums = ledgerSums(inv.lines, how);
    // Picks the overload that takes sums; this one adds what the user is told.
    LedgerRows rows = ledgerRows(sums, accounts);
    out.leftOut = sums.leftOut;
    out.byRate = how == Classing::ByRate;
    out.emptyAccounts = rows.emptyAccounts;
    return rows;
}

void appendLedgerRows(const LedgerTarget& t, const Invoice& inv, const LedgerRows& rows) {
    const int itemCounter = columnOf(t.openItems, t.itemCounter);
    const int postingCounter = columnOf(t.postings, t.postingCounter);
    if (rows.openItem) {
        store::Row item = t.openItems.blank(inv.date);
        // The front posting is the customer's whenever openItem is set, since ledgerRows posts
        // account 0 first.
        fill(item, itemCounter, inv, rows.postings.front());
        item.set(col::datum_dur, inv.date);
        item.set(col::datum_val, inv.due);
        item.set(col::veznidok, Decimal(inv.number));
        item.set(col::sif_pp, inv.partner);
        t.openItems.insert(item);
    }
    for (const Posting& p : rows.postings) {
        store::Row r = t.postings.blank(inv.date);
        fill(r, postingCounter, inv, p);
        r.set(col::veznidok, Decimal());
        t.postings.insert(r);
    }
}

} // namespace zop::books::transfers
