/*
 * Moves the closed journal lines into the book of issued invoices as daily sums. handOverTakings
 * reads the waiting lines, has takingsRows group them by kind of customer and date, appends a book
 * row for each group and then marks the lines. Reading, appending and marking share one write
 * scope, and the mark is what keeps a line from being taken again.
 */
#include "books/transfers/takings.h"

#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/transfers/invoice.h"
#include "store/sqlite.h"
#include "store/sqlite_table.h"

#include <map>

namespace zop::books::transfers {

namespace {

// Used both to read the lines and to mark them, so a change to the condition reaches both and they
// keep meaning the same lines.
const char* const waiting = "FROM main.malodnev WHERE prenos_ir = 0 AND zakljuc = 1";

// znesek includes the VAT: a Full line of 119.00 with davek 19.00 adds 100.00 to net19, 19.00 to
// vat19 and 119.00 to total. An Exempt line goes in whole, and one with code Other counts in total
// and lines only.
void add(TakingsRow& r, const TakingsLine& l) {
    switch (taxCode(l.sif_da)) {
    case TaxCode::Full:
        r.net19 += l.znesek - l.davek;
        r.vat19 += l.davek;
        break;
    case TaxCode::Reduced:
        r.net8 += l.znesek - l.davek;
        r.vat8 += l.davek;
        break;
    case TaxCode::Exempt:
        r.exempt += l.znesek;
        break;
    case TaxCode::Other:
        break;
    }
    r.total += l.znesek;
    ++r.lines;
}

// The rowid order decides which line opens a group, and with it the close number and the order of
// the book rows.
std::vector<TakingsLine> waitingLines(store::Connection& c) {
    store::Statement st =
        c.prepare(std::string("SELECT datum_dok, sif_zak, sif_da, znesek, davek, davcni_zav ") + waiting +
                  " ORDER BY rowid");
    std::vector<TakingsLine> out;
    while (st.step()) {
        TakingsLine l;
        l.date = QDate::fromString(st.text(0), Qt::ISODate);
        l.close = st.integer(1);
        l.sif_da = st.text(2);
        // N(19,2): stored in hundredths
        l.znesek = Decimal::fromStored(st.integer(3), 2);
        l.davek = Decimal::fromStored(st.integer(4), 2);
        l.buyerKind = int(st.integer(5));
        out.push_back(std::move(l));
    }
    return out;
}

void append(store::SqliteTable& book, const TakingsRow& t) {
    store::Row r = book.blank(t.date);
    r.set(col::sif_dok, Decimal(t.close));
    r.set(col::datum_dok, t.date);
    r.set(col::datum_knj, t.date);
    r.set(col::datum_dob, t.date);
    r.set(col::naz_pp, t.taxpayers ? QStringLiteral("IZTRŽEK DZ") : QStringLiteral("IZTRŽEK"));
    // The flag picks the dz or the nz columns; the other set keeps what blank() gave it.
    // promet_bre and promet serve both kinds.
    r.set(t.taxpayers ? col::promet_dz_19 : col::promet_nz_19, t.net19);
    r.set(t.taxpayers ? col::davek_dz_19 : col::davek_nz_19, t.vat19);
    r.set(t.taxpayers ? col::promet_dz_8 : col::promet_nz_8, t.net8);
    r.set(t.taxpayers ? col::davek_dz_8 : col::davek_nz_8, t.vat8);
    r.set(col::promet_bre, t.exempt);
    r.set(col::promet, t.total);
    // Inserted first and updated after, because recno() is needed for zap_st.
    book.insert(r);
    r.set(col::zap_st, Decimal(r.recno())); // the row's own place in the book
    book.update(r);
}

} // namespace

std::vector<TakingsRow> takingsRows(const std::vector<TakingsLine>& lines) {
    std::vector<TakingsRow> out;
    for (bool taxpayers : {false, true}) {
        // Begun anew in each pass, so a date with both kinds of customers gets two rows.
        std::map<QDate, size_t> rowOf;
        for (const TakingsLine& l : lines) {
            if ((l.buyerKind == 2) != taxpayers) continue;
            // Stores the index that a new row is about to get; an index stays good when the vector
            // grows. Lines of days A, B, A open rows 0 and 1, and the third adds to row 0.
            auto [at, fresh] = rowOf.try_emplace(l.date, out.size());
            if (fresh) {
                TakingsRow r;
                r.taxpayers = taxpayers;
                r.close = l.close;
                r.date = l.date;
                out.push_back(r);
            }
            add(out[at->second], l);
        }
    }
    return out;
}

TakingsOutcome handOverTakings(store::Connection& c) {
    TakingsOutcome o;
    if (!c.hasSchema(QStringLiteral("ulb"))) {
        o.noRegister = true;
        return o;
    }
    // Begun as a writer: the lines read are the lines marked, whatever another station does.
    store::WriteScope scope(c);
    std::vector<TakingsLine> lines = waitingLines(c);
    // Leaves without a commit, as nothing was written.
    if (lines.empty()) return o;
    o.rows = takingsRows(lines);
    store::SqliteTable book(c, tables::knjigair);
    for (const TakingsRow& r : o.rows)
        append(book, r);
    // Must run after the reading, since it changes the very column that the condition tests.
    c.exec(std::string("UPDATE main.malodnev SET prenos_ir = 1 WHERE rowid IN (SELECT rowid ") + waiting +
           ")");
    scope.commit();
    o.lines = std::int64_t(lines.size());
    return o;
}

} // namespace zop::books::transfers
