/*
 * Turns the till's lines into journal rows within one write scope: it takes the number, discounts
 * and stamps each line, lowers the stock, puts the payments on the first line and inserts them
 * all. The work is done on a copy that replaces the caller's lines only after the commit, so an
 * exception on the way leaves them unchanged. The remaining functions prepare the buyer texts of a
 * payment and the values a receipt shows.
 */
#include "books/retail/sale.h"

#include "books/numbers.h"
#include "books/retail/tender.h"
#include "books/retail/till_line.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/stock/live_stock.h"
#include "store/sqlite.h"
#include "store/sqlite_table.h"

namespace zop::books::retail {

namespace {

// The glue appears only between two texts that are not blank, so a missing part leaves no stray
// comma or space.
QString joined(const QString& a, const QString& b, const QString& glue) {
    const QString x = a.trimmed(), y = b.trimmed();
    return x.isEmpty() ? y : y.isEmpty() ? x : x + glue + y;
}

void lowerStock(store::SqliteTable& articles, const store::Row& line) {
    store::Select s;
    s.where(col::sif_ar, store::Condition::Eq, line[col::sif_ar]);
    s.limit = 1;
    // The article is read afresh for every line, so a second line of the same article starts from
    // the stock the first one left.
    std::vector<store::Row> found = articles.select(s);
    // An unknown article or one not kept in stock is still sold; only its stock is not touched.
    if (found.empty() || !found.front()[col::skl_ar]) return;
    stock::issue(found.front(), line[col::kolicina]);
    articles.update(found.front());
}

} // namespace

std::int64_t recordSale(store::Connection& c, std::vector<store::Row>& lines, const Payment& payment) {
    // Returns before the write scope opens, so no number is used up.
    if (lines.empty()) return 0;
    std::vector<store::Row> sold = lines;
    const bool foreign = !payment.currency.trimmed().isEmpty() && payment.currency.trimmed() != u"SIT";
    // The counter's row is taken first: a second till waits here and then reads the raised number,
    // and reads every article's stock after this one has lowered it.
    store::WriteScope scope(c);
    const std::int64_t number = takeNumber(c, QStringLiteral("MALO"));
    store::SqliteTable articles(c, tables::arti), journal(c, tables::malodnev);
    for (store::Row& l : sold) {
        // Discounting the copy matters: when storing fails and the sale is tried again, the lines
        // are not discounted twice.
        applyDiscount(l);
        l.set(col::sif_dok, Decimal(number));
        l.set(col::vrsta1, payment.buyer[0].left(50));
        l.set(col::vrsta2, payment.buyer[1].left(50));
        l.set(col::vrsta3, payment.buyer[2].left(50));
        l.set(col::davcni_zav_n, Decimal(payment.buyerKind));
        if (foreign) {
            l.set(col::sif_de, payment.currency.trimmed());
            l.set(col::tecaj_de, payment.rate);
        }
        lowerStock(articles, l);
    }
    // The payments stand on one line only, so that a sum over the journal counts them once per
    // receipt.
    store::Row& first = sold.front();
    // What the drawer holds, in tolars: every sum of the takings adds these as they stand.
    const Decimal rate = foreign ? payment.rate : Decimal(1);
    first.set(col::gotovina, tolarValue(payment.gotovina, rate));
    first.set(col::cek, tolarValue(payment.cek, rate));
    first.set(col::kartica, tolarValue(payment.kartica, rate));
    first.set(col::bon, tolarValue(payment.bon, rate));
    if (!payment.kartica.isZero()) first.set(col::kartica_vr, Decimal(payment.card));
    for (store::Row& l : sold) {
        l.setRecno(0); // a line of the till's buffer: a new journal row
        journal.insert(l);
    }
    scope.commit();
    lines = std::move(sold);
    return number;
}

std::map<QString, store::Value> receiptVariables(store::Connection& c, const Decimal& owed) {
    store::SqliteTable currencies(c, tables::deen);
    store::Select s;
    s.where(col::sif_de, store::Condition::Eq, QStringLiteral("EUR"));
    s.limit = 1;
    const std::vector<store::Row> eur = currencies.select(s);
    const Decimal rate = eur.empty() ? Decimal() : Decimal(eur.front()[col::tecaj_de]);
    // The zero rate is caught here because askedIn would answer the tolar amount unchanged, and
    // that would be shown as euros.
    return {{QStringLiteral("pzaplacilo"), owed},
            {QStringLiteral("peur"), rate.isZero() ? Decimal() : askedIn(owed, rate)}};
}

// Rounded once, after adding: lines of 0.40 and 0.40 make 0.80 and so 1 tolar, while rounding each
// line would give 0.
Decimal owedOf(const std::vector<store::Row>& stored) {
    Decimal sum;
    for (const store::Row& l : stored)
        sum += l[col::kolicina] * l[col::mpcena];
    return sum.rounded(0);
}

// Each text is cut to 50 characters after joining, so a long first part can push out the second.
std::array<QString, 3> buyerOf(const store::Row& p) {
    return {joined(p[col::naz_pl_pp], p[col::naz1_pl_pp], QStringLiteral(" ")).left(50),
            joined(p[col::nas_pl_pp], p[col::kraj_pl_pp], QStringLiteral(", ")).left(50),
            (QStringLiteral("ID ŠT. KUPCA:") + p[col::davcna_st].trimmed()).left(50)};
}

std::array<QString, 3> noBuyer() {
    return {QString(), QString(), QStringLiteral("ID številka:").leftJustified(50, QLatin1Char(' '))};
}

} // namespace zop::books::retail
