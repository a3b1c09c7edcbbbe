#include "ui/chart_paint.h"

#include "core/format.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace zop::ui::chart {

namespace {

const QColor ink(40, 40, 40);
const QColor rise(52, 115, 176); // a column above zero
const QColor fall(196, 78, 64);  // a column below it

QPolygonF quad(QPointF a, QPointF b, QPointF d) {
    return QPolygonF{{a, b, b + d, a + d}};
}

void fill(QPainter& p, const QPolygonF& shape, const QColor& colour) {
    p.setPen(QPen(colour.darker(140), 0.8));
    p.setBrush(colour);
    p.drawPolygon(shape);
}

// The columns' value points, left to right; a single one becomes a short level piece, so that a
// line or an area has somewhere to go.
QPolygonF points(const ChartFrame& f, const std::vector<ChartColumn>& columns) {
    QPolygonF out;
    for (size_t i = 0; i < columns.size(); ++i)
        out << QPointF(f.centres[i], f.y(columns[i].value));
    if (out.size() == 1) out = {{out[0] - QPointF(f.slot * 0.3, 0), out[0] + QPointF(f.slot * 0.3, 0)}};
    return out;
}

// Brighter where a surface lies flat and catches the light, darker where it stands steep.
QColor lit(const QColor& c, QPointF a, QPointF b) {
    double run = std::abs(b.x() - a.x()), fallY = std::abs(b.y() - a.y());
    double flat = run / std::max(1e-9, std::hypot(run, fallY));
    return c.lighter(int(100 + 45 * flat));
}

// Which side of the face swept back from the front edge a -> b is seen: below zero its upper
// side, above zero its under side (an edge that climbs more steeply than the depth runs).
double facing(QPointF a, QPointF b, QPointF depth) {
    QPointF s = b - a;
    return s.x() * depth.y() - s.y() * depth.x();
}

void columns(QPainter& p, const ChartFrame& f, const std::vector<ChartColumn>& cs) {
    const double y0 = f.y(0), half = f.slot * (f.depth.isNull() ? 0.31 : 0.27);
    for (size_t i = 0; i < cs.size(); ++i) {
        double yv = f.y(cs[i].value), c = f.centres[i];
        QRectF front(QPointF(c - half, std::min(yv, y0)), QPointF(c + half, std::max(yv, y0)));
        const QColor& colour = cs[i].value < 0 ? fall : rise;
        if (!f.depth.isNull()) {
            fill(p, quad(front.topLeft(), front.topRight(), f.depth), colour.lighter(135));
            fill(p, quad(front.topRight(), front.bottomRight(), f.depth), colour.darker(130));
        }
        fill(p, QPolygonF(front), colour);
    }
}

void lines(QPainter& p, const ChartFrame& f, const std::vector<ChartColumn>& cs) {
    QPolygonF pts = points(f, cs);
    if (f.depth.isNull()) {
        p.setPen(QPen(rise, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(pts);
        p.setBrush(Qt::white);
        p.setPen(QPen(rise, 2));
        for (size_t i = 0; i < cs.size(); ++i)
            p.drawEllipse(QPointF(f.centres[i], f.y(cs[i].value)), 3.5, 3.5);
        return;
    }
    // A ribbon standing back from the front, one piece per step between two columns, its upper
    // side lit and its under side in shade; a thin front edge keeps a steep climb visible.
    const QPointF thick(0, std::max(3.0, f.depth.x() * 0.2));
    for (int i = 0; i + 1 < pts.size(); ++i) {
        QPointF a = pts[i], b = pts[i + 1];
        bool under = facing(a, b, f.depth) > 0;
        fill(p, quad(a, b, f.depth), under ? rise.darker(125) : lit(rise, a, b));
        fill(p, QPolygonF{{a, b, b + thick, a + thick}}, rise.darker(110));
    }
}

// The edge with a point added wherever it crosses zero, so that each piece lies on one side.
QPolygonF splitAtZero(const QPolygonF& edge, double y0) {
    QPolygonF out;
    for (int i = 0; i < edge.size(); ++i) {
        if (i > 0 && (edge[i - 1].y() - y0) * (edge[i].y() - y0) < 0) {
            QPointF a = edge[i - 1], b = edge[i];
            out << a + (b - a) * ((y0 - a.y()) / (b.y() - a.y()));
        }
        out << edge[i];
    }
    return out;
}

// An area or a flight of steps: the top edge `edge`, closed down to zero. With depth: what lies
// above zero shows its top where it faces up, what lies below shows the plane of zero over it
// and its underside where that faces right; the end face, then the front over all of them.
void solid(QPainter& p, const ChartFrame& f, const QPolygonF& edge, int alpha) {
    const double y0 = f.y(0);
    QPolygonF front = edge;
    front.prepend(QPointF(edge.first().x(), y0));
    front.append(QPointF(edge.last().x(), y0));
    if (f.depth.isNull()) {
        QColor c = rise;
        c.setAlpha(alpha);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawPolygon(front);
        p.setPen(QPen(rise.darker(120), 2.2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.drawPolyline(edge);
        return;
    }
    const QPolygonF pieces = splitAtZero(edge, y0);
    for (int i = 0; i + 1 < pieces.size(); ++i) {
        QPointF a = pieces[i], b = pieces[i + 1];
        double face = facing(a, b, f.depth);
        if (a.y() > y0 + 0.5 || b.y() > y0 + 0.5) { // below zero
            if (a.x() != b.x()) fill(p, quad({a.x(), y0}, {b.x(), y0}, f.depth), rise.lighter(135));
            if (face > 0) fill(p, quad(a, b, f.depth), rise.darker(130));
        } else if (face < 0) {
            fill(p, quad(a, b, f.depth), a.x() == b.x() ? rise.darker(130) : lit(rise, a, b));
        }
    }
    fill(p, quad(edge.last(), QPointF(edge.last().x(), y0), f.depth), rise.darker(130));
    fill(p, front, rise);
}

QPolygonF steps(const ChartFrame& f, const std::vector<ChartColumn>& cs) {
    QPolygonF out;
    for (size_t i = 0; i < cs.size(); ++i) {
        double y = f.y(cs[i].value);
        out << QPointF(f.centres[i] - f.slot / 2, y) << QPointF(f.centres[i] + f.slot / 2, y);
    }
    return out;
}

} // namespace

void paintBackdrop(QPainter& p, const ChartFrame& f, const QFont& font) {
    const QRectF& r = f.plot;
    const QPointF d = f.depth;
    const bool deep = !d.isNull();
    p.setPen(Qt::NoPen);
    if (deep) {
        p.setBrush(QColor(243, 244, 247));
        p.drawRect(r.translated(d));
        p.setBrush(QColor(230, 232, 237));
        p.drawPolygon(quad(r.bottomLeft(), r.topLeft(), d));
        p.setBrush(QColor(215, 218, 226));
        p.drawPolygon(quad(r.bottomLeft(), r.bottomRight(), d));
    } else {
        p.setBrush(QColor(249, 249, 251));
        p.drawRect(r);
    }
    QFontMetricsF m(font);
    p.setFont(font);
    const double pad = m.height() * 0.5;
    for (int i = 0; !f.empty && i < f.scale.ticks(); ++i) {
        QPointF at(r.left(), f.y(f.scale.at(i)));
        bool zero = f.scale.tick(i).isZero() && f.scale.low < 0;
        p.setPen(zero ? QPen(QColor(70, 70, 70), 1.4) : QPen(QColor(208, 211, 218), 1));
        if (deep) {
            p.drawLine(at, at + d);
            p.drawLine(at + d, QPointF(r.right(), at.y()) + d);
        } else {
            p.drawLine(at, QPointF(r.right(), at.y()));
        }
        p.setPen(ink);
        p.drawText(QRectF(0, at.y() - m.height() / 2, r.left() - pad, m.height()),
                   Qt::AlignRight | Qt::AlignVCenter, formatNumber(f.scale.tick(i), f.scale.decimals));
    }
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.drawLine(r.bottomLeft(), r.bottomRight());
}

void paintSeries(QPainter& p, const ChartFrame& f, const std::vector<ChartColumn>& cs, int kind) {
    p.save();
    p.setClipRect(f.plot.adjusted(-2, f.depth.y() - 2, f.depth.x() + 2, 2));
    switch (shapeOf(kind)) {
    case ChartShape::Columns:
        columns(p, f, cs);
        break;
    case ChartShape::Lines:
        lines(p, f, cs);
        break;
    case ChartShape::Areas:
        solid(p, f, points(f, cs), 150);
        break;
    case ChartShape::Steps:
        solid(p, f, steps(f, cs), 60);
        break;
    }
    p.restore();
    // The zero line in front of columns that fall below it.
    if (f.scale.low < 0 && f.depth.isNull()) {
        p.setPen(QPen(QColor(70, 70, 70), 1.4));
        p.drawLine(QPointF(f.plot.left(), f.y(0)), QPointF(f.plot.right(), f.y(0)));
    }
}

void paintLabels(QPainter& p, const ChartFrame& f, const QFont& font) {
    p.setFont(font);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    const double tick = QFontMetricsF(font).height() * 0.25;
    for (double c : f.centres)
        p.drawLine(QPointF(c, f.plot.bottom()), QPointF(c, f.plot.bottom() + tick));
    p.setPen(ink);
    for (const PlacedLabel& l : f.labels) {
        p.save();
        p.translate(l.anchor);
        p.rotate(-f.plan.angle);
        p.drawText(QPointF(0, 0), l.text);
        p.restore();
    }
}

} // namespace zop::ui::chart
