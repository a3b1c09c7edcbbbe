#pragma once
// The credit or debit note: lines of the partner's delivery notes taken over and corrected, goods
// that came back returned to stock, the header holding the old value less the new.
#include "ui/document.h"

namespace zop::windows::sales {

class Dobr : public ui::DocumentWindow {
public:
    explicit Dobr(books::Station& station);

    // "Dodaj": the partner's delivery-note line chosen, then corrected; false when nothing was added.
    bool dodaj();
    // A written line opened again on the line under the grid's cursor.
    bool reopen();

protected:
    void newHeader(store::Row& header) override;
};

} // namespace zop::windows::sales
