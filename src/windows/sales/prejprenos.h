#pragma once
// "Uvozi prejeto naročilo": the open quantity of one customer-order line into the delivery note,
// counted as delivered by what the note's line wrote.
#include "ui/copy_window.h"

namespace zop::windows::sales {

class Prejprenos : public ui::CopyWindow {
public:
    Prejprenos(ui::DocumentWindow& note, ui::CopySource& orderLines);

protected:
    bool listed(const store::Row& orderLine, bool everyone) const override;
    void propose(store::Row& line, const store::Row& orderLine) override;
    void written(const store::Row& line) override;
};

} // namespace zop::windows::sales
