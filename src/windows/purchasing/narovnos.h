#pragma once
// The order line: article, name, quantity and price; "Zapiši" needs only the article.
#include "ui/line_window.h"

namespace zop::windows::purchasing {

class Narovnos : public ui::LineWindow {
public:
    explicit Narovnos(ui::DocumentWindow& order);

protected:
    bool zapisi() override;

private:
};

} // namespace zop::windows::purchasing
