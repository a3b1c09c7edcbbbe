#pragma once
// The service order: a repair job for a customer, with the parts used priced like a sale. A parts
// line takes a stocked article out of stock as a delivery-note line does; nothing else of the
// order reaches the stock, and neither the stock engine nor the rebuild counts it.
#include "ui/document.h"

namespace zop::windows::sales {

class Serv : public ui::DocumentWindow {
public:
    explicit Serv(books::Station& station);

protected:
    void uredi() override;
    void newHeader(store::Row& header) override;

private:
    QWidget* date_;
};

} // namespace zop::windows::sales
