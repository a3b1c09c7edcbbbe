#pragma once
// What a chart shows, handed from the window that built it to the chart window "Analiza".
#include <QString>
#include <vector>

class QWidget;

namespace zop::ui {

struct ChartColumn {
    double value = 0; // for pixels only; the sums themselves stay exact where they were made
    QString label;
};

struct ChartData {
    QString title;
    std::vector<ChartColumn> columns; // one row of columns, in order
};

// Opens another chart window over `parent`'s main window and returns at once.
void openChart(QWidget* parent, ChartData data);

} // namespace zop::ui
