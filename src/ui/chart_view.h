#pragma once
// The chart: one row of columns under a title, in one of the eight kinds of "Tip grafa", drawn
// anew at every size. No values of its own: it shows what it is given.
#include "ui/chart_data.h"
#include "ui/chart_geometry.h"

#include <QWidget>

namespace zop::ui {

// Where everything stands at one size; the painting and the tests read the same.
struct ChartFrame {
    QRectF title;
    QRectF plot;   // the front: the value axis on its left, the column labels under it
    QPointF depth; // from the front to the back wall; (0, 0) when flat
    ChartScale scale;
    std::vector<double> centres; // of the columns
    double slot = 0;             // each column's share of the width
    LabelPlan plan;
    std::vector<PlacedLabel> labels;
    bool empty = false; // no columns: the axes alone, without a scale
    double y(double value) const;
};

class ChartView : public QWidget {
public:
    explicit ChartView(QWidget* parent = nullptr);

    void setData(ChartData data);
    const ChartData& data() const { return data_; }
    void setKind(int kind); // as "Tip grafa" numbers them, 0 to 7
    int kind() const { return kind_; }

    ChartFrame frame() const; // at the present size
    static QString emptyText();

    QSize sizeHint() const override { return {800, 500}; }
    QSize minimumSizeHint() const override { return {160, 120}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ChartData data_;
    int kind_ = 1;
};

} // namespace zop::ui
