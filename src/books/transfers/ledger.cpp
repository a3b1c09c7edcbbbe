/*
 * Turns invoice lines into ledger postings and hands one invoice to the ledger database. Lines are
 * summed by tax class and by whether the article is stocked, the sums are rounded, and each
 * nonzero amount becomes a posting between the customer's account and one other. handToLedger
 * wraps this in a single write: it marks the invoice, inserts the rows and commits only when the
 * status is Done.
 */
#include "books/transfers/ledger.h"

#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/settings.h"
#include "books/station.h"
#include "books/transfers/hand_over.h"
#include "books/transfers/ledger_files.h"
#include "store/dbf_table.h"
#include "store/installation.h"
#include "store/row.h"
#include "store/sqlite.h"
#include "store/sqlite_table.h"

namespace zop::books::transfers {

namespace {

// The two ways can disagree: a line with code "2" and rate 19 is Reduced by code but Full by rate.
TaxCode rateOf(const InvoiceLine& l, Classing how) {
    if (how == Classing::ByCode) return taxCode(l.sif_da);
    if (l.stopnja_da == Decimal(19)) return TaxCode::Full;
    if (l.stopnja_da == Decimal(8)) return TaxCode::Reduced;
    if (l.stopnja_da.isZero()) return TaxCode::Exempt;
    return TaxCode::Other;
}

} // namespace

// Classed by rate, a line counts at 19 % or 8 % only when that is its rate: its VAT is at its own
// rate either way.
LedgerSums ledgerSums(const std::vector<InvoiceLine>& lines, Classing how) {
    LedgerSums s;
    for (const InvoiceLine& l : lines) {
        const Decimal net = l.net();
        switch (rateOf(l, how)) {
        case TaxCode::Full:
            (l.stocked ? s.osnova19 : s.sosnova19) += net;
            // VAT is summed per class without regard to stock; only the net is split into goods
            // and services.
            s.ddv19 += l.vat();
            break;
        case TaxCode::Reduced:
            (l.stocked ? s.osnova8 : s.sosnova8) += net;
            s.ddv8 += l.vat();
            break;
        case TaxCode::Exempt:
            (l.stocked ? s.osnovabrez : s.sosnovabrez) += net;
            break;
        case TaxCode::Other:
            // Such a line enters no sum, so the invoice total posted lacks it; the count lets the
            // user be told.
            ++s.leftOut;
            break;
        }
    }
    return s;
}

// Only the first row of the file counts. A file without rows gives the default accounts, and
// decimals is then not read from it.
LedgerAccounts readLedgerAccounts(const QString& podaFile) {
    store::DbfTable poda(podaFile, &tables::poda);
    std::vector<store::Row> rows = poda.select({});
    LedgerAccounts a;
    if (rows.empty()) return a;
    const store::Row& r = rows.front();
    const TextCol keys[] = {col::racu_kon1, col::racu_kon2, col::racu_kon3, col::racu_kon4, col::racu_kon5};
    for (size_t i = 0; i < 5; ++i)
        a.account[i] = store::withoutTrailingBlanks(r[keys[i]]).trimmed();
    a.decimals = totalDecimals(podaFile);
    return a;
}

LedgerRows ledgerRows(const LedgerSums& s, const LedgerAccounts& a) {
    auto r = [&](const Decimal& d) { return d.rounded(a.decimals); };
    // Each sum is rounded before adding, so that the customer's debit equals the credits when no
    // account is empty. With two decimals, 10.004 and 10.004 give 20.00, not the 20.01 that
    // rounding their sum would give.
    const Decimal goods = r(s.osnova8) + r(s.osnova19) + r(s.osnovabrez);
    const Decimal services = r(s.sosnova8) + r(s.sosnova19) + r(s.sosnovabrez);
    LedgerRows out;
    out.total = goods + services + r(s.ddv8) + r(s.ddv19);
    const QString& customer = a.account[0];
    // Zero amounts are passed over before the account is tested, so an empty account is reported
    // only when something was to go there: index 3 is reported as racu_kon4.
    auto post = [&](size_t i, const Decimal& amount) {
        if (amount.isZero()) return;
        if (a.account[i].isEmpty()) {
            out.emptyAccounts << QStringLiteral("racu_kon%1").arg(i + 1);
            return;
        }
        if (i == 0) {
            // Set only when the total is nonzero and the customer's account is filled in;
            // otherwise appendLedgerRows writes no open item.
            out.openItem = true;
            out.postings.push_back({customer, a.account[1], amount, Decimal()});
        } else {
            out.postings.push_back({a.account[i], customer, Decimal(), amount});
        }
    };
    // The customer's posting must come first, because appendLedgerRows builds the open item from
    // the front one.
    post(0, out.total);
    post(1, r(s.ddv19));
    post(2, r(s.ddv8));
    post(3, goods);
    post(4, services);
    return out;
}

QString ledgerVoucher(std::int64_t invoice) {
    // At most ten characters, of which "R " takes two: invoice 1234 gives "R 1234".
    return (QStringLiteral("R ") + QString::number(invoice)).left(10);
}

QString ledgerText(std::int64_t invoice) {
    return QStringLiteral("RAČUN ŠT. ") + QString::number(invoice);
}

// Sets one book's flag and leaves the other as read, so the ledger and the register are marked
// independently. It does not commit; that is left to the caller's write.
void markInvoice(store::Connection& c, std::int64_t invoice, Book book) {
    store::SqliteTable racu(c, tables::racu);
    store::Select s;
    s.where(col::sif_dok, store::Condition::Eq, Decimal(invoice));
    for (store::Row& r : racu.select(s)) {
        r.set(book == Book::Ledger ? col::prenos_jt : col::prenos_ir, true);
        racu.update(r);
    }
}

HandOver handToLedger(const Station& station, std::int64_t invoice) {
    store::Connection& c = station.connection();
    HandOver h;
    h.invoice = invoice;
    if (!c.hasSchema(QStringLiteral("jt"))) {
        h.status = HandOver::NoTarget;
        h.target = QStringLiteral("Prenos ni narejen. Ni baze glavne knjige ") + station.installation().jt();
        return h;
    }
    // Done before the flag is read, so that a mark left by an interrupted run to files is not
    // mistaken for a finished hand-over.
    settleLedgerFiles(station);
    const LedgerAccounts accounts = readLedgerAccounts(station.installation().poda());
    store::WriteScope scope(c);
    h = handOver(c, invoice, Book::Ledger, [&](const Invoice& inv, HandOver& out) {
        store::SqliteTable promsa(c, tables::promsa), promjt(c, tables::promjt);
        const QString counter = QStringLiteral("sif_protikon");
        appendLedgerRows({promsa, counter, promjt, counter}, inv,
                         ledgerRows(inv, accounts, Classing::ByCode, out));
    });
    // On any other status the scope ends without a commit.
    if (h.status == HandOver::Done) scope.commit();
    return h;
}

void fillPosting(store::Row& r, int counter, const QString& voucher, const QDate& date, const QString& text,
                 const Posting& p) {
    r.set(col::sif_nal, voucher);
    r.set(col::datum_nal, date);
    r.set(col::sif_kon, p.account);
    // Set by position, unlike its neighbours, because the column's name depends on the target
    // table; columnOf has found it.
    r.setValue(counter, p.counter);
    r.set(col::debet, p.debet);
    r.set(col::kredit, p.kredit);
    r.set(col::tekst, text);
}

} // namespace zop::books::transfers
