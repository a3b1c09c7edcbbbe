#pragma once
// Goods on consignment bought: quantity of one consignment line moved into the receipt, the
// consignment line lowered by it. The goods were in stock already; their value becomes the receipt's.
#include "ui/copy_window.h"

namespace zop::windows::purchasing {

class Konsprenos : public ui::CopyWindow {
public:
    Konsprenos(ui::DocumentWindow& receipt, ui::CopySource& consignmentLines);

protected:
    bool listed(const store::Row& consignmentLine, bool everyone) const override;
    void propose(store::Row& line, const store::Row& consignmentLine) override;
    void beforeLineWindow() override;
    void written(const store::Row& line) override;

private:
    // The consignment line's own effect on its stocked article: with -1 taken off, with 1 given back.
    void consignmentStock(int sign);
};

} // namespace zop::windows::purchasing
