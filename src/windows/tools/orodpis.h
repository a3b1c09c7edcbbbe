#pragma once
// "Odpisovanje": delivery notes not written off yet in a two-list chooser; "Odpiši" writes off the
// chosen ones in one transaction, or none.
#include <QDialog>

namespace zop::books {
class Station;
}
namespace zop::ui {
class Mpmover;
}

namespace zop::windows::tools {

class Orodpis : public QDialog {
public:
    explicit Orodpis(books::Station& station, QWidget* parent = nullptr);

    ui::Mpmover& mover() const { return *mover_; }
    void writeOff(); // "Odpiši"

private:
    books::Station& station_;
    ui::Mpmover* mover_;
};

} // namespace zop::windows::tools
