#pragma once
// Bar codes: EAN-13 for thirteen digits whose check digit is right, Code 128 for anything else.
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;
class QFont;

namespace zop::report {

bool isEan13(const QString& code);

struct Bars {
    bool ean13 = false;
    double width = 0;         // modules, quiet zones included
    std::vector<QRectF> bars; // in modules; heights as parts of 1
};

// The bars of a code; empty when the code cannot be drawn (Code 128 takes Latin-1 only).
Bars encodeBarcode(const QString& code);
// The code centred in `box`, its text under it in `font`; a code that cannot be drawn prints as text.
void drawBarcode(QPainter& p, const QString& code, const QRectF& box, const QFont& font);

} // namespace zop::report
