#pragma once
// "Indeksiranje": the deleted rows of every table removed for good and the indexes rebuilt.
#include <QWidget>

class QProgressBar;
class QPushButton;

namespace zop::books {
class Station;
}

namespace zop::windows::tools {

class Orinde : public QWidget {
public:
    explicit Orinde(books::Station& station, QWidget* parent = nullptr);

    QProgressBar& bar() const { return *bar_; }
    void run(); // the button

private:
    books::Station& station_;
    QProgressBar* bar_;
    QPushButton* go_;
};

} // namespace zop::windows::tools
