#pragma once
// Sizes of text: in millimetres of the layout's fonts for paper, in characters and lines for plain
// text. Pagination and drawing both measure through the same metrics, so lines break alike.
#include "report/definition.h"

#include <QFont>
#include <QStringList>
#include <map>
#include <memory>
#include <unordered_map>

class QFontMetricsF;

namespace zop::report {

class Metrics {
public:
    virtual ~Metrics() = default;
    virtual bool isText() const = 0;
    virtual double lineHeight(const Style& s) const = 0;
    virtual double width(const QString& text, const Style& s) const = 0;
    virtual double ascent(const Style& s) const = 0;
    double charWidth() const { return charWidth_; } // one character of a column
    virtual double ruleHeight() const = 0;

    // The text broken into lines no wider than `max`, at blanks where it can; "\n" always breaks.
    QStringList wrap(const QString& text, double max, const Style& s) const;

protected:
    double charWidth_ = 1;
};

class PaperMetrics : public Metrics {
public:
    PaperMetrics(const QString& family, double size);
    ~PaperMetrics() override;
    bool isText() const override { return false; }
    double lineHeight(const Style& s) const override;
    double width(const QString& text, const Style& s) const override;
    double ascent(const Style& s) const override;
    double ruleHeight() const override { return 1.2; }
    // The font of a style, for a device with `dotsPerMm` pixels to the millimetre.
    QFont font(const Style& s, double dotsPerMm, int deviceDpi) const;

private:
    struct Measured {
        std::unique_ptr<QFontMetricsF> metrics;
        std::unordered_map<char16_t, double> advance; // mm, per character
        double lineHeight = 0;                        // mm
    };
    Measured& of(const Style& s) const;
    QString family_;
    double size_;
    mutable std::map<std::tuple<double, bool, bool>, Measured> cache_;
};

class TextMetrics : public Metrics {
public:
    bool isText() const override { return true; }
    double lineHeight(const Style&) const override { return 1; }
    double width(const QString& text, const Style&) const override;
    double ascent(const Style&) const override { return 0; }
    double ruleHeight() const override { return 1; }
};

} // namespace zop::report
