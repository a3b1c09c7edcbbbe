#pragma once
// The order line: article, name, quantity and price; "Zapiši" needs only the article.
#include "ui/line_window.h"

namespace zop::windows::purchasing {

class Narovnos : public ui::LineWindow {
public:
    explicit Narovnos(ui::DocumentWindow& order);

    ui::Lookup& code() const { return *code_; }

protected:
    bool zapisi() override;

private:
    ui::Lookup* code_;
};

} // namespace zop::windows::purchasing
