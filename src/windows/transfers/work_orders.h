#pragma once
// The work-order hand-overs to the general ledger: into its database, or onto the diskette.
#include "windows/transfers/transfer_picker.h"

namespace zop::windows::transfers {

Kind workOrderToLedger();   // prenos_nalojta
Kind workOrderToDiskette(); // prenos_nalojtd

// "Prenos v glavno knjigo": the work orders not yet handed over, in a picker of the usual form.
class WorkOrderPicker : public TransferPicker {
public:
    WorkOrderPicker(books::Station& station, Kind kind, const QString& name);
};

class Ornalojta : public WorkOrderPicker {
public:
    explicit Ornalojta(books::Station& station)
        : WorkOrderPicker(station, workOrderToLedger(), QStringLiteral("ornalojta")) {}
};

class Ornalojtd : public WorkOrderPicker {
public:
    explicit Ornalojtd(books::Station& station)
        : WorkOrderPicker(station, workOrderToDiskette(), QStringLiteral("ornalojtd")) {}
};

} // namespace zop::windows::transfers
