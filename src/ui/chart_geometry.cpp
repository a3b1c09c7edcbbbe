#include "ui/chart_geometry.h"

#include <QFontMetricsF>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace zop::ui {

namespace {

constexpr double slack = 1e-9; // a quotient that lands a hair beside a whole step is that step

double finite(double v) {
    return std::isfinite(v) ? v : 0;
}

double gapOf(const QFontMetricsF& m) {
    return std::max(4.0, m.height() * 0.4);
}

} // namespace

int ChartScale::ticks() const {
    return int(std::llround((high - low) / step)) + 1;
}

Decimal ChartScale::tick(int i) const {
    return Decimal(std::llround(low / step) + i) * exactStep;
}

ChartScale chartScale(double least, double most, int lines) {
    double lo = std::min(0.0, finite(least)), hi = std::max(0.0, finite(most));
    if (hi - lo <= 0) hi = 1; // nothing but zeros: an axis all the same
    double raw = (hi - lo) / std::max(lines, 2);
    int power = int(std::floor(std::log10(raw)));
    double fraction = raw / std::pow(10.0, power);
    int mantissa = fraction <= 1 + slack ? 1 : fraction <= 2 + slack ? 2 : fraction <= 5 + slack ? 5 : 10;
    if (mantissa == 10) mantissa = 1, ++power;
    ChartScale s;
    s.step = mantissa * std::pow(10.0, power);
    s.exactStep = Decimal::fromScaled(mantissa, -power);
    s.decimals = std::max(0, -power);
    s.low = std::floor(lo / s.step + slack) * s.step;
    s.high = std::ceil(hi / s.step - slack) * s.step;
    return s;
}

LabelPlan planLabels(const QStringList& labels, const QFontMetricsF& metrics, double slot, double room) {
    LabelPlan plan;
    for (const QString& l : labels)
        plan.longest = std::max(plan.longest, metrics.horizontalAdvance(l));
    double h = metrics.height(), gap = gapOf(metrics);
    slot = std::max(slot, 1.0);
    auto every = [&](double needed) { return std::max(1, int(std::ceil(needed / slot - slack))); };
    // Side by side, turned halfway or upright: whichever shows the most labels, the flattest on a tie.
    struct Choice {
        int angle, every;
    } choices[] = {
        {0, every(plan.longest + gap)}, {45, every((h + gap) / std::sin(M_PI / 4))}, {90, every(h + gap)}};
    Choice best = *std::min_element(std::begin(choices), std::end(choices),
                                    [](Choice a, Choice b) { return a.every < b.every; });
    plan.angle = best.angle;
    plan.every = best.every;
    double pad = h * 0.3;
    if (plan.angle == 0) {
        plan.height = pad + h;
        return plan;
    }
    // A turned label longer than the room under the axis is cut short with an ellipsis.
    double sine = std::sin(plan.angle * M_PI / 180), cosine = std::cos(plan.angle * M_PI / 180);
    plan.longest = std::clamp((room - pad - h * cosine) / sine, h, plan.longest);
    plan.height = pad + plan.longest * sine + h * cosine;
    return plan;
}

std::vector<PlacedLabel> placeLabels(const QStringList& labels, const std::vector<double>& centres,
                                     double axisY, const LabelPlan& plan, const QFontMetricsF& metrics) {
    std::vector<PlacedLabel> out;
    double h = metrics.height(), top = axisY + h * 0.3;
    for (size_t i = 0; i < centres.size() && i < size_t(labels.size()); i += plan.every) {
        QString text = metrics.elidedText(labels[int(i)], Qt::ElideRight, plan.longest + 0.5);
        double w = metrics.horizontalAdvance(text);
        PlacedLabel p{text, {}, {}};
        QTransform t;
        QRectF box;
        if (plan.angle == 0) {
            // Centred under its column.
            t.translate(centres[i] - w / 2, top);
            box = QRectF(0, 0, w, h);
            p.anchor = QPointF(0, metrics.ascent());
        } else {
            // Ending under its column, running down to the left.
            double reach = h / 2 * std::cos(plan.angle * M_PI / 180); // its top corner on `top`
            t.translate(centres[i], top + reach);
            t.rotate(-plan.angle);
            box = QRectF(-w, -h / 2, w, h);
            p.anchor = QPointF(-w, h / 2 - metrics.descent());
        }
        p.box = t.map(QPolygonF(box));
        p.anchor = t.map(p.anchor);
        out.push_back(p);
    }
    return out;
}

} // namespace zop::ui
