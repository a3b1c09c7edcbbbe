#pragma once
// An invoice as it is stored, with the lines of the delivery notes attached to it: what the
// hand-overs read. Read inside the caller's transaction, so that what is handed over is what was
// tested.
#include "core/decimal.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace zop::store {
class Connection;
}

namespace zop::books::transfers {

// The tax codes the books of the suite know: "1" (19 %), "2" (8 %) and "BREZ", compared over the
// whole code; any other code counts nowhere.
enum class TaxCode { Full, Reduced, Exempt, Other };
TaxCode taxCode(const QString& sif_da);

struct InvoiceLine {
    Decimal kolicina, cena, rabat, stopnja_da;
    QString sif_da;       // as stored, four characters with its blanks
    bool stocked = false; // the article is in the list and kept in stock

    Decimal net() const; // unrounded
    Decimal vat() const; // on the net at the line's rate, unrounded
};

struct Invoice {
    std::int64_t number = 0;
    QString partner; // sif_pp
    QDate date, due;
    bool toLedger = false, toRegister = false; // prenos_jt, prenos_ir as stored
    // The buyer from the partner list; empty and no taxpayer when missing from it.
    QString buyerName, buyerTaxNumber;
    bool buyerTaxpayer = false;
    std::vector<InvoiceLine> lines; // by delivery note, then as entered
};

// Nothing when there is no such invoice.
std::optional<Invoice> readInvoice(store::Connection& c, std::int64_t number);

// The numbers of the invoices not yet handed over to the ledger (or the register), in order.
enum class Book { Ledger, Register };
std::vector<std::int64_t> pendingInvoices(store::Connection& c, Book book);

} // namespace zop::books::transfers
