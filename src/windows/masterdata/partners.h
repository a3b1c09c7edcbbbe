#pragma once
// The business partners: the code box finds a partner or adds one, every change is written as the
// clerk makes it (other programs of the suite share the list), and the envelope page marks the
// partners to address.
#include "ui/code_list.h"

#include <memory>

namespace zop::books {
struct Hit;
}

namespace zop::ui {
class Grid;
class ListBox;
class Lookup;
} // namespace zop::ui

namespace zop::windows::masterdata {

class Sipart : public ui::CodeListWindow {
public:
    explicit Sipart(books::Station& station);

    ui::Lookup& codeBox() const { return *code_; }
    ui::Grid& envelopes() const { return *envelopes_; }
    QPushButton& copyButton() const { return *copy_; }
    // "Pregled" and "Tisk" of the envelope page: a layout chosen in a file dialog, over the marked partners.
    void printEnvelopes(bool toPrinter);

    void refresh() override;

protected:
    void new_() override;
    void uredi() override;
    bool save() override;
    bool undo() override;

private:
    void supplierBlock();
    void postAndTown(NumberCol postCode, TextCol town);
    void payerBlock();
    void envelopePage();
    bool findOrAdd(const books::Hit& hit);
    void orderBy(const QString& order);
    void codeBoxOn(bool on);

    std::shared_ptr<store::Value> nekaj_;
    ui::Lookup* code_ = nullptr;
    ui::ListBox* term_ = nullptr;
    ui::Field* name_ = nullptr;
    QPushButton* copy_ = nullptr;
    ui::Grid* envelopes_ = nullptr;
};

} // namespace zop::windows::masterdata
