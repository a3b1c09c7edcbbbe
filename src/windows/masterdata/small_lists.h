#pragma once
// The five small code lists: tax rates, payment terms, cost centres, currencies and payment cards.
#include "ui/code_list.h"

namespace zop::windows::masterdata {

class Sidavk : public ui::CodeListWindow {
public:
    explicit Sidavk(books::Station& station);
};

class Sivalu : public ui::CodeListWindow {
public:
    explicit Sivalu(books::Station& station);
};

class Sistm : public ui::CodeListWindow {
public:
    explicit Sistm(books::Station& station);
};

class Sideen : public ui::CodeListWindow {
public:
    explicit Sideen(books::Station& station);
};

// The cards have no code of their own to type: the window numbers them, and the name is required.
class Sikart : public ui::CodeListWindow {
public:
    explicit Sikart(books::Station& station);

protected:
    void new_() override;
    void fillNew(store::Row& row) override;

private:
    Decimal next_;
};

} // namespace zop::windows::masterdata
