#pragma once
// The consignment receipt: goods a supplier places in stock on consignment. Its lines hold what is
// still on consignment; a goods receipt that takes them in lowers it.
#include "ui/document.h"

namespace zop::windows::purchasing {

class Kons : public ui::DocumentWindow {
public:
    explicit Kons(books::Station& station);

    // The print as chosen in "Izbira" for "Tiskaj" and "Pregled": 1 the receipt, 2 its lines that
    // stock no longer covers.
    void choosePrint(int choice) { choice_ = choice; }

protected:
    books::PrintRows printRows() override;
    void tisk() override;
    void pregled() override;

private:
    void askPrint();

    int choice_ = 1;
};

} // namespace zop::windows::purchasing
