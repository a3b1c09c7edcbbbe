#include "report/report.h"

#include "core/error.h"
#include "report/barcode.h"
#include "report/run.h"
#include "store/row.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

namespace zop::report {

Report::Report(std::unique_ptr<Definition> layout, Input input, Medium medium)
    : run_(std::make_unique<Run>(std::move(layout), std::move(input), medium)) {}

Report::~Report() = default;
Report::Report(Report&&) noexcept = default;

const Definition& Report::layout() const {
    return run_->def();
}

Medium Report::medium() const {
    return run_->medium();
}

int Report::pageCount() const {
    return run_->pageCount();
}

QSizeF Report::pageSize(int page) const {
    return run_->pageSize(page);
}

namespace {

// Fonts and their metrics for one device, made once per style.
class Fonts {
public:
    Fonts(const PaperMetrics& m, QPainter& p, double dotsPerMm)
        : m_(m)
        , p_(p)
        , dpm_(dotsPerMm)
        , dpi_(p.device()->logicalDpiY()) {}
    struct Entry {
        QFont font;
        QFontMetricsF metrics;
    };
    const Entry& of(const Style& s) {
        const auto key = std::make_tuple(s.size, s.bold, s.italic);
        auto it = cache_.find(key);
        if (it == cache_.end()) {
            QFont f = m_.font(s, dpm_, dpi_);
            it = cache_.emplace(key, Entry{f, QFontMetricsF(f, p_.device())}).first;
        }
        return it->second;
    }

private:
    const PaperMetrics& m_;
    QPainter& p_;
    double dpm_;
    int dpi_;
    std::map<std::tuple<double, bool, bool>, Entry> cache_;
};

void place(QString& line, int at, int width, Align a, bool clip, QString text) {
    int n = store::characterCount(text);
    if (clip && n > width) {
        text = text.left(width);
        n = width;
    }
    const int start = a == Align::Right    ? at + width - n
                      : a == Align::Center ? at + std::max(0, (width - n) / 2)
                                           : at;
    if (line.size() < start + n) line += QString(start + n - line.size(), QLatin1Char(' '));
    line.replace(std::max(0, start), n, text);
}

} // namespace

void Report::paint(int page, QPainter& p, double dpm) const {
    if (run_->medium() != Medium::Paper)
        throw Error(ErrorCode::General, QStringLiteral("Poročilo za besedilo se ne riše"),
                    QStringLiteral("Izpis"));
    const auto& m = static_cast<const PaperMetrics&>(run_->metrics());
    Fonts fonts(m, p, dpm);
    p.save();
    QPen pen(Qt::black);
    pen.setWidthF(0.2 * dpm);
    run_->render(page, [&](double top, double left, const LineBox& box) {
        for (const Item& it : box.items) {
            const double x = (left + it.x) * dpm, room = it.width * dpm;
            switch (it.kind) {
            case Item::Kind::Text: {
                const Fonts::Entry& f = fonts.of(it.style);
                QString t = it.text;
                double w = f.metrics.horizontalAdvance(t);
                if (it.clip && w > room) {
                    t = f.metrics.elidedText(t, Qt::ElideRight, room);
                    w = f.metrics.horizontalAdvance(t);
                }
                const double tx = it.align == Align::Right    ? x + room - w
                                  : it.align == Align::Center ? x + (room - w) / 2
                                                              : x;
                p.setFont(f.font);
                p.setPen(Qt::black);
                p.drawText(QPointF(tx, (top + m.ascent(it.style)) * dpm), t);
                break;
            }
            case Item::Kind::Rule: {
                p.setPen(pen);
                const double y = (top + box.height / 2) * dpm;
                p.drawLine(QPointF(x, y), QPointF(x + room, y));
                break;
            }
            case Item::Kind::Barcode: {
                Style small = it.style;
                if (small.size <= 0) small.size = std::max(6.0, run_->def().size - 1);
                drawBarcode(p, it.text, QRectF(x, top * dpm, room, it.height * dpm), fonts.of(small).font);
                break;
            }
            }
        }
    });
    p.restore();
}

QString Report::text() const {
    if (run_->medium() != Medium::Text)
        throw Error(ErrorCode::General, QStringLiteral("Poročilo za papir ni besedilo"),
                    QStringLiteral("Izpis"));
    QString out;
    for (int page = 0; page < pageCount(); ++page) {
        std::vector<QString> rows;
        run_->render(page, [&](double top, double left, const LineBox& box) {
            const size_t row = size_t(std::max(0.0, top + 0.5));
            for (const Item& it : box.items) {
                if (rows.size() <= row) rows.resize(row + 1);
                const int at = int(left + it.x + 0.5), width = int(it.width + 0.5);
                if (it.kind == Item::Kind::Rule)
                    place(rows[row], at, width, Align::Left, true, QString(width, QLatin1Char('-')));
                else
                    place(rows[row], at, width, it.align, it.clip, it.text);
            }
            if (rows.size() <= row + size_t(box.height) - 1 && box.height >= 1)
                rows.resize(row + size_t(box.height));
        });
        if (page > 0) out += QLatin1Char('\f');
        for (QString& r : rows) {
            out += store::withoutTrailingBlanks(r);
            out += QLatin1Char('\n');
        }
    }
    return out;
}

} // namespace zop::report
