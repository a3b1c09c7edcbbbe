#pragma once
// The hand-over of a work order to the general ledger: its material value posted on both sides
// of two account pairs, into the ledger's database or into promjt.dbf on the diskette.
#include "books/transfers/ledger.h"

namespace zop::books::transfers {

// nalo_kon1 to nalo_kon4 of the settings (1 with 2, 3 with 4) and nicle.
struct WorkOrderAccounts {
    std::array<QString, 4> account;
    int decimals = 2;
};
WorkOrderAccounts readWorkOrderAccounts(const QString& podaFile);

// Up to four postings of the value rounded to the firm's decimals: a row only where its account
// is filled in and the amount is not 0.
std::vector<Posting> workOrderPostings(const Decimal& znesek, const WorkOrderAccounts& accounts);

// "DN 12", at most ten characters; "DELOVNI NALOG ŠT. 12".
QString workOrderVoucher(std::int64_t order);
QString workOrderText(std::int64_t order);

// The numbers of the work orders not yet handed over, in order.
std::vector<std::int64_t> pendingWorkOrders(store::Connection& c);

// The stored work order handed over: its flag tested and set, and its rows appended, in one
// write, so that two stations never both hand it over. Marked even when no row is due.
HandOver handWorkOrderToLedger(const Station& station, std::int64_t order);
// The same into a:\promjt.dbf, made when missing; zap_st counts the file's rows. No diskette, or
// one that takes no file, marks nothing.
HandOver handWorkOrderToDiskette(const Station& station, std::int64_t order);

} // namespace zop::books::transfers
