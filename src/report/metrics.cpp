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

// Widths add up character by character (the paper's are measured so), which keeps this linear.
QStringList Metrics::wrap(const QString& text, double max, const Style& s) const {
    if (!text.contains(QLatin1Char('\n')) && width(text, s) <= max) return {text};
    QStringList out;
    const double blank = width(QStringLiteral(" "), s);
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        double used = 0;
        for (const QString& word : QString(paragraph).remove(QLatin1Char('\r')).split(QLatin1Char(' '))) {
            const double w = width(word, s);
            if (line.isEmpty() && used == 0 && w <= max) {
                line = word;
                used = w;
                continue;
            }
            if (used + blank + w <= max) {
                line += QLatin1Char(' ') + word;
                used += blank + w;
                continue;
            }
            if (!line.isEmpty() || used > 0) out << line;
            line.clear();
            used = 0;
            // A word wider than the line is broken where it must.
            for (const QChar c : word) {
                const double cw = width(QString(c), s);
                if (used + cw > max && !line.isEmpty()) {
                    out << line;
                    line.clear();
                    used = 0;
                }
                line += c;
                used += cw;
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

PaperMetrics::Measured& PaperMetrics::of(const Style& s) const {
    const auto key = std::make_tuple(s.size > 0 ? s.size : size_, s.bold, s.italic);
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        const QImage& dev = measuringDevice();
        Measured m{std::make_unique<QFontMetricsF>(font(s, pxPerMm, dev.logicalDpiY()), &dev), {}};
        m.lineHeight = m.metrics->lineSpacing() / pxPerMm; // asked for on every line
        it = cache_.emplace(key, std::move(m)).first;
    }
    return it->second;
}

double PaperMetrics::lineHeight(const Style& s) const {
    return of(s).lineHeight;
}

// The sum of the characters' advances, as the text is drawn: glyph by glyph, without kerning.
double PaperMetrics::width(const QString& text, const Style& s) const {
    Measured& m = of(s);
    double w = 0;
    for (const QChar c : text) {
        if (c.isSurrogate() || c.category() == QChar::Mark_NonSpacing)
            return m.metrics->horizontalAdvance(text) / pxPerMm;
        auto [it, added] = m.advance.try_emplace(c.unicode(), 0.0);
        if (added) it->second = m.metrics->horizontalAdvance(c) / pxPerMm;
        w += it->second;
    }
    return w;
}

double PaperMetrics::ascent(const Style& s) const {
    return of(s).metrics->ascent() / pxPerMm;
}

double TextMetrics::width(const QString& text, const Style&) const {
    return store::characterCount(text);
}

} // namespace zop::report
