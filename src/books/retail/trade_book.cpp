/*
 * Builds the trade books as rows in memory. For the retail and services books, lines of documents
 * and journal runs become Entry values, stocked articles going to the one and the rest to the
 * other; rowsOf sorts the entries by date and number() fills in stev. The retail book first folds
 * what precedes its range into one opening row. Entries must be pushed in the order wanted within
 * a day, because the sort is stable and keeps it. The wholesale book takes another path and copies
 * the rows of a temp view.
 */
#include "books/retail/trade_book.h"

#include "books/retail/book_sources.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "core/format.h"
#include "store/ddl.h"
#include "store/sqlite.h"
#include "store/sqlite_table.h"
#include "store/stored.h"

#include <algorithm>

namespace zop::books::retail {

namespace {

// One row of a book before it is placed: rows of one date keep the order they were made in.
struct Entry {
    QDate date;
    QString text;
    // zne6 and zne7 add to the balance (value without VAT, and its VAT), zne9 and zne10 take from
    // it (takings, and delivery notes). Discounts are entered as a zne6 with its sign turned.
    Decimal zne6, zne7, zne9, zne10;
    Decimal balance() const { return zne6 + zne7 - zne9 - zne10; }
};

QString numbered(const char* text, std::int64_t number) {
    return QString::fromUtf8(text) + QString::number(number);
}

// Retail value with VAT split into the value without VAT and the VAT it contains.
struct RetailValue {
    Decimal net, vat;
    void add(const Decimal& value, const Decimal& rate) {
        // The value includes its VAT: 122 at 22 % contains 122 × 22 / 122 = 22, which leaves 100
        // net.
        const Decimal contained = value * rate / (rate + Decimal(100));
        net += value - contained;
        vat += contained;
    }
};

// Lines of stocked articles valued at retail, one entry per document that has any. A count's
// quantity is what was counted less the book quantity, its seventh column.
void retailDocuments(store::Connection& c, const Stocked& stocked, std::string_view sql, const char* text,
                     std::vector<Entry>& out, const BookProgress& progress, bool count = false) {
    RetailValue sum;
    bool any = false;
    walkDocuments(c, sql,
                  {[&](const store::Statement& st, std::string_view code) {
                       if (!stocked(code)) return;
                       any = true;
                       // 12 counted against 10 in the book gives 2; 8 against 10 gives −2, which
                       // lowers the balance.
                       const Decimal q = count ? numberAt(st, 3) - numberAt(st, 6) : numberAt(st, 3);
                       sum.add(q * numberAt(st, 4), numberAt(st, 5));
                   },
                   [&](std::int64_t number, const QDate& date) {
                       if (any) out.push_back({date, numbered(text, number), sum.net, sum.vat});
                       // Cleared after each document, even one that made no entry, because the
                       // next document adds to the same variables.
                       sum = {};
                       any = false;
                   },
                   count ? "invearti" : "prevarti"},
                  progress);
}

// Ordering by sif_dok brings the lines of one document together. The LEFT JOIN keeps a line whose
// header is missing, with a null date. The callbacks read the columns by position, so their order
// here must not change.
constexpr const char* receipts =
    "SELECT l.sif_dok, h.datum_dok, l.sif_ar, l.kolicina, l.mpcena, l.stopnja_da "
    "FROM prevarti l LEFT JOIN prevpart h ON h.sif_dok = l.sif_dok "
    "ORDER BY l.sif_dok, l.rowid";
constexpr const char* counts =
    "SELECT l.sif_dok, h.datum_dok, l.sif_ar, l.prejem, l.mpcena, l.stopnja_da, l.izdaja "
    "FROM invearti l LEFT JOIN invepart h ON h.sif_dok = l.sif_dok ORDER BY l.sif_dok, l.rowid";
// The sixth column here is the list price ncena, not a VAT rate as in the two queries above.
constexpr const char* notes = "SELECT l.sif_dok, h.datum_dok, l.sif_ar, l.kolicina, l.mpcena, l.ncena "
                              "FROM dobaarti l LEFT JOIN dobapart h ON h.sif_dok = l.sif_dok "
                              "ORDER BY l.sif_dok, l.rowid";

// Delivery notes: the value issued of the lines `taken`, and for stocked goods what they were sold
// below (or above) their list retail price.
void deliveryNotes(store::Connection& c, const Stocked& stocked, bool goods, std::vector<Entry>& issued,
                   std::vector<Entry>* discounts, const BookProgress& progress) {
    Decimal value, below;
    bool any = false, anyBelow = false;
    walkDocuments(c, notes,
                  {[&](const store::Statement& st, std::string_view code) {
                       if (stocked(code) != goods) return;
                       any = true;
                       const Decimal q = numberAt(st, 3), sold = q * numberAt(st, 4),
                                     list = numberAt(st, 5) * q;
                       value += sold;
                       // Two pieces sold at 90 with a list price of 100 issue 180 and add 20 to
                       // below, so the two entries together lower the balance by 200, the list
                       // value. A price above the list makes below negative and the discount entry
                       // positive.
                       if (list != sold) {
                           anyBelow = true;
                           below += list - sold;
                       }
                   },
                   [&](std::int64_t number, const QDate& date) {
                       if (any) issued.push_back({date, numbered("IZDAJA ŠT. ", number), {}, {}, {}, value});
                       if (discounts && anyBelow)
                           discounts->push_back({date, numbered("POPUST PO DOB. ", number), -below});
                       value = below = {};
                       any = anyBelow = false;
                   },
                   "dobaarti"},
                  progress);
}

PrintRows rowsOf(store::Connection& c, std::vector<Entry>& entries) {
    // Entries without a date sort before the dated ones, which keeps the retail book's opening row
    // at the top.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.date.isValid() && b.date.isValid() ? a.date < b.date : !a.date.isValid() && b.date.isValid();
    });
    PrintRows out;
    out.layout = store::SqliteTable(c, tables::evid).layout();
    std::int64_t n = 0;
    for (const Entry& e : entries) {
        store::Row r = store::Row::blank(out.layout, QDate());
        r.setRecno(++n);
        r.set(col::partner, e.text);
        r.set(col::datum_k, e.date);
        r.set(col::datum, e.date);
        r.set(col::zne6, e.zne6);
        r.set(col::zne7, e.zne7);
        r.set(col::zne9, e.zne9);
        r.set(col::zne10, e.zne10);
        out.rows.push_back(std::move(r));
    }
    return out;
}

