#pragma once
// Orders to suppliers: what the firm orders, and how much of each line the receipts have taken so
// far. An order moves no stock, changes no article and is never locked.
#include "ui/document.h"

namespace zop::windows::purchasing {

class Naro : public ui::DocumentWindow {
public:
    explicit Naro(books::Station& station);

    // The line under the cursor opened again in its line window; given up, it stays as it was.
    void editLine();
};

} // namespace zop::windows::purchasing
