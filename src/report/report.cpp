/*
 * Turns the pages that a Run has already cut into drawing calls or plain text. Both outputs ask
 * the run to render a page and receive its lines through a callback, each with its top and left in
 * the medium's units: paint multiplies these by the dots per millimetre, text rounds them to
 * character cells. A report serves one medium, and asking it for the other output throws. The
 * remaining methods pass straight through to the run.
 */
#include "report/report.h"

#include "core/error.h"
#include "report/barcode.h"
#include "report/run.h"
#include "store/row.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QPen>
#include <QRawFont>
#include <unordered_map>

namespace zop::report {

Report::Report(std::unique_ptr<Definition> layout, Input input, Medium medium)
    : run_(std::make_unique<Run>(std::move(layout), std::move(input), medium)) {}

// Defined here because report.h only declares Run, and unique_ptr needs the full type to delete
// it. After a move the source holds no run, so its accessors must not be called.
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

// Fonts for one device, made once per style. Latin text is drawn from glyphs looked up once per
// character: shaping every cell anew is what would make a long report slow to print.
class Fonts {
public:
    Fonts(const PaperMetrics& m, QPainter& p, double dotsPerMm)
        : m_(m)
        , p_(p)
        , dpm_(dotsPerMm)
        , dpi_(p.device()->logicalDpiY()) {}

    struct Entry {
        QFont font;
        QRawFont raw;
        std::unordered_map<char16_t, std::pair<quint32, double>> glyphs; // glyph, advance
        QFontMetricsF metrics;
    };

    // The reference stays good while other styles are added, since std::map does not move its
    // entries. Size, bold and italic are the whole key.
    Entry& of(const Style& s) {
        const auto key = std::make_tuple(s.size, s.bold, s.italic);
        auto it = cache_.find(key);
        if (it == cache_.end()) {
            QFont f = m_.font(s, dpm_, dpi_);
            QRawFont raw = QRawFont::fromFont(f);
            // There are 72 points to the inch, so 9 points at 600 dpi give 75 pixels.
            raw.setPixelSize(f.pointSizeF() * dpi_ / 72); // the device's pixels, not the screen's
            it = cache_.emplace(key, Entry{f, raw, {}, QFontMetricsF(f, p_.device())}).first;
        }
        return it->second;
    }

    // The glyphs of a text and its width; false when a character needs more than its own glyph.
    static bool glyphs(Entry& e, const QString& text, QVector<quint32>& ids, QVector<QPointF>& at,
                       double& width) {
        ids.resize(text.size());
        at.resize(text.size());
        width = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            // Control characters, combining marks and surrogate halves cannot be placed one by
            // one. On false the vectors are only partly filled, so the caller has to draw the text
            // another way.
            if (c < 0x20 || (c >= 0x300 && c < 0x370) || QChar::isSurrogate(c)) return false;
            auto g = e.glyphs.find(c);
            if (g == e.glyphs.end()) {
                const QChar one(c);
                QVector<quint32> id = e.raw.glyphIndexesForString(QString(one));
                // Glyph 0 stands for a character the font lacks. Refusing it leaves the text to
                // QPainter, which can take the character from another font.
                if (id.size() != 1 || (id[0] == 0 && c != ' ')) return false;
                const QVector<QPointF> adv = e.raw.advancesForGlyphIndexes(id);
                g = e.glyphs.emplace(c, std::pair{id[0], adv.value(0).x()}).first;
            }
            ids[i] = g->second.first;
            at[i] = QPointF(width, 0);
            width += g->second.second;
        }
        return true;
    }

private:
    const PaperMetrics& m_;
    QPainter& p_;
    double dpm_;
    int dpi_;
    std::map<std::tuple<double, bool, bool>, Entry> cache_;
};

// Writes a text into a row of characters, padding the row with blanks where it is too short and
// overwriting what stood there. In a column at 10 of width 8, a right-aligned text of 5 characters
// starts at 13; an unclipped one of 10 starts at 8, growing to the left.
void place(QString& line, int at, int width, Align a, bool clip, QString text) {
    int n = int(text.size());
    if (clip && n > width) {
        text = text.left(std::max(0, width));
        n = int(text.size());
    }
    int start = a == Align::Right    ? at + width - n
                : a == Align::Center ? at + std::max(0, (width - n) / 2)
                                     : at;
    // A long right-aligned text near the left edge would start before the row, so it begins at 0
    // and reaches further right instead.
    start = std::max(0, start);
    if (line.size() < start + n) line += QString(start + n - line.size(), QLatin1Char(' '));
    line.replace(start, n, text);
}

} // namespace