void number(PrintRows& book, int from) {
    // Rows before `from` get no number: with 1, the opening row is passed over and the row after
    // it becomes 1. Padding on the left makes the text sort as the numbers do.
    for (size_t i = size_t(from); i < book.rows.size(); ++i)
        book.rows[i].set(col::stev, QString::number(i + 1 - size_t(from)).rightJustified(10));
}

} // namespace

PrintRows retailTradeBook(store::Connection& c, const QDate& datum1, const QDate& datum2,
                          const BookProgress& progress) {
    // One read transaction spans the stages, so a document stored by another station meanwhile
    // cannot show up in some of them only.
    store::ReadTransaction read(c);
    const Stocked stocked(c);
    std::vector<Entry> made;
    progress.at(1);
    RetailValue opening;
    store::Statement st =
        c.prepare("SELECT sif_ar, kolicina, mpcena, stopnja_da FROM zacearti ORDER BY rowid");
    while (st.step())
        if (stocked(st.utf8(0))) opening.add(numberAt(st, 1) * numberAt(st, 2), numberAt(st, 3));
    // Has no date, so the loop below puts it into the carried balance whatever the range.
    made.push_back({QDate(), QStringLiteral("ZAČETNO STANJE"), opening.net, opening.vat});

    progress.at(2);
    retailDocuments(c, stocked, receipts, "KALKULACIJA ŠT.", made, progress);
    progress.at(3);
    const std::vector<JournalRun> runs = journalRuns(c, stocked, progress);
    for (const JournalRun& r : runs)
        if (r.anyGoods) made.push_back({r.date, QStringLiteral("INKASSO"), {}, {}, r.goods});
    progress.at(4);
    std::vector<Entry> noteDiscounts;
    deliveryNotes(c, stocked, true, made, &noteDiscounts, progress);
    progress.at(5);
    retailDocuments(c, stocked, counts, "INVENTURA ŠT. ", made, progress, true);
    // The discounts were read with the notes and the takings they belong to.
    progress.at(6);
    made.insert(made.end(), noteDiscounts.begin(), noteDiscounts.end());
    progress.position(std::int64_t(noteDiscounts.size()), std::int64_t(noteDiscounts.size()));
    progress.at(7);
    for (size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].anyDiscount)
            made.push_back({runs[i].date, QStringLiteral("POPUST INKASSO"), -runs[i].discounts});
        progress.position(std::int64_t(i + 1), std::int64_t(runs.size()));
    }

    Decimal carried;
    std::vector<Entry> kept;
    for (const Entry& e : made) {
        if (datum2.isValid() && e.date.isValid() && e.date > datum2) continue;
        // With datum1 at 1 February, an opening stock of 1000, and receipts of 200 and takings of
        // 150 in January, 1050 is carried. Entries without a date are carried too; without datum1
        // they are the only ones.
        if (!e.date.isValid() || (datum1.isValid() && e.date < datum1))
            carried += e.balance();
        else
            kept.push_back(e);
    }
    // The one undated entry in kept, so it sorts to index 0, where number(book, 1) leaves it
    // without a number. The balance goes whole into zne6, not split into value and VAT.
    kept.insert(kept.begin(),
                Entry{QDate(), (QStringLiteral("ZAČETNO STANJE ") + formatDate(datum1)).trimmed(), carried});
    PrintRows book = rowsOf(c, kept);
    number(book, 1);
    return book;
}

PrintRows servicesTradeBook(store::Connection& c, const BookProgress& progress) {
    store::ReadTransaction read(c);
    const Stocked stocked(c);
    std::vector<Entry> made;
    progress.at(1);
    for (const JournalRun& r : journalRuns(c, stocked, progress))
        if (r.anyServices) made.push_back({r.date, QStringLiteral("INKASSO"), {}, {}, r.services});
    progress.at(2);
    deliveryNotes(c, stocked, false, made, nullptr, progress);
    PrintRows book = rowsOf(c, made);
    // There is no opening row here, so numbering starts at the first row.
    number(book, 0);
    return book;
}

PrintRows wholesaleTradeBook(store::Connection& c) {
    store::ReadTransaction read(c);
    PrintRows out;
    out.layout = store::readLayout(c, QStringLiteral("temp"), QStringLiteral("MALOTRDE"));
    // SQLite keeps the temp schema per connection, so c must be the connection in which MALOTRDE
    // was made.
    store::Statement st = c.prepare("SELECT * FROM temp.MALOTRDE");
    std::int64_t n = 0;
    while (st.step()) {
        std::vector<store::Value> values;
        for (int i = 0; i < out.layout->size(); ++i)
            values.push_back(store::readValue(st, i, out.layout->column(i), out.layout->table()));
        out.rows.emplace_back(out.layout, ++n, std::move(values));
    }
    return out;
}

} // namespace zop::books::retail
