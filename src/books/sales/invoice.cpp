/*
 * Ties delivery notes to invoices and answers questions about an invoice's state. A test and the
 * write that depends on it share one WriteScope, so no other station can change the data between
 * them. attachNote changes only the note; storeInvoiceTotal has to run afterwards for the
 * invoice's znesek to include it. Paid and overdue are judged from a row already read.
 */
#include "books/sales/invoice.h"

#include "books/sales/sales_line.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/settings.h"
#include "store/row.h"
#include "store/sqlite.h"
#include "store/sqlite_table.h"

#include <algorithm>
#include <vector>

namespace zop::books::sales {

namespace {

// Opens no transaction itself, so the caller holds one: a read for invoiceLocked, the write scope
// for attachNote. When the invoice has no row, step() returns false and so does this.
bool lockedNow(store::Connection& c, std::int64_t invoice) {
    store::Statement st = c.prepare("SELECT knjizen OR prenos_jt OR prenos_ir FROM racu WHERE sif_dok = ?1");
    st.bind(1, invoice);
    return st.step() && st.integer(0) != 0;
}

} // namespace

bool invoiceLocked(store::Connection& c, std::int64_t invoice) {
    store::ReadTransaction read(c);
    return lockedNow(c, invoice);
}

bool invoiceFlag(store::Connection& c, std::int64_t invoice, BoolCol flag) {
    // A column name cannot be bound as a parameter, so it is quoted into the SQL.
    const QString column = QString::fromUtf8(flag.name.data(), qsizetype(flag.name.size()));
    store::ReadTransaction read(c);
    store::Statement st = c.prepare(
        QStringLiteral("SELECT %1 FROM racu WHERE sif_dok = ?1").arg(store::quoted(column)).toStdString());
    st.bind(1, invoice);
    return st.step() && st.integer(0) != 0;
}

bool workOrderHandedOver(store::Connection& c, std::int64_t order) {
    store::ReadTransaction read(c);
    store::Statement st = c.prepare("SELECT prenos_jt FROM dobaproi WHERE sif_dok = ?1");
    st.bind(1, order);
    return st.step() && st.integer(0) != 0;
}

Attached attachNote(store::Connection& c, std::int64_t noteRecno, std::int64_t invoice) {
    // Tested and written under the write lock: of two stations, the second finds the note taken.
    store::WriteScope scope(c);
    if (lockedNow(c, invoice)) return Attached::InvoiceLocked;
    // The condition sif_ra = 0 makes the update a test as well: no changed row means the note is
    // gone or already tagged, even with this same invoice.
    store::Statement st = c.prepare("UPDATE dobapart SET sif_ra = ?1 WHERE rowid = ?2 AND sif_ra = 0");
    st.bind(1, invoice).bind(2, noteRecno).run();
    if (c.changes() != 1) return Attached::NoteTaken;
    scope.commit();
    return Attached::Yes;
}

void storeInvoiceTotal(store::Connection& c, std::int64_t invoice, int decimals) {
    store::WriteScope scope(c);
    std::vector<Decimal> totals;
    // The notes by their invoice tag, never by a scan of every note.
    store::Statement notes = c.prepare("SELECT znesek FROM dobapart WHERE sif_ra = ?1");
    notes.bind(1, invoice);
    // Stored amounts are integers in hundredths: 1250 is 12.50.
    while (notes.step())
        totals.push_back(Decimal::fromStored(notes.integer(0), 2));
    // The comparison with ?1 leaves the row unwritten when the total is already the same.
    store::Statement st = c.prepare("UPDATE racu SET znesek = ?1 WHERE sif_dok = ?2 AND znesek <> ?1");
    st.bind(1, invoiceTotal(totals, decimals).scaledTo(2)).bind(2, invoice).run();
    scope.commit();
}

PrintRows invoiceLines(store::Connection& c, std::int64_t invoice) {
    store::SqliteTable lines(c, tables::dobaarti);
    store::Select s;
    s.sql = QStringLiteral("sif_dok IN (SELECT sif_dok FROM dobapart WHERE sif_ra = ?1)");
    s.sqlValues = {invoice};
    s.order = QStringLiteral("sif_dok");
    store::ReadTransaction read(c);
    return {lines.layout(), lines.select(s)};
}

const QString& invoicesWithTerms() {
    static const QString select =
        QStringLiteral("SELECT r.*, v.dni_va FROM racu r "
                       "LEFT JOIN sifranti.valu v ON v.sif_va = r.sif_va ORDER BY r.sif_dok");
    return select;
}

bool invoicePaid(const store::Row& invoice) {
    return invoice[col::znesek] == invoice[col::placano];
}

bool invoiceOverdue(const store::Row& invoice, const QDate& today) {
    const QDate date = invoice[col::datum_dok];
    const std::int64_t days = invoice[col::dni_va].toInt64();
    // An invoice of 1 March with 15 days is due on 16 March and overdue from the 17th. The row
    // must carry dni_va, as invoicesWithTerms() selects it.
    return !invoicePaid(invoice) && date.isValid() && date.addDays(days) < today;
}

} // namespace zop::books::sales
