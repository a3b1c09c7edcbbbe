/*
 * Holds the stock side of saving receipts and delivery notes. The line functions change an article
 * row in memory through receive() and issue(); the total functions walk the lines held in a
 * cursor. The save plans then name the tables in writing order, with what is computed again or
 * checked at that moment.
 */
#include "books/stock/document_saves.h"

#include "books/masterdata/prices.h"
#include "books/purchasing/purchase_line.h"
#include "books/sales/sales_line.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/stock/live_stock.h"
#include "store/cursor.h"
#include "store/workspace.h"

namespace zop::books::stock {

// The web price is worked out after the discount is set and before receive() moves the average, so
// it sees the new discount and the old average. An article that is not stocked gets no further.
void receiveLine(store::Row& article, const store::Row& line) {
    article.set(col::rabat, line[col::rabat]);
    article.set(col::webcena_ar, webPrice(article));
    if (article[col::skl_ar]) receive(article, line[col::kolicina], purchasing::valueWithoutVat(line));
}

Decimal receiptTotal(store::Cursor& lines) {
    Decimal total;
    lines.forEach([&](const store::Row& l) { total += purchasing::receiptTotalPart(l); });
    return total;
}

const std::vector<Lock>& receiptLocks() {
    static const std::vector<Lock> locks{
        {col::knjizen, "Prevzemnica je že knjižena. Ne moreš je spremeniti"},
        {col::prenos_jt, "Prevzemnica je že knjižena. Ne moreš je spremeniti"},
        {col::prenos_pr, "Prevzemnica je že knjižena. Ne moreš je spremeniti"}};
    return locks;
}

store::SavePlan receiptSavePlan(bool consignments, bool orders) {
    store::SavePlan plan;
    plan.order = {QStringLiteral("prevarti"), QStringLiteral("arti"), QStringLiteral("prevpart"),
                  QStringLiteral("part")};
    if (consignments) plan.order << QStringLiteral("KONSIZDO");
    if (orders) plan.order << QStringLiteral("NAROIZDO");
    // An average can't be merged as a difference: if two stations add 10 pieces for 20 and 10 for
    // 40, the stored sums give 60 / 20 = 3.
    plan.recomputes = {{QStringLiteral("arti"), {QStringLiteral("povcena_ar")}, averageAgain}};
    return plan;
}

// The sign turns quantity and value alike, so −1 undoes an earlier 1. skl_ar is not tested here:
// the caller passes stocked articles only.
void consignmentStock(store::Row& article, const store::Row& consignmentLine, int sign) {
    const Decimal s(sign);
    receive(article, s * consignmentLine[col::kolicina], s * purchasing::valueWithoutVat(consignmentLine));
}

void deliverStock(store::Row& article, const Decimal& quantity) {
    if (article[col::skl_ar]) issue(article, quantity);
}

void storeDeliveryTotals(store::Cursor& header, store::Cursor& lines) {
    sales::DeliveryTotals totals;
    lines.forEach([&](const store::Row& l) { totals.add(l); });
    header.edit([&](store::Row& h) { totals.store(h); });
}

const std::vector<Lock>& deliveryLocks() {
    static const std::vector<Lock> locks{{col::odpisan, "Dobavnica je že odpisana. Ne moreš je spremeniti"},
                                         {col::knjizen, "Dobavnica je že knjižena. Ne moreš je spremeniti"},
                                         {col::sif_ra, "Dobavnica je že zaračunana. Ne moreš je spremeniti"}};
    return locks;
}

store::SavePlan deliverySavePlan(bool proformas, bool customerOrders, bool loans) {
    store::SavePlan plan;
    plan.order = {QStringLiteral("dobaarti"), QStringLiteral("arti"), QStringLiteral("dobapart")};
    if (loans) plan.order << QStringLiteral("REVEIZDO");
    if (proformas) plan.order << QStringLiteral("PREDIZDO");
    if (customerOrders) plan.order << QStringLiteral("PREJIZDO");
    // The guard takes its columns from deliveryLocks(), so a lock added there both bars editing
    // and stops Save.
    store::SavePlan::Guard locked{nameOf(tables::dobapart), {}};
    for (const Lock& l : deliveryLocks())
        locked.columns << l.column;
    plan.guards = {locked};
    return plan;
}

} // namespace zop::books::stock
