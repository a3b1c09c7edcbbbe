#pragma once
// The interest rates: from each date on, the real and the revaluation rate and the period they are
// given for. The suite's other programs read them; the list is kept here.
#include "ui/code_list.h"

#include <memory>

namespace zop::ui {
class ListBox;
}

namespace zop::windows::masterdata {

class Siobre : public ui::CodeListWindow {
public:
    explicit Siobre(books::Station& station);

    ui::ListBox& periodList() const { return *period_; }

protected:
    void fillNew(store::Row& row) override;
    bool checked() override;

private:
    void choosePeriod();
    bool standOn(std::int64_t id);

    std::shared_ptr<store::Value> shown_; // the kind the list shows: not the row's, the last chosen
    ui::ListBox* period_;
};

} // namespace zop::windows::masterdata
