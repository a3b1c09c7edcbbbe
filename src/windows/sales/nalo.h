#pragma once
// The work order: one production run of a product, made from materials taken out of stock. Unlike
// the other documents it moves stock only on Save and takes it all back when editing starts; how,
// is the work order's stock rule.
#include "books/stock/work_order.h"
#include "ui/document.h"

namespace zop::ui {
class Lookup;
class ListBox;
class NumberBox;
} // namespace zop::ui

namespace zop::windows::sales {

class Nalo : public ui::DocumentWindow {
public:
    explicit Nalo(books::Station& station);

    // "Dodaj": the product's bill of materials while there are no lines, else the line window.
    void addMaterials();
    // "Prenos v JT": the stored order handed over to the general ledger, once.
    void toLedger();

protected:
    void uredi() override;
    bool save() override;
    bool undo() override;
    void newHeader(store::Row& header) override;

private:
    bool headerComplete();
    bool findProduct();

    ui::Lookup* product_;
    ui::ListBox* seller_;
    ui::NumberBox* quantity_;
    QWidget* date_;
    store::Cursor* products_; // the product's row, beside the lines' own article
    books::stock::WorkOrderStock stock_;
};

} // namespace zop::windows::sales
