#pragma once
// The delivery note: goods and services issued to a customer, out of stock line by line. An
// invoice later takes whole notes; a note attached to one, written off or posted stays as it is.
#include "ui/document.h"

namespace zop::windows::sales {

class Doba : public ui::DocumentWindow {
public:
    explicit Doba(books::Station& station);

    bool transferNote() const; // "Prenosnica": lines at the average purchase price

protected:
    void takeBack(const store::Row& line) override;
    void beforeSave() override;
    store::SavePlan savePlan() const override;
    void newHeader(store::Row& header) override;
};

} // namespace zop::windows::sales
