#pragma once
// "Analiza": top-n charts of the best customers, suppliers and articles, and of the articles that
// sold least of what came in, in one window with its number of columns and its kind of chart.
#include <QWidget>

class QSpinBox;
class QPushButton;

namespace zop::books {
class Station;
}
namespace zop::ui {
class ChartWindow;
}

namespace zop::windows::stock {

class Analiza : public QWidget {
public:
    explicit Analiza(books::Station& station, QWidget* parent = nullptr);

    QSpinBox& columns() const { return *columns_; } // "Število stolpcev"
    ui::ChartWindow& chart() const { return *chart_; }
    QPushButton* button(const QString& caption) const; // as it stands, trailing blank included

private:
    void best(int what, const QString& caption);
    void worst(const QString& caption);

    books::Station& station_;
    QSpinBox* columns_;
    ui::ChartWindow* chart_;
};

} // namespace zop::windows::stock
