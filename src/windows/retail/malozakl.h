#pragma once
// "Zaključevanje dneva": closes the retail day (number, stamp and close in one, the day report of
// the lines taken, the takings to the book of issued invoices) or prints the day report alone.
#include <QWidget>

class QPushButton;

namespace zop::books {
class Station;
}

namespace zop::windows::retail {

class Malozakl : public QWidget {
public:
    explicit Malozakl(books::Station& station, QWidget* parent = nullptr);

    QPushButton* closeButton() const { return close_; }
    QPushButton* reportButton() const { return report_; }

    void closeDay();  // "Zaključek dneva"
    void dayReport(); // "Dnevno poročilo"

private:
    void handOver();

    books::Station& station_;
    QPushButton* close_;
    QPushButton* report_;
};

} // namespace zop::windows::retail
