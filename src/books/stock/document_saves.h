#pragma once
// What the goods receipt and the delivery note do to their articles when a line is written or
// deleted, and how their Save writes: the rules their windows and the stations' soak both follow.
#include "books/document_kind.h"
#include "core/decimal.h"

namespace zop::books::stock {

// "Zapiši" of a purchasing line: the article takes the line's discount and its web price anew,
// and, when stocked, the line's quantity and value without VAT.
void receiveLine(store::Row& article, const store::Row& line);
// The receipt header's total adds VAT at the lines' rates, whatever the supplier.
Decimal receiptTotal(store::Cursor& lines);
// Posted or handed over, a receipt is not edited.
const std::vector<Lock>& receiptLocks();
// Lines, articles, header and partner, then the copied lines' sources as differences, so that two
// stations copying from one line both count. The average price follows what is stored then, as
// another station may have received the article meanwhile.
store::SavePlan receiptSavePlan(bool consignments, bool orders);

// A consignment line's quantity and value without VAT into (sign 1) or out of (−1) a stocked
// article.
void consignmentStock(store::Row& article, const store::Row& consignmentLine, int sign);

// A delivered quantity leaves a stocked article (negative: a deleted line gives it back).
void deliverStock(store::Row& article, const Decimal& quantity);
// The note's header totals from its lines as held.
void storeDeliveryTotals(store::Cursor& header, store::Cursor& lines);
// Written off, posted or invoiced, a note is not edited.
const std::vector<Lock>& deliveryLocks();
// Lines, articles, header, then the copied lines' sources, loans first; an invoice that took the
// note meanwhile, a write-off or a posting stops Save.
store::SavePlan deliverySavePlan(bool proformas, bool customerOrders, bool loans);

} // namespace zop::books::stock
