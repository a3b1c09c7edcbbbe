#pragma once
// Goods on loan: handed to a partner without a sale, out of stock line by line. A loan is never
// locked; its lines are later turned into delivery-note lines, which lowers what is on loan.
#include "ui/document.h"

namespace zop::windows::sales {

class Reve : public ui::DocumentWindow {
public:
    explicit Reve(books::Station& station);

protected:
    void newHeader(store::Row& header) override;
};

} // namespace zop::windows::sales
