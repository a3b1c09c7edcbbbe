#pragma once
// "Odpisovanje": delivery notes not written off yet in a two-list chooser; "Odpiši" writes off the
// chosen ones in one transaction, or none.
#include "ui/batch_picker.h"

namespace zop::books {
class Station;
}

namespace zop::windows::tools {

class Orodpis : public ui::BatchPicker {
public:
    explicit Orodpis(books::Station& station, QWidget* parent = nullptr);

    void writeOff() { runAction(); } // "Odpiši"

private:
    bool act(const std::vector<std::int64_t>& chosen) override;
    books::Station& station_;
};

} // namespace zop::windows::tools
