#pragma once
// An invoice collects whole delivery notes: a note belongs to the invoice whose number its `sif_ra`
// holds. Attaching is written at once, from any station; these rules keep it to one invoice per note
// and none to an invoice that is posted or handed over.
#include "books/report_rows.h"
#include "core/column_key.h"

#include <QDate>
#include <QString>
#include <cstdint>

namespace zop::store {
class Connection;
class Row;
} // namespace zop::store

namespace zop::books::sales {

// Posted, or handed over to the ledger or the VAT register, as stored now. An invoice never
// stored is not locked.
bool invoiceLocked(store::Connection& c, std::int64_t invoice);

// One of the invoice's flags as stored now (a hand-over's).
bool invoiceFlag(store::Connection& c, std::int64_t invoice, BoolCol flag);
// Whether the stored work order is handed over to the general ledger (prenos_jt).
bool workOrderHandedOver(store::Connection& c, std::int64_t order);

enum class Attached {
    Yes,
    NoteTaken,     // another invoice has it meanwhile, or the note is gone
    InvoiceLocked, // the invoice was handed over meanwhile
};
// Writes the invoice's number into the note `noteRecno`, in a transaction of its own, when the
// note is still uninvoiced and the invoice not locked.
Attached attachNote(store::Connection& c, std::int64_t noteRecno, std::int64_t invoice);

// The stored invoice's total made again the sum of its stored notes, rounded to `decimals`
// (nothing when the invoice is not stored).
void storeInvoiceTotal(store::Connection& c, std::int64_t invoice, int decimals);

// The invoices with the days of their payment term as `dni_va`, in number order.
const QString& invoicesWithTerms();

// Whether an invoice is paid exactly, and whether it is unpaid and its due date (its date and the
// days of its term, 0 for a term not in the list) has passed by `today`.
bool invoicePaid(const store::Row& invoice);
bool invoiceOverdue(const store::Row& invoice, const QDate& today);

// What the invoice prints: the stored lines of its stored notes, note by note.
PrintRows invoiceLines(store::Connection& c, std::int64_t invoice);

} // namespace zop::books::sales
