/*
 * Posts a work order either to the general ledger's table in the database or to a file on a
 * diskette. Both routes use takeOrder to test and set the order's mark, workOrderPostings to make
 * the postings and fill to put them into rows. The mark is set inside the write scope, so it lasts
 * only when the commit is reached. The diskette file lies outside that transaction, and FileRows
 * keeps its rows in step with the mark.
 */
#include "books/transfers/work_order.h"

#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/settings.h"
#include "books/station.h"
#include "books/transfers/file_rows.h"
#include "core/error.h"
#include "store/dbf_table.h"
#include "store/installation.h"
#include "store/sqlite.h"
#include "store/sqlite_table.h"

namespace zop::books::transfers {

namespace {

// What the postings need of the order, copied out by takeOrder; filled only when it answers Done.
struct Order {
    std::int64_t number = 0;
    QDate date;
    Decimal value;
};

// Within the caller's write: the order when it is stored and not yet handed over, then marked.
HandOver takeOrder(store::Connection& c, std::int64_t number, Order& order) {
    HandOver h;
    h.invoice = number;
    store::SqliteTable orders(c, tables::dobaproi);
    store::Select s;
    s.where(col::sif_dok, store::Condition::Eq, Decimal(number));
    std::vector<store::Row> found = orders.select(s);
    if (found.empty()) return h;
    store::Row& r = found.front();
    // The mark is read and set within the same write, so of two stations handing over one order
    // the second finds it marked.
    if (r[col::prenos_jt]) {
        h.status = HandOver::Already;
        return h;
    }
    order = {number, r[col::datum_dok], r[col::znesek]};
    r.set(col::prenos_jt, true);
    orders.update(r);
    h.status = HandOver::Done;
    return h;
}

void fill(store::Row& r, int counter, const Order& o, const Posting& p) {
    fillPosting(r, counter, workOrderVoucher(o.number), o.date, workOrderText(o.number), p);
}

// The two tables name this column differently, sif_protikon in the ledger and sif_proti in the
// file, so it is found by name. A missing one throws before the commit, and the order stays
// unmarked.
int counterColumn(const store::Table& t, const char* name) {
    const int i = t.layout()->indexOf(QString::fromLatin1(name));
    if (i < 0)
        throw Error(ErrorCode::Schema, QStringLiteral("Tabela %1 nima stolpca %2").arg(t.name(), name),
                    QStringLiteral("prenos naloga"), t.name());
    return i;
}

// The diskette file, when there is a diskette.
std::optional<QString> disketteFile(const Station& station) {
    // An error in resolving the path counts as no diskette: the ledger route then goes on without
    // it, and the diskette route answers NoTarget.
    try {
        return station.installation().resolve(QStringLiteral("a:\\promjt.dbf"));
    } catch (const Error&) {
        return std::nullopt;
    }
}

} // namespace

WorkOrderAccounts readWorkOrderAccounts(const QString& podaFile) {
    store::DbfTable poda(podaFile, &tables::poda);
    std::vector<store::Row> rows = poda.select({});
    WorkOrderAccounts a;
    // Without a settings row the defaults are returned, decimals included.
    if (rows.empty()) return a;
    const TextCol keys[] = {col::nalo_kon1, col::nalo_kon2, col::nalo_kon3, col::nalo_kon4};
    // The order of the keys matters: entries 0 and 1 are the debit and credit of the first pair, 2
    // and 3 those of the second. Trimming makes a blank account empty, which workOrderPostings
    // takes as not set.
    for (size_t i = 0; i < 4; ++i)
        a.account[i] = store::withoutTrailingBlanks(rows.front()[keys[i]]).trimmed();
    a.decimals = totalDecimals(podaFile);
    return a;
}

// Each account of a pair gets its own posting with the other as counter account. For 100.00 with
// the first pair set to A and B and the second empty, A gets 100.00 in debit and B 100.00 in
// credit.
std::vector<Posting> workOrderPostings(const Decimal& znesek, const WorkOrderAccounts& a) {
    const Decimal amount = znesek.rounded(a.decimals);
    std::vector<Posting> out;
    // Tested after rounding, so 0.004 with two decimals gives no postings.
    if (amount.isZero()) return out;
    for (size_t pair = 0; pair < 4; pair += 2) {
        const QString &debit = a.account[pair], &credit = a.account[pair + 1];
        if (!debit.isEmpty()) out.push_back({debit, credit, amount, Decimal()});
        if (!credit.isEmpty()) out.push_back({credit, debit, Decimal(), amount});
    }
    return out;
}

// Cut to ten characters, which leaves seven digits after the prefix: 12345678 gives DN 1234567.
QString workOrderVoucher(std::int64_t order) {
    return (QStringLiteral("DN ") + QString::number(order)).left(10);
}

QString workOrderText(std::int64_t order) {
    return QStringLiteral("DELOVNI NALOG ŠT. ") + QString::number(order);
}

std::vector<std::int64_t> pendingWorkOrders(store::Connection& c) {
    store::SqliteTable orders(c, tables::dobaproi);
    store::Select s;
    // Tests the same mark that takeOrder sets, so an order leaves this list once its hand-over is
    // committed.
    s.where(col::prenos_jt, store::Condition::Eq, false);
    s.order = QStringLiteral("sif_dok");
    std::vector<std::int64_t> numbers;
    for (const store::Row& r : orders.select(s))
        numbers.push_back(r[col::sif_dok].toInt64());
    return numbers;
}

HandOver handWorkOrderToLedger(const Station& station, std::int64_t number) {
    store::Connection& c = station.connection();
    if (!c.hasSchema(QStringLiteral("jt"))) {
        HandOver h;
        h.invoice = number;
        h.status = HandOver::NoTarget;
        h.target = QStringLiteral("Prenos ni narejen. Ni baze glavne knjige ") + station.installation().jt();
        return h;
    }
    // A diskette hand-over killed before its end: its rows taken out while its order is unmarked.
    if (std::optional<QString> path = disketteFile(station); path && leftBehind(*path)) {
        // In a block of its own, so that the file is let go before the write scope opens.
        store::DbfTable file(*path, &tables::prenosjt);
        FileRows settled(c, {&file});
    }
    // Read before the write scope opens, so trouble with the settings file leaves the order
    // untouched.
    const WorkOrderAccounts accounts = readWorkOrderAccounts(station.installation().poda());
    store::WriteScope scope(c);
    Order order;
    HandOver h = takeOrder(c, number, order);
    // Returns without a commit, as takeOrder has changed nothing unless it answers Done.
    if (h.status != HandOver::Done) return h;
    store::SqliteTable promjt(c, tables::promjt);
    const int counter = counterColumn(promjt, "sif_protikon");
    for (const Posting& p : workOrderPostings(order.value, accounts)) {
        store::Row r = promjt.blank(order.date);
        fill(r, counter, order, p);
        promjt.insert(r);
    }
    scope.commit();
    return h;
}

HandOver handWorkOrderToDiskette(const Station& station, std::int64_t number) {
    // Set up as NoTarget for the early return below; takeOrder's result replaces it later.
    HandOver h;
    h.invoice = number;
    h.status = HandOver::NoTarget;
    h.target = QStringLiteral("Prenos ni narejen. Datoteke za prenos ni mogoče ustvariti");
    const std::optional<QString> path = disketteFile(station);
    if (!path || !fileReady(*path, tables::prenosjt)) return h; // no diskette, or one that takes no file
    const WorkOrderAccounts accounts = readWorkOrderAccounts(station.installation().poda());
    store::DbfTable file(*path, &tables::prenosjt);
    store::Connection& c = station.connection();
    FileRows pending(c, {&file}); // outlives the write: settles it when it fails
    store::WriteScope scope(c);
    Order order;
    h = takeOrder(c, number, order);
    if (h.status != HandOver::Done) return h;
    const int counter = counterColumn(file, "sif_proti");
    // Collected first, so that a failure while the rows are being built comes before the file is
    // written to.
    std::vector<store::Row> rows;
    // Numbering goes on from the rows already in the file: with 12 there, the new ones get 13 and
    // 14.
    std::int64_t next = file.records();
    for (const Posting& p : workOrderPostings(order.value, accounts)) {
        store::Row r = file.blank(order.date);
        fill(r, counter, order, p);
        r.set(col::zap_st, Decimal(++next)); // the file is ours alone until the commit
        rows.push_back(std::move(r));
    }
    // Must come before the rows are inserted: if the program is killed before the commit, they can
    // still be told from rows whose order was marked.
    pending.begin({&tables::dobaproi, number});
    file.insertAll(rows);
    scope.commit();
    // Only after the commit, since until then the rows may still have to be taken out again.
    pending.kept();
    return h;
}

} // namespace zop::books::transfers
