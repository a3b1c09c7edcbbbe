#pragma once
// Price levelling: a receipt header with partner "NIVELACIJA" on the receipts' series, whose lines
// come in pairs that take an article's stock out at its old retail price and in at the new one.
#include "ui/document.h"

namespace zop::windows::purchasing {

class Nive : public ui::DocumentWindow {
public:
    explicit Nive(books::Station& station);

protected:
    void newHeader(store::Row& header) override;
};

// The partner code that makes a receipt header a levelling document.
QString levellingPartner();

} // namespace zop::windows::purchasing
