#pragma once
// The delivery note: goods and services issued to a customer, out of stock line by line. An
// invoice later takes whole notes; a note attached to one, written off or posted stays as it is.
#include "ui/document.h"

#include <memory>

namespace zop::ui {
class CopySource;
}

namespace zop::windows::sales {

class Doba : public ui::DocumentWindow {
public:
    explicit Doba(books::Station& station);
    ~Doba() override;

    bool transferNote() const; // "Prenosnica": lines at the average purchase price

    // "Uvozi predračun": proforma lines of the customer, kept with their held changes until the
    // window closes; Save writes what the copies left on them, Undo gives it back.
    void importProforma();
    // "Uvozi reverz": one loan line of the customer, or of anyone, into a delivery-note line.
    void importLoan();

protected:
    void newHeader(store::Row& header) override;

private:
    bool customerGiven();

    std::shared_ptr<ui::CopySource> proformas_; // opened by the first import
    // "Uvozi prejeto naročilo": one open customer-order line; the order lines stay open, with
    // their held changes, until the window closes.
    void importCustomerOrder();
    std::shared_ptr<ui::CopySource> customerOrders_;
    std::shared_ptr<ui::CopySource> loans_; // opened by the first import
};

} // namespace zop::windows::sales
