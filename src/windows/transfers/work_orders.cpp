/*
 * Builds the two work-order hand-overs, alike in their texts and different in the function that
 * hands an order over, and gives the pending orders to TransferPicker, whose batch calls that
 * function.
 */
#include "windows/transfers/work_orders.h"

#include "books/station.h"
#include "books/transfers/work_order.h"

namespace zop::windows::transfers {

namespace bt = books::transfers;

namespace {

Kind workOrderKind(std::function<HandOver(const books::Station&, std::int64_t)> run) {
    // The picker joins two of these for an order already handed over: "Nalog št. 12: Nalog je že
    // prenesen…".
    return {QStringLiteral("Prenos v glavno knjigo"), std::move(run),
            QStringLiteral("Nalog je že prenesen v glavno knjigo"), QStringLiteral("Nalog št. %1: "),
            QStringLiteral("Prenašam delovne naloge")};
}

} // namespace

Kind workOrderToLedger() {
    return workOrderKind(&bt::handWorkOrderToLedger);
}

Kind workOrderToDiskette() {
    return workOrderKind(&bt::handWorkOrderToDiskette);
}

WorkOrderPicker::WorkOrderPicker(books::Station& station, Kind kind, const QString& name)
    : TransferPicker(station, std::move(kind), bt::pendingWorkOrders(station.connection()), name,
                     QStringLiteral("Prenesi")) {}

} // namespace zop::windows::transfers
