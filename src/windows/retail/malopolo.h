#pragma once
// The deposits of the takings: for a date, the banknotes and coins counted (the cash deposited
// follows from them), the cheques and card payments, and three named other amounts.
#include "ui/code_list.h"

namespace zop::windows::retail {

class Malopolo : public ui::CodeListWindow {
public:
    explicit Malopolo(books::Station& station);
    bool supplies(ui::Op op) const override;

protected:
    void fillNew(store::Row& row) override;
    void pregled() override;
    void tisk() override;

private:
    void count(); // the cash deposited, from the pieces now typed
    void printDay(bool printer);
};

} // namespace zop::windows::retail
