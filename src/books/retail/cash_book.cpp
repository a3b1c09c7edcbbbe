#include "books/retail/cash_book.h"

#include "books/retail/book_sources.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "store/sqlite.h"
#include "store/sqlite_table.h"

#include <algorithm>

namespace zop::books::retail {

namespace {

struct Entry {
    QDate date;
    QString text;
    Decimal in, out;
};

void takings(store::Connection& c, std::vector<Entry>& out) {
    // Summed as stored, exactly: the journal's amounts are whole hundredths.
    store::Statement st = c.prepare(
        "SELECT datum_dok, sum(znesek) AS znesek FROM malodnev GROUP BY datum_dok ORDER BY datum_dok");
    while (st.step())
        out.push_back({QDate::fromString(st.text(0), Qt::ISODate), QStringLiteral("INKASSO "),
                       Decimal::fromStored(st.integer(1), tables::malodnev.column("znesek")->decimals)});
}

void deposits(store::Connection& c, std::vector<Entry>& out) {
    store::SqliteTable t(c, tables::malopolo);
    const std::pair<NumberCol, const char*> fixed[] = {{col::pologgot, "POLOG GOTOVINE"},
                                                       {col::pologceki, "POLOG ČEKI"},
                                                       {col::pologkart, "POLOG KREDITNE KARTICE"}};
    const std::pair<NumberCol, TextCol> named[] = {{col::polog_dr1, col::polog_dr1n},
                                                   {col::polog_dr2, col::polog_dr2n},
                                                   {col::polog_dr3, col::polog_dr3n}};
    for (const store::Row& d : t.select({})) {
        const QDate date = d[col::datum_dok];
        for (const auto& [amount, text] : fixed)
            if (!d[amount].isZero()) out.push_back({date, QString::fromUtf8(text), {}, d[amount]});
        for (const auto& [amount, name] : named)
            if (!d[amount].isZero()) out.push_back({date, d[name], {}, d[amount]});
    }
}

} // namespace

CashBook cashBook(store::Connection& c, const QDate& datum1, const QDate& datum2) {
    std::vector<Entry> made;
    {
        store::ReadTransaction read(c);
        takings(c, made);
        deposits(c, made);
    }
    std::stable_sort(made.begin(), made.end(), [](const Entry& a, const Entry& b) {
        return a.date.isValid() && b.date.isValid() ? a.date < b.date : !a.date.isValid() && b.date.isValid();
    });
    CashBook book;
    std::vector<const Entry*> kept;
    for (const Entry& e : made) {
        if (datum1.isValid() && (!e.date.isValid() || e.date < datum1)) {
            book.prej1 += e.in;
            book.izda1 += e.out;
        } else if (datum2.isValid() && e.date.isValid() && e.date <= datum2) {
            kept.push_back(&e);
        }
    }
    book.rows.layout = store::SqliteTable(c, tables::maloblag).layout();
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
