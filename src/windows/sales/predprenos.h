#pragma once
// "Uvozi predračun": a proforma line into the delivery note through its line window, or with
// "Celoten predračun" every listed line of one proforma as it stands, unpriced and unchecked. The
// proforma line keeps what was not delivered.
#include "ui/copy_window.h"

namespace zop::windows::sales {

class Predprenos : public ui::CopyWindow {
public:
    Predprenos(ui::DocumentWindow& note, ui::CopySource& proformaLines);

protected:
    bool listed(const store::Row& proformaLine, bool everyone) const override;
    void propose(store::Row& line, const store::Row& proformaLine) override;
    void written(const store::Row& line) override;

private:
    bool copyProforma();
};

} // namespace zop::windows::sales
