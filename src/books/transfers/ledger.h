#pragma once
// The hand-over of an invoice to the general ledger: one open item for the customer and up to
// five postings, from the lines of its delivery notes split by tax code and by stocked article.
#include "books/transfers/invoice.h"
#include "books/transfers/outcome.h"

#include <array>

namespace zop::store {
class Row;
}

namespace zop::books {
class Station;
}

namespace zop::books::transfers {

// The eight running sums, unrounded.
struct LedgerSums {
    Decimal osnova19, osnova8, osnovabrez;    // stocked articles
    Decimal sosnova19, sosnova8, sosnovabrez; // services: not stocked, or not in the list
    Decimal ddv19, ddv8;
    int leftOut = 0;
};

// By the tax codes "1", "2" and "BREZ", VAT at the line's stored rate; or, for the ledger's own
// files, by the rates 19, 8 and 0, VAT at exactly those.
enum class Classing { ByCode, ByRate };
LedgerSums ledgerSums(const std::vector<InvoiceLine>& lines, Classing how);

// racu_kon1 to racu_kon5 of the settings (customer, VAT 19 %, VAT 8 %, goods, services) and nicle.
struct LedgerAccounts {
    std::array<QString, 5> account;
    int decimals = 2;
};
LedgerAccounts readLedgerAccounts(const QString& podaFile);

struct Posting {
    QString account, counter;
    Decimal debet, kredit;
};

// The columns every posting row and open item of the ledger shares, whoever hands it over; the
// counter-account's column is `counter`, as its table names it.
void fillPosting(store::Row& r, int counter, const QString& voucher, const QDate& date, const QString& text,
                 const Posting& p);

struct LedgerRows {
    bool openItem = false; // the open item goes with the debit row, the first posting
    Decimal total;         // T, the open item's debet
    std::vector<Posting> postings;
    QStringList emptyAccounts; // an amount that is not 0 whose account is empty: its row dropped
};
LedgerRows ledgerRows(const LedgerSums& sums, const LedgerAccounts& accounts);

// "R 57", at most ten characters; "RAČUN ŠT. 57".
QString ledgerVoucher(std::int64_t invoice);
QString ledgerText(std::int64_t invoice);

// Hands the stored invoice over into the ledger's database: its flag tested and set, and its rows
// appended, in one transaction, so that two stations never both hand it over.
HandOver handToLedger(const Station& station, std::int64_t invoice);

// Sets a flag of the stored invoice, within the caller's transaction.
void markInvoice(store::Connection& c, std::int64_t invoice, Book book);

} // namespace zop::books::transfers
