/*
 * Reads the journal and the document lines in one pass each and cuts them into groups wherever the
 * key changes. A group is closed when the first row of the next one arrives, and the last group
 * after the loop, so the row order decides what belongs together. Rows are counted beforehand only
 * when progress is listened to.
 */
#include "books/retail/book_sources.h"

#include "store/sqlite.h"
#include "store/stored.h"

namespace zop::books::retail {

namespace {

int decimalsOf(const store::Statement& st, int column) {
    return store::columnOfSqlType(st.columnName(column), st.declaredType(column)).decimals;
}

QDate dateOf(std::string_view iso) {
    return QDate::fromString(QString::fromLatin1(iso.data(), qsizetype(iso.size())), Qt::ISODate);
}

std::int64_t rowsOf(store::Connection& c, const std::string& table) {
    store::Statement st = c.prepare("SELECT count(*) FROM " + table);
    return st.step() ? st.integer(0) : 0;
}

} // namespace

Stocked::Stocked(store::Connection& c) {
    // An article whose skl_ar is null fails the comparison too and is left out.
    store::Statement st = c.prepare("SELECT sif_ar FROM sifranti.arti WHERE skl_ar <> 0");
    while (st.step())
        codes_.emplace(st.utf8(0));
}

Decimal numberAt(const store::Statement& st, int column) {
    return Decimal::fromStored(st.integer(column), decimalsOf(st, column));
}

std::vector<JournalRun> journalRuns(store::Connection& c, const Stocked& stocked,
                                    const BookProgress& progress) {
    const std::int64_t total = progress.read ? rowsOf(c, "malodnev") : 0;
    std::int64_t done = 0;
    store::Statement st = c.prepare("SELECT datum_dok, sif_ar, znesek, rabat FROM malodnev ORDER BY rowid");
    const int znesek = decimalsOf(st, 2), rabat = decimalsOf(st, 3);
    // 100 % in the scale of the stored discounts, so that it compares with the raw integers: 10000
    // for two decimals.
    const std::int64_t whole = Decimal(100).scaledTo(rabat);
    std::vector<JournalRun> runs;
    std::string date;
    std::int64_t goods = 0, services = 0; // as stored, summed exactly
    // Does nothing before the first run. The sums go back to zero here so that the next run starts
    // empty.
    auto close = [&] {
        if (runs.empty()) return;
        runs.back().goods = Decimal::fromStored(goods, znesek);
        runs.back().services = Decimal::fromStored(services, znesek);
        goods = services = 0;
    };
    while (st.step()) {
        progress.position(++done, total);
        // Only the row before is compared, so a date that returns later opens a run of its own:
        // dates 1, 2, 1 give three runs.
        if (runs.empty() || st.utf8(0) != date) {
            close();
            date = st.utf8(0);
            runs.push_back({dateOf(date)});
        }
        JournalRun& run = runs.back();
        const bool isGoods = stocked(st.utf8(1));
        const std::int64_t amount = st.integer(2), discount = st.integer(3);
        (isGoods ? goods : services) += amount;
        (isGoods ? run.anyGoods : run.anyServices) = true;
        if (discount == 0) continue;
        run.anyDiscount = true;
        // The amount is already discounted: 900 at 10 % gives 900 × 10 / 90 = 100. A discount of
        // 100 % would divide by zero.
        if (isGoods && discount != whole) {
            const Decimal r = Decimal::fromStored(discount, rabat);
            run.discounts += Decimal::fromStored(amount, znesek) * r / (Decimal(100) - r);
        }
    }
    close();
    progress.position(done, total);
    return runs;
}

void walkDocuments(store::Connection& c, std::string_view sql, const DocumentWalk& walk,
                   const BookProgress& progress) {
    const std::int64_t total = progress.read && walk.lines ? rowsOf(c, walk.lines) : 0;
    std::int64_t done = 0;
    store::Statement st = c.prepare(sql);
    bool open = false;
    std::int64_t number = 0;
    QDate date;
    while (st.step()) {
        // Closed before number and date are overwritten, since `close` needs those of the finished
        // document. The `open` flag, not a special number, marks that there is one.
        if (open && st.integer(0) != number) walk.close(number, date);
        if (!open || st.integer(0) != number) {
            number = st.integer(0);
            // The date is taken from the document's first row; a null gives an invalid date.
            date = dateOf(st.isNull(1) ? std::string_view() : st.utf8(1));
            open = true;
        }
        walk.line(st, st.utf8(2));
        progress.position(++done, total);
    }
    if (open) walk.close(number, date);
    progress.position(done, total);
}

} // namespace zop::books::retail
