/*
 * Holds a chart's data and kind and turns them into measured positions at the widget's present
 * size. Changing either one stores it and asks for a repaint; paintEvent then calls frame()
 * afresh, so no measurement is kept between paintings. The same frame goes to the backdrop, series
 * and label painters in turn, which is what keeps them aligned.
 */
#include "ui/chart_view.h"

#include "core/format.h"
#include "ui/chart_paint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace zop::ui {

namespace {

QFont titleFont(QFont f) {
    f.setBold(true);
    // A font sized in pixels reports a point size of -1, so its pixel size is scaled instead.
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * 1.35);
    else
        f.setPixelSize(int(f.pixelSize() * 1.35));
    return f;
}

QStringList labelsOf(const ChartData& d) {
    QStringList out;
    for (const ChartColumn& c : d.columns)
        out << c.label;
    return out;
}

} // namespace

// Puts scale.low on the plot's bottom edge and larger values higher up. With the bottom at 400, a
// height of 300 and a scale of 0 to 100, the value 25 lands at 325. The scale's ends must differ,
// or this divides by zero.
double ChartFrame::y(double value) const {
    return plot.bottom() - (value - scale.low) / (scale.high - scale.low) * plot.height();
}

ChartView::ChartView(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("graf_chart"));
    // Qt then leaves the background uncleared, so paintEvent has to fill the whole rectangle
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ChartView::setData(ChartData data) {
    data_ = std::move(data);
    update();
}

void ChartView::setKind(int kind) {
    kind_ = std::clamp(kind, 0, 7);
    update();
}

QString ChartView::emptyText() {
    return QStringLiteral("Ni podatkov za graf: izbiri ne ustreza noben zapis.");
}

ChartFrame ChartView::frame() const {
    ChartFrame f;
    f.empty = data_.columns.empty();
    QFontMetricsF m(font()), tm(titleFont(font()));
    const double pad = m.height() * 0.5, w = width(), h = height();
    double top = pad;
    if (!data_.title.isEmpty()) {
        f.title = QRectF(pad, pad, w - 2 * pad, tm.height());
        top = f.title.bottom() + pad;
    }
    // At 800 by 500 the shorter side gives 500 * 0.045 = 22.5, so the depth is (22.5, -16.875):
    // right and up.
    double dz = hasDepth(kind_) ? std::clamp(std::min(w, h) * 0.045, 8.0, 26.0) : 0;
    f.depth = QPointF(dz, -dz * 0.75);
    // Starting both at zero keeps it in the range when the values all lie on one side.
    double least = 0, most = 0;
    for (const ChartColumn& c : data_.columns)
        least = std::min(least, c.value), most = std::max(most, c.value);
    const QStringList labels = labelsOf(data_);
    const int n = int(data_.columns.size());
    // The scale's width sets the plot's, which sets how the labels go, which sets its height: twice
    // round is enough, as the second pass changes at most a digit.
    double bottom = h - pad - m.height() * 1.3;
    for (int pass = 0; pass < 2; ++pass) {
        // The depth's y is zero or negative: subtracting it lowers the front and leaves room above
        // for the back wall.
        double plotTop = top - f.depth.y() + m.height() / 2;
        int lines = std::clamp(int((bottom - plotTop) / (m.height() * 2.2)), 2, 10);
        f.scale = chartScale(least, most, lines);
        double widest = 0;
        for (int i = 0; !f.empty && i < f.scale.ticks(); ++i)
            widest = std::max(widest, m.horizontalAdvance(formatNumber(f.scale.tick(i), f.scale.decimals)));
        double left = pad + widest + pad, right = std::max(left + 1, w - pad - f.depth.x());
        f.slot = (right - left) / std::max(n, 1);
        f.plan = n ? planLabels(labels, m, f.slot, h * 0.3) : LabelPlan{};
        bottom = std::max(plotTop + 10, h - pad - f.plan.height);
        f.plot = QRectF(QPointF(left, plotTop), QPointF(right, bottom));
    }
    // The plot is final only after the second pass. Centres follow the column order, since the
    // painters pair them by index.
    for (int i = 0; i < n; ++i)
        f.centres.push_back(f.plot.left() + (i + 0.5) * f.slot);
    f.labels = placeLabels(labels, f.centres, f.plot.bottom(), f.plan, m);
    return f;
}

void ChartView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    ChartFrame f = frame();
    if (!data_.title.isEmpty()) {
        p.setFont(titleFont(font()));
        p.setPen(Qt::black);
        p.drawText(f.title, Qt::AlignCenter, data_.title);
    }
    chart::paintBackdrop(p, f, font());
    if (f.empty) {
        p.setFont(font());
        p.setPen(QColor(90, 90, 90));
        p.drawText(f.plot, Qt::AlignCenter | Qt::TextWordWrap, emptyText());
        return;
    }
    chart::paintSeries(p, f, data_.columns, kind_);
    chart::paintLabels(p, f, font());
}

} // namespace zop::ui
