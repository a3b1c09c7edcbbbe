#include "books/stock/document_saves.h"

#include "books/masterdata/prices.h"
#include "books/purchasing/purchase_line.h"
#include "books/sales/sales_line.h"
#include "books/schema/columns.h"
#include "books/stock/live_stock.h"
#include "store/cursor.h"
#include "store/workspace.h"

namespace zop::books::stock {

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

store::SavePlan receiptSavePlan(bool consignments, bool orders) {
    store::SavePlan plan;
    plan.order = {QStringLiteral("prevarti"), QStringLiteral("arti"), QStringLiteral("prevpart"),
                  QStringLiteral("part")};
    if (consignments) plan.order << QStringLiteral("KONSIZDO");
    if (orders) plan.order << QStringLiteral("NAROIZDO");
    plan.recomputes = {{QStringLiteral("arti"), {QStringLiteral("povcena_ar")}, averageAgain}};
    return plan;
}

void deliverStock(store::Row& article, const Decimal& quantity) {
    if (article[col::skl_ar]) issue(article, quantity);
}

void storeDeliveryTotals(store::Cursor& header, store::Cursor& lines) {
    sales::DeliveryTotals totals;
    lines.forEach([&](const store::Row& l) { totals.add(l); });
    header.edit([&](store::Row& h) { totals.store(h); });
}

store::SavePlan deliverySavePlan(bool proformas, bool customerOrders, bool loans) {
    store::SavePlan plan;
    plan.order = {QStringLiteral("dobaarti"), QStringLiteral("arti"), QStringLiteral("dobapart")};
    if (loans) plan.order << QStringLiteral("REVEIZDO");
    if (proformas) plan.order << QStringLiteral("PREDIZDO");
    if (customerOrders) plan.order << QStringLiteral("PREJIZDO");
    plan.guards = {{QStringLiteral("dobapart"),
                    {QStringLiteral("odpisan"), QStringLiteral("knjizen"), QStringLiteral("sif_ra")}}};
    return plan;
}

} // namespace zop::books::stock
