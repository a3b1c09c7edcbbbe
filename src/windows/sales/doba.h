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

    // "Uvozi reverz": one loan line of the customer, or of anyone, into a delivery-note line.
    void importLoan();

protected:
    void takeBack(const store::Row& line) override;
    void beforeSave() override;
    store::SavePlan savePlan() const override;
    void newHeader(store::Row& header) override;

private:
    bool customerGiven();

    std::unique_ptr<ui::CopySource> loans_; // opened by the first import
};

} // namespace zop::windows::sales
