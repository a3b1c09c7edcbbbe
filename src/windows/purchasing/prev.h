#pragma once
// The goods receipt: goods received from a supplier, with the supplier's invoice, into stock.
#include "ui/document.h"

#include <memory>

namespace zop::ui {
class CopySource;
}

namespace zop::windows::purchasing {

class Prev : public ui::DocumentWindow {
public:
    explicit Prev(books::Station& station);
    ~Prev() override;

    store::Cursor& terms() const { return *terms_; } // the supplier's payment term
    // "Nalepke": the marked lines into the label queue, printed and perhaps emptied.
    void labels();
    // "Uvozi naročilo", "Uvozi konsignacijo": one line copied from an order or a consignment receipt
    // of the supplier. The source lines stay open, with their held changes, until the window closes.
    void importOrder();
    void importConsignment();

protected:
private:
    bool dueDate();
    void flipAll(BoolCol mark);

    bool supplierGiven();

    store::Cursor* terms_;
    std::unique_ptr<ui::CopySource> orders_, consignments_; // opened by the first import
};

} // namespace zop::windows::purchasing
