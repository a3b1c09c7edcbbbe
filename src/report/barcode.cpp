/*
 * Encodes a code with the zint library and paints it with its text underneath. encodeBarcode picks
 * EAN-13 for a valid code and Code 128 for the rest, and returns bars that drawBarcode scales to
 * the box. Empty bars signal failure, and the plain code is then drawn instead.
 */
#include "report/barcode.h"

#include "core/ean.h"

#include <QFontMetricsF>
#include <QPainter>
#include <memory>
#include <zint.h>

namespace zop::report {

bool isEan13(const QString& code) {
    return isValidEan13(code);
}

Bars encodeBarcode(const QString& code) {
    Bars out;
    out.ean13 = isEan13(code);
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> s(ZBarcode_Create(), ZBarcode_Delete);
    if (!s) return out;
    s->symbology = out.ean13 ? BARCODE_EANX : BARCODE_CODE128;
    s->input_mode = UNICODE_MODE;
    s->show_hrt = 0;
    s->output_options |= BARCODE_QUIET_ZONES;
    const QByteArray data = code.toUtf8();
    // Results below ZINT_ERROR are warnings, and the symbol is still used.
    if (ZBarcode_Encode_and_Buffer_Vector(s.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                                          int(data.size()), 0) >= ZINT_ERROR ||
        !s->vector || s->vector->height <= 0)
        return out;
    out.width = s->vector->width;
    const double h = s->vector->height;
    // Vertical values become fractions of the height, 0 to 1, while x and width stay in the
    // symbol's own units.
    for (const zint_vector_rect* r = s->vector->rectangles; r; r = r->next)
        out.bars.emplace_back(r->x, r->y / h, r->width, r->height / h);
    return out;
}

void drawBarcode(QPainter& p, const QString& code, const QRectF& box, const QFont& font) {
    const QFontMetricsF fm(font, p.device());
    const Bars b = encodeBarcode(code);
    const double textHeight = fm.height();
    p.save();
    p.setFont(font);
    // Bars need at least half a text line of height above the text.
    if (b.bars.empty() || box.height() <= textHeight * 1.5) {
        p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, code);
        p.restore();
        return;
    }
    // Whole device pixels to a module keep the bars sharp for a scanner.
    double module = box.width() / b.width;
    // 300 over a width of 113 gives 2.65, floored to 2: the symbol takes 226 and is centred with
    // 37 on each side. Below 2, rounding down would shrink it too much, or to nothing.
    if (module >= 2) module = std::floor(module);
    const double barsHeight = box.height() - textHeight;
    const double x0 = box.left() + (box.width() - module * b.width) / 2;
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (const QRectF& r : b.bars)
        p.drawRect(QRectF(x0 + r.x() * module, box.top() + r.y() * barsHeight, r.width() * module,
                          r.height() * barsHeight));
    p.setPen(Qt::black);
    p.drawText(QRectF(box.left(), box.top() + barsHeight, box.width(), textHeight),
               Qt::AlignHCenter | Qt::AlignTop, code);
    p.restore();
}

} // namespace zop::report
