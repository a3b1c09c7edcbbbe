#pragma once
// A work order's material: the article and the quantity taken; the price comes with Save.
#include "ui/line_window.h"

namespace zop::ui {
class NumberBox;
}

namespace zop::windows::sales {

class Nalovnos : public ui::LineWindow {
public:
    explicit Nalovnos(ui::LineHost& order);

    ui::NumberBox& quantity() const { return *quantity_; }

protected:
    bool zapisi() override;

private:
    ui::NumberBox* quantity_;
};

} // namespace zop::windows::sales
