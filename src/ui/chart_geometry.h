#pragma once
// The chart's measures, apart from its painting: the value scale, where the labels go, and what
// each kind number of "Tip grafa" draws. Doubles here are pixels and positions on the scale only.
#include "core/decimal.h"

#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <vector>

class QFontMetricsF;

namespace zop::ui {

// The kind numbers as "Tip grafa" sets them: even ones have depth, and each pair one shape.
enum class ChartShape { Columns, Lines, Areas, Steps };
inline ChartShape shapeOf(int kind) {
    return ChartShape((kind / 2) % 4);
}
inline bool hasDepth(int kind) {
    return kind % 2 == 0;
}

// An axis from `low` to `high` in steps of 1, 2 or 5 times a power of ten, zero always on it.
struct ChartScale {
    double low = 0, high = 1, step = 1;
    Decimal exactStep = 1; // the step as written under the axis
    int decimals = 0;      // the labels' decimals: as many as the step has
    int ticks() const;     // lines from low to high, both ends included
    Decimal tick(int i) const;
    double at(int i) const { return low + i * step; }
};
// `least` and `most` are the smallest and largest value shown; `lines` how many steps may stand.
ChartScale chartScale(double least, double most, int lines);

// The column labels under the axis: turned when they do not fit side by side, and only every
// `every`-th one when even turned they would touch.
struct LabelPlan {
    int angle = 0; // 0, 45 or 90 degrees, read upwards from the left
    int every = 1;
    double height = 0;  // room they take under the axis
    double longest = 0; // a label's width, after any eliding
};
LabelPlan planLabels(const QStringList& labels, const QFontMetricsF& metrics, double slot, double room);

// Where one label stands: its text, and the box it covers on the screen (turned with it).
struct PlacedLabel {
    QString text;
    QPointF anchor; // the text's start, on its base line, before turning
    QPolygonF box;
};
// The labels of columns whose centres are `centres`, hung from the axis at `axisY`.
std::vector<PlacedLabel> placeLabels(const QStringList& labels, const std::vector<double>& centres,
                                     double axisY, const LabelPlan& plan, const QFontMetricsF& metrics);

} // namespace zop::ui
