#pragma once
// The chart's painting, one function per layer, over a frame already measured.
#include "ui/chart_view.h"

class QPainter;

namespace zop::ui::chart {

// Walls, floor, grid, the value scale and the axes.
void paintBackdrop(QPainter& p, const ChartFrame& f, const QFont& font);
// The columns as the kind draws them.
void paintSeries(QPainter& p, const ChartFrame& f, const std::vector<ChartColumn>& columns, int kind);
// The column labels under the axis.
void paintLabels(QPainter& p, const ChartFrame& f, const QFont& font);

} // namespace zop::ui::chart
