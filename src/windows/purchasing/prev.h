#pragma once
// The goods receipt: goods received from a supplier, with the supplier's invoice, into stock.
#include "ui/document.h"

namespace zop::windows::purchasing {

class Prev : public ui::DocumentWindow {
public:
    explicit Prev(books::Station& station);

    store::Cursor& terms() const { return *terms_; } // the supplier's payment term
    // "Nalepke": the marked lines into the label queue, printed and perhaps emptied.
    void labels();

protected:
    void takeBack(const store::Row& line) override;
    void beforeSave() override;

private:
    bool dueDate();
    void flipAll(BoolCol mark);

    store::Cursor* terms_;
};

} // namespace zop::windows::purchasing
