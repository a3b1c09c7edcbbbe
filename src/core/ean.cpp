/*
 * Weights the twelve digits alternately 1 and 3; the check digit lifts their sum to a multiple of
 * ten.
 */
#include "core/ean.h"

namespace zop {

int ean13CheckDigit(const QString& twelve) {
    if (twelve.size() < 12) return -1;
    int sum = 0;
    for (int i = 0; i < 12; ++i) {
        QChar c = twelve[i];
        if (c < u'0' || c > u'9') return -1;
        sum += (c.unicode() - u'0') * (i % 2 ? 3 : 1);
    }
    // A sum of 89 gives 1; the outer remainder turns 10 into 0.
    return (10 - sum % 10) % 10;
}

bool isValidEan13(const QString& code) {
    return code.size() == 13 && ean13CheckDigit(code) >= 0 &&
           code[12].unicode() - u'0' == ean13CheckDigit(code);
}

} // namespace zop
