#pragma once
// "Analiza": the monthly chart with its choice of kind. It reads nothing of its own: the window
// that opens it hands over what to draw (openChart in chart_data.h).
#include "ui/chart_data.h"

#include <QWidget>
#include <functional>

class QComboBox;

namespace zop::ui {

class ChartView;

class ChartWindow : public QWidget {
    Q_OBJECT
public:
    explicit ChartWindow(ChartData data, QWidget* parent = nullptr);

    QComboBox* kindBox() const { return kinds_; } // "Tip grafa"
    ChartView* chart() const { return chart_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    friend void openChart(QWidget* parent, ChartData data);
    std::function<void()> closed_; // what brings back the window that opened the chart
    QComboBox* kinds_;
    ChartView* chart_;
};

} // namespace zop::ui
