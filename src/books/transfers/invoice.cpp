/*
 * Assembles an invoice from its racu row, the payment term, the partner list and the lines of the
 * delivery notes that carry its number. Values stay unrounded here; the flags toLedger and
 * toRegister are passed on for the caller to test. pendingInvoices lists the numbers whose flag
 * for a book is still unset.
 */
#include "books/transfers/invoice.h"

#include "books/masterdata/prices.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "store/dbf_table.h"
#include "store/sqlite_table.h"

namespace zop::books::transfers {

namespace {

using store::Condition;
using store::Row;
using store::Select;

// Sets the limit on its own copy of the query, so the caller need not; no row gives nullopt.
std::optional<Row> first(store::SqliteTable& t, Select s) {
    s.limit = 1;
    std::vector<Row> rows = t.select(s);
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

template <class T> Select by(Col<T> key, const T& v, const char* order = "") {
    Select s;
    s.where(key, Condition::Eq, v);
    s.order = QString::fromLatin1(order);
    return s;
}

// An empty or unknown term counts as 0 days, which makes the invoice due on its own date.
int paymentDays(store::Connection& c, const QString& term) {
    if (term.isEmpty()) return 0;
    store::SqliteTable valu(c, tables::valu);
    std::optional<Row> r = first(valu, by(col::sif_va, term));
    return r ? int((*r)[col::dni_va].toInt64()) : 0;
}

void readBuyer(store::Connection& c, Invoice& inv) {
    store::SqliteTable part(c, tables::part);
    std::optional<Row> r = first(part, by(col::sif_pp, inv.partner, "sif_pp"));
    // A partner missing from the list is no failure: the buyer's fields keep their empty defaults.
    if (!r) return;
    inv.buyerName = (*r)[col::naz_pp];
    inv.buyerTaxNumber = (*r)[col::davcna_st];
    inv.buyerTaxpayer = (*r)[col::davcni_zav];
}

// Goes from the invoice to its notes by sif_ra, then from each note to its lines by sif_dok. An
// invoice without notes ends with no lines, which handOver reports as NoLines.
void readLines(store::Connection& c, Invoice& inv) {
    store::SqliteTable notes(c, tables::dobapart), lines(c, tables::dobaarti), arti(c, tables::arti);
    for (const Row& note : notes.select(by(col::sif_ra, Decimal(inv.number), "sif_dok")))
        for (const Row& l : lines.select(by(col::sif_dok, note[col::sif_dok]))) {
            InvoiceLine line{l[col::kolicina], l[col::cena], l[col::rabat], l[col::stopnja_da],
                             l[col::sif_da]};
            // The first row of a code, as a lookup by code finds it.
            std::optional<Row> a = first(arti, by(col::sif_ar, l[col::sif_ar]));
            // An article missing from the list counts as not stocked, so ledgerSums puts its net
            // among the sosnova sums.
            line.stocked = a && (*a)[col::skl_ar];
            inv.lines.push_back(std::move(line));
        }
}

} // namespace

// Only trailing blanks are dropped: a stored "1" padded to four characters is Full, while "10" or
// " 1" is Other.
TaxCode taxCode(const QString& sif_da) {
    const QString code = store::withoutTrailingBlanks(sif_da);
    if (code == QLatin1String("1")) return TaxCode::Full;
    if (code == QLatin1String("2")) return TaxCode::Reduced;
    if (code == QLatin1String("BREZ")) return TaxCode::Exempt;
    return TaxCode::Other;
}

Decimal InvoiceLine::net() const {
    return discounted(cena, rabat) * kolicina;
}

// Built on the unrounded net; rounding waits until ledgerRows has the sums.
Decimal InvoiceLine::vat() const {
    return vatOn(net(), stopnja_da);
}

std::optional<Invoice> readInvoice(store::Connection& c, std::int64_t number) {
    store::SqliteTable racu(c, tables::racu);
    std::optional<Row> r = first(racu, by(col::sif_dok, Decimal(number)));
    if (!r) return std::nullopt;
    Invoice inv;
    inv.number = number;
    inv.partner = (*r)[col::sif_pp];
    inv.date = (*r)[col::datum_dok];
    // Calendar days: 28 January with a term of 8 days falls due on 5 February. Without a date
    // there is no due date.
    inv.due = inv.date.isNull() ? inv.date : inv.date.addDays(paymentDays(c, (*r)[col::sif_va]));
    inv.toLedger = (*r)[col::prenos_jt];
    inv.toRegister = (*r)[col::prenos_ir];
    readBuyer(c, inv);
    readLines(c, inv);
    return inv;
}

std::vector<std::int64_t> pendingInvoices(store::Connection& c, Book book) {
    store::SqliteTable racu(c, tables::racu);
    Select s;
    s.where(book == Book::Ledger ? col::prenos_jt : col::prenos_ir, Condition::Eq, false);
    s.order = QStringLiteral("sif_dok");
    std::vector<std::int64_t> numbers;
    for (const Row& r : racu.select(s))
        numbers.push_back(r[col::sif_dok].toInt64());
    return numbers;
}

} // namespace zop::books::transfers
