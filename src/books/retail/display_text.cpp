/*
 * Formats the messages for the customer display by padding text and numbers to fixed widths.
 */
#include "books/retail/display_text.h"

namespace zop::books::retail {

namespace {

const QChar formFeed(12);

// Padding only widens: 12.5 in 13 becomes eight spaces and "12.50", and a number longer than the
// width is not cut.
QString amount(const Decimal& v, int width) {
    return QString::fromStdString(v.rounded(2).toString(2)).rightJustified(width, QLatin1Char(' '));
}

} // namespace

QString articleMessage(const QString& name, const Decimal& price) {
    // The second line fills up exactly: 4 + 13 + 3 = 20.
    return formFeed + name.left(20).leftJustified(20, QLatin1Char(' ')) + QStringLiteral("Cena") +
           amount(price, 13) + QStringLiteral("SIT");
}

QString totalMessage(const Decimal& total) {
    return formFeed + QStringLiteral("Skupaj SIT\n\r") + amount(total, 20);
}

QString toPayMessage(const Decimal& toPay) {
    return formFeed + QStringLiteral("Skupaj SIT").leftJustified(20, QLatin1Char(' ')) + amount(toPay, 20);
}

QString changeMessage(const Decimal& change) {
    return formFeed + QStringLiteral("Vracilo SIT").leftJustified(20, QLatin1Char(' ')) + amount(change, 20);
}

} // namespace zop::books::retail
