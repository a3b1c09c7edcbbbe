#pragma once
// "Restavriranje": the ticked ledger tables refilled from the backup files of a chosen folder.
#include <QWidget>
#include <vector>

class QCheckBox;
class QProgressBar;

namespace zop::books {
class Station;
}

namespace zop::windows::tools {

class Orrest : public QWidget {
public:
    explicit Orrest(books::Station& station, QWidget* parent = nullptr);

    QCheckBox& box(int i) const { return *boxes_[size_t(i)]; } // 0 to 7
    QProgressBar& bar() const { return *bar_; }
    void restore(); // "Restavriraj"

private:
    books::Station& station_;
    std::vector<QCheckBox*> boxes_;
    QProgressBar* bar_;
};

} // namespace zop::windows::tools
