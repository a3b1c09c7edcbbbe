#pragma once
// The customer order: what a customer ordered, line by line, and how much of each line the
// delivery notes have delivered so far. Nothing on it moves stock, and it is never locked.
#include "ui/document.h"

namespace zop::windows::sales {

class Prej : public ui::DocumentWindow {
public:
    explicit Prej(books::Station& station);

protected:
    void newHeader(store::Row& header) override;
};

} // namespace zop::windows::sales
