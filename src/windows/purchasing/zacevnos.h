#pragma once
// The opening-balance line: its input VAT is the rate on the net price whoever supplied the goods,
// and "Zapiši" writes nothing into the article but the goods into its live stock.
#include "windows/purchasing/purchase_line_window.h"

namespace zop::windows::purchasing {

class Zacevnos : public PurchaseLineWindow {
public:
    explicit Zacevnos(ui::LineHost& openingBalance);

protected:
    void inputVat(store::Row& line, At at) override;
    void writeBack(const store::Row& line) override;
};

} // namespace zop::windows::purchasing
