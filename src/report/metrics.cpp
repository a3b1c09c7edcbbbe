#include "report/metrics.h"

#include "store/row.h"

#include <QFontMetricsF>
#include <QImage>

namespace zop::report {

namespace {

// Fonts are measured on a fine grid and without hinting, so that sizes scale to any device.
constexpr double measureDpi = 1200;
constexpr double pxPerMm = measureDpi / 25.4;

const QImage& measuringDevice() {
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_Mono);
        i.setDotsPerMeterX(int(measureDpi / 0.0254));
        i.setDotsPerMeterY(int(measureDpi / 0.0254));
        return i;
    }();
    return image;
}

} // namespace

QStringList Metrics::wrap(const QString& text, double max, const Style& s) const {
    QStringList out;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        const QStringList words = QString(paragraph).remove(QLatin1Char('\r')).split(QLatin1Char(' '));
        for (const QString& word : words) {
            const QString tried = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (width(tried, s) <= max || (line.isEmpty() && word.isEmpty())) {
                line = tried;
                continue;
            }
            if (!line.isEmpty()) out << line;
            line = word;
            // A word wider than the line is broken where it must.
            while (width(line, s) > max && line.size() > 1) {
                qsizetype n = line.size() - 1;
                while (n > 1 && width(line.left(n), s) > max)
                    --n;
                out << line.left(n);
                line = line.mid(n);
            }
        }
        out << line;
    }
    return out;
}

PaperMetrics::PaperMetrics(const QString& family, double size)
    : family_(family)
    , size_(size) {
    charWidth_ = width(QStringLiteral("0"), Style{});
}

PaperMetrics::~PaperMetrics() = default;

QFont PaperMetrics::font(const Style& s, double dotsPerMm, int deviceDpi) const {
    QFont f(family_);
    const double points = s.size > 0 ? s.size : size_;
    // Points to the device's pixels through the millimetres that the caller draws in.
    f.setPointSizeF(points * 25.4 / 72 * dotsPerMm * 72 / deviceDpi);
    f.setBold(s.bold);
    f.setItalic(s.italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

const QFontMetricsF& PaperMetrics::of(const Style& s) const {
    const auto key = std::make_tuple(s.size > 0 ? s.size : size_, s.bold, s.italic);
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        const QImage& dev = measuringDevice();
        it = cache_.emplace(key, std::make_unique<QFontMetricsF>(font(s, pxPerMm, dev.logicalDpiY()), &dev))
                 .first;
    }
    return *it->second;
}

double PaperMetrics::lineHeight(const Style& s) const {
    return of(s).lineSpacing() / pxPerMm;
}

double PaperMetrics::width(const QString& text, const Style& s) const {
    return of(s).horizontalAdvance(text) / pxPerMm;
}

double PaperMetrics::ascent(const Style& s) const {
    return of(s).ascent() / pxPerMm;
}

double TextMetrics::width(const QString& text, const Style&) const {
    return store::characterCount(text);
}

} // namespace zop::report
