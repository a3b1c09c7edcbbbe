#pragma once
// The proforma: goods offered to a customer, priced line by line by the quantity tiers and the
// customer's discount. It moves no stock and is never locked; delivery notes later copy its lines
// and lower what is left of them.
#include "ui/document.h"

namespace zop::windows::sales {

class Pred : public ui::DocumentWindow {
public:
    explicit Pred(books::Station& station);

protected:
    void newHeader(store::Row& header) override;
};

} // namespace zop::windows::sales
