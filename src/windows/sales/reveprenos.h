#pragma once
// "Uvozi reverz": a loan line into the delivery note through the delivery-note line window. The
// goods are already out of stock with the loan, so the stock comes back for the line window to
// see and goes out again with what stays on loan; the loan line keeps what was not delivered.
#include "ui/copy_window.h"

namespace zop::windows::sales {

class Reveprenos : public ui::CopyWindow {
public:
    Reveprenos(ui::DocumentWindow& note, ui::CopySource& loanLines);

protected:
    bool listed(const store::Row& loanLine, bool everyone) const override;
    void propose(store::Row& line, const store::Row& loanLine) override;
    void beforeLineWindow() override;
    void written(const store::Row& line) override;

private:
    void loanStock(int sign);
};

} // namespace zop::windows::sales