void Report::paint(int page, QPainter& p, double dpm) const {
    if (run_->medium() != Medium::Paper)
        throw Error(ErrorCode::General, QStringLiteral("Poročilo za besedilo se ne riše"),
                    QStringLiteral("Izpis"));
    // The cast relies on the check above: only a paper run gets here.
    const auto& m = static_cast<const PaperMetrics&>(run_->metrics());
    Fonts fonts(m, p, dpm);
    QVector<quint32> ids;
    QVector<QPointF> at;
    p.save();
    QPen pen(Qt::black);
    pen.setWidthF(0.2 * dpm);
    run_->render(page, [&](double top, double left, const LineBox& box) {
        for (const Item& it : box.items) {
            const double x = (left + it.x) * dpm, room = it.width * dpm;
            switch (it.kind) {
            case Item::Kind::Text: {
                Fonts::Entry& f = fonts.of(it.style);
                // The ascent is the layout's, in millimetres, so the baseline stands at the same
                // place on the page at any resolution.
                const double baseline = (top + m.ascent(it.style)) * dpm;
                // Whether the text fits is the layout's measure, as pagination took it: on a coarse
                // device (the preview on screen) rounded glyphs may come out a little wider, and a
                // code that fills its column must not be cut there.
                const bool fits = !it.clip || m.width(it.text, it.style) <= it.width + 1e-6;
                double w = 0;
                if (Fonts::glyphs(f, it.text, ids, at, w) && fits && f.raw.isValid()) {
                    // Only the positions shrink, not the glyphs: with a room of 90 and a width of
                    // 100, each is multiplied by 0.9.
                    if (w > room && w > 0) { // squeezed into its room
                        for (QPointF& q : at)
                            q.rx() *= room / w;
                        w = room;
                    }
                    const double tx = it.align == Align::Right    ? x + room - w
                                      : it.align == Align::Center ? x + (room - w) / 2
                                                                  : x;
                    QGlyphRun run;
                    run.setRawFont(f.raw);
                    run.setGlyphIndexes(ids);
                    run.setPositions(at);
                    p.setPen(Qt::black);
                    p.drawGlyphRun(QPointF(tx, baseline), run);
                    break;
                }
                // Reached when a character needs shaping, the raw font is not valid or the layout
                // finds the text too wide. It is shortened with an ellipsis only when the device's
                // measure also exceeds the room.
                QString t = it.text;
                w = f.metrics.horizontalAdvance(t);
                if (!fits && w > room) {
                    t = f.metrics.elidedText(t, Qt::ElideRight, room);
                    w = f.metrics.horizontalAdvance(t);
                }
                const double tx = it.align == Align::Right    ? x + room - w
                                  : it.align == Align::Center ? x + (room - w) / 2
                                                              : x;
                p.setFont(f.font);
                p.setPen(Qt::black);
                p.drawText(QPointF(tx, baseline), t);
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
                // A barcode style without a size takes the layout's size less one, but at least 6:
                // a layout of 10 gives 9, one of 6 stays at 6.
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
            // Adding a half before truncating rounds to the nearest row, so a top of 2.9999 from
            // summed heights still lands on row 3.
            const size_t row = size_t(std::max(0.0, top + 0.5));
            for (const Item& it : box.items) {
                if (rows.size() <= row) rows.resize(row + 1);
                const int at = int(left + it.x + 0.5), width = int(it.width + 0.5);
                if (it.kind == Item::Kind::Rule)
                    place(rows[row], at, width, Align::Left, true, QString(width, QLatin1Char('-')));
                else
                    place(rows[row], at, width, it.align, it.clip, it.text);
            }
            // A line without items still takes up its rows: a blank line of height 1 at row 4
            // makes the page 5 rows long.
            if (rows.size() <= row + size_t(box.height) - 1 && box.height >= 1)
                rows.resize(row + size_t(box.height));
        });
        // The form feed goes before each page but the first, so it separates pages and does not
        // end the text.
        if (page > 0) out += QLatin1Char('\f');
        for (QString& r : rows) {
            out += store::withoutTrailingBlanks(r);
            out += QLatin1Char('\n');
        }
    }
    // A no-break space only keeps words on one line; the text says it as a plain blank.
    return out.replace(QChar(0x00A0), QLatin1Char(' '));
}

} // namespace zop::report
