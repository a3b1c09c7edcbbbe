#pragma once
// The inventory count: the quantity found in the store beside the one the books hold, article by
// article; a written line brings a stocked article's stock to the counted quantity.
#include "ui/document.h"

namespace zop::windows::stock {

class Inve : public ui::DocumentWindow {
public:
    explicit Inve(books::Station& station);

    // A double click on a line: its line window, the line's stock effect taken back while it is
    // open, so that the book quantity read afresh is the books' own; closed without "Zapiši", the
    // line and its effect stay as they were.
    void editLine();
};

} // namespace zop::windows::stock
