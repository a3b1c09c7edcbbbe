#pragma once
// "Prenos naročil": the open quantity of one order line into the receipt, counted as received.
#include "ui/copy_window.h"

namespace zop::windows::purchasing {

class Naroprenos : public ui::CopyWindow {
public:
    Naroprenos(ui::DocumentWindow& receipt, ui::CopySource& orderLines);

protected:
    bool listed(const store::Row& orderLine, bool everyone) const override;
    void propose(store::Row& line, const store::Row& orderLine) override;
    void written(const store::Row& line) override;
};

} // namespace zop::windows::purchasing
