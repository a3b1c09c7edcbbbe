/*
 * Turns an invoice into one row of the book of issued invoices. handToVatBook opens the write
 * scope and gives handOver a callback, which has bookAmounts split the invoice and then writes the
 * row. Only a status of Done is committed, so the row stands or falls with the rest of the
 * hand-over.
 */
#include "books/transfers/vat_book.h"

#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/settings.h"
#include "books/station.h"
#include "books/transfers/hand_over.h"
#include "store/installation.h"
#include "store/sqlite.h"
#include "store/sqlite_table.h"

namespace zop::books::transfers {

// The buyer's kind holds for the whole invoice, so either the nz or the dz amounts stay zero;
// exempt nets go to promet_bre for both.
BookAmounts bookAmounts(const Invoice& inv, int decimals) {
    BookAmounts b;
    const bool dz = inv.buyerTaxpayer;
    for (const InvoiceLine& l : inv.lines) {
        const Decimal net = l.net(), vat = l.vat();
        const TaxCode code = taxCode(l.sif_da);
        if (code == TaxCode::Full) {
            (dz ? b.promet_dz_19 : b.promet_nz_19) += net;
            (dz ? b.davek_dz_19 : b.davek_nz_19) += vat;
        } else if (code == TaxCode::Reduced) {
            (dz ? b.promet_dz_8 : b.promet_nz_8) += net;
            (dz ? b.davek_dz_8 : b.davek_nz_8) += vat;
        } else if (code == TaxCode::Exempt) {
            b.promet_bre += net;
        } else {
            // Such a line is in none of the amounts, promet included; the count lets the caller
            // report it.
            ++b.leftOut;
        }
    }
    Decimal* parts[] = {&b.promet_nz_19, &b.davek_nz_19, &b.promet_nz_8, &b.davek_nz_8, &b.promet_dz_19,
                        &b.davek_dz_19,  &b.promet_dz_8, &b.davek_dz_8,  &b.promet_bre};
    // Rounding before summing keeps promet equal to the columns it stands beside. With two
    // decimals, 10.004 and 2.004 become 10.00 and 2.00 and give 12.00, where rounding their sum
    // would give 12.01.
    for (Decimal* p : parts) {
        *p = p->rounded(decimals);
        b.promet += *p;
    }
    return b;
}

HandOver handToVatBook(const Station& station, std::int64_t invoice) {
    store::Connection& c = station.connection();
    HandOver h;
    h.invoice = invoice;
    // Tested before the write scope opens, so a missing database costs no lock.
    if (!c.hasSchema(QStringLiteral("ulb"))) {
        h.status = HandOver::NoTarget;
        h.target = QStringLiteral("Prenos ni narejen. Ni baze knjige izdanih računov ") +
                   station.installation().ulb();
        return h;
    }
    const int decimals = books::totalDecimals(station.installation().poda());
    store::WriteScope scope(c);
    // The result replaces h whole, the invoice number set above included.
    h = handOver(c, invoice, Book::Register, [&](const Invoice& inv, HandOver& out) {
        BookAmounts b = bookAmounts(inv, decimals);
        out.leftOut = b.leftOut;
        store::SqliteTable book(c, tables::knjigair);
        store::Row r = book.blank(inv.date);
        r.set(col::sif_dok, Decimal(inv.number));
        r.set(col::datum_dok, inv.date);
        r.set(col::datum_knj, inv.date);
        r.set(col::datum_dob, inv.date);
        // Longer names and tax numbers are cut, to 30 and 20 characters.
        r.set(col::naz_pp, inv.buyerName.left(30));
        r.set(col::davcna_st, inv.buyerTaxNumber.left(20));
        // Points into b, which lives until the callback ends.
        const std::pair<NumberCol, const Decimal*> amounts[] = {
            {col::promet_nz_19, &b.promet_nz_19}, {col::davek_nz_19, &b.davek_nz_19},
            {col::promet_nz_8, &b.promet_nz_8},   {col::davek_nz_8, &b.davek_nz_8},
            {col::promet_dz_19, &b.promet_dz_19}, {col::davek_dz_19, &b.davek_dz_19},
            {col::promet_dz_8, &b.promet_dz_8},   {col::davek_dz_8, &b.davek_dz_8},
            {col::promet_bre, &b.promet_bre},     {col::promet, &b.promet}};
        for (const auto& [key, value] : amounts)
            r.set(key, *value);
        // Has to precede the use of recno() below, hence an insert followed by an update of the
        // same row.
        book.insert(r);
        // The row's own place in the book, known once it stands there.
        r.set(col::zap_st, Decimal(r.recno()));
        book.update(r);
    });
    // With any other status the scope ends uncommitted.
    if (h.status == HandOver::Done) scope.commit();
    return h;
}

} // namespace zop::books::transfers
