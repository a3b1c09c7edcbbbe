#pragma once
// A line of the inventory count: the article, whose book quantity and prices are read when it is
// entered, and the quantity counted.
#include "ui/line_window.h"

namespace zop::windows::stock {

class Invevnos : public ui::LineWindow {
public:
    explicit Invevnos(ui::DocumentWindow& count);

protected:
    bool zapisi() override;

private:
    bool articleChosen();
};

} // namespace zop::windows::stock
