/*
 * Gathers takings and deposits into one list of entries, sorts it by date, and splits it into the
 * sums brought forward and the entries to print, which become rows in the layout of maloblag. Both
 * tables are read in one transaction, so they show the same state. The takings must be gathered
 * first: the stable sort keeps that order within a day.
 */
#include "books/retail/cash_book.h"

#include "books/retail/book_sources.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "store/sqlite.h"
#include "store/sqlite_table.h"

#include <algorithm>

namespace zop::books::retail {

namespace {

// One movement of the till. The takings fill only `in` and the deposits only `out`; the other
// stays zero.
struct Entry {
    QDate date;
    QString text;
    Decimal in, out;
};

QDate dateAt(const store::Statement& st, int column) {
    return QDate::fromString(st.text(column), Qt::ISODate);
}

void takings(store::Connection& c, std::vector<Entry>& out, const BookProgress& progress) {
    // The journal is summed in date order along its index: how far it has come is told in days.
    QDate first, last;
    if (progress.read) {
        // Apart, so that each is read off the index's end.
        store::Statement span =
            c.prepare("SELECT (SELECT min(datum_dok) FROM malodnev), (SELECT max(datum_dok) FROM malodnev)");
        if (span.step()) first = dateAt(span, 0), last = dateAt(span, 1);
    }
    // Both ends count, so 1 to 3 March is 3 days. Without a valid span it is 0 and the loop
    // reports nothing.
    const std::int64_t days = first.isValid() && last.isValid() ? first.daysTo(last) + 1 : 0;
    // Summed as stored, exactly: the journal's amounts are whole hundredths.
    store::Statement st = c.prepare(
        "SELECT datum_dok, sum(znesek) AS znesek FROM malodnev GROUP BY datum_dok ORDER BY datum_dok");
    while (st.step()) {
        const QDate date = dateAt(st, 0);
        // A sum has no declared type in SQLite, so the decimals come from the definition of the
        // journal's column.
        out.push_back({date, QStringLiteral("INKASSO "),
                       Decimal::fromStored(st.integer(1), tables::malodnev.column("znesek")->decimals)});
        // Passed on directly, because position() lets through only every 1024th step and the end,
        // which would hide most days.
        if (progress.read && days > 0 && date.isValid()) progress.read(first.daysTo(date) + 1, days);
    }
    progress.position(days, days);
}

void deposits(store::Connection& c, std::vector<Entry>& out, const BookProgress& progress) {
    store::SqliteTable t(c, tables::malopolo);
    const std::pair<NumberCol, const char*> fixed[] = {{col::pologgot, "POLOG GOTOVINE"},
                                                       {col::pologceki, "POLOG ČEKI"},
                                                       {col::pologkart, "POLOG KREDITNE KARTICE"}};
    // These amounts take their text from the name column beside them in the same row, while the
    // fixed ones above carry a set text.
    const std::pair<NumberCol, TextCol> named[] = {{col::polog_dr1, col::polog_dr1n},
                                                   {col::polog_dr2, col::polog_dr2n},
                                                   {col::polog_dr3, col::polog_dr3n}};
    const std::vector<store::Row> all = t.select({});
    std::int64_t done = 0;
    for (const store::Row& d : all) {
        progress.position(++done, std::int64_t(all.size()));
        const QDate date = d[col::datum_dok];
        // A zero amount makes no entry, so one row of malopolo gives between none and six.
        for (const auto& [amount, text] : fixed)
            if (!d[amount].isZero()) out.push_back({date, QString::fromUtf8(text), {}, d[amount]});
        for (const auto& [amount, name] : named)
            if (!d[amount].isZero()) out.push_back({date, d[name], {}, d[amount]});
    }
    progress.position(done, done);
}

} // namespace

CashBook cashBook(store::Connection& c, const QDate& datum1, const QDate& datum2,
                  const BookProgress& progress) {
    std::vector<Entry> made;
    {
        store::ReadTransaction read(c);
        progress.at(1);
        takings(c, made, progress);
        progress.at(2);
        deposits(c, made, progress);
    }
    // Entries without a date come before all dated ones, and two without a date count as equal,
    // which keeps the ordering consistent for the sort.
    std::stable_sort(made.begin(), made.end(), [](const Entry& a, const Entry& b) {
        return a.date.isValid() && b.date.isValid() ? a.date < b.date : !a.date.isValid() && b.date.isValid();
    });
    CashBook book;
    std::vector<const Entry*> kept;
    for (const Entry& e : made) {
        // With datum1 at 1 March, an entry of 28 February goes into the sums and one of 1 March is
        // kept. An entry without a date counts as earlier than datum1.
        if (datum1.isValid() && (!e.date.isValid() || e.date < datum1)) {
            book.prej1 += e.in;
            book.izda1 += e.out;
        } else if (datum2.isValid() && e.date.isValid() && e.date <= datum2) {
            // Points into `made`, which must not grow or be reordered from here on.
            kept.push_back(&e);
        }
    }
    // Set before the early return, so that a book without rows still has its columns.
    book.rows.layout = store::SqliteTable(c, tables::maloblag).layout();
    // The sums brought forward are returned even here, but the opening row is not made.
    if (!datum2.isValid()) return book;
    const Entry opening{QDate(), QStringLiteral("ZAČETNO STANJE"), book.prej1, book.izda1};
    kept.insert(kept.begin(), &opening);
    for (const Entry* e : kept) {
        store::Row r = store::Row::blank(book.rows.layout, QDate());
        r.setRecno(std::int64_t(book.rows.rows.size()) + 1);
        r.set(col::datum_dok, e->date);
        r.set(col::tekst, e->text);
        r.set(col::prejemek, e->in);
        r.set(col::izdatek, e->out);
        book.rows.rows.push_back(std::move(r));
    }
    return book;
}

} // namespace zop::books::retail
