#pragma once
// Numbers and dates as a person reads and types them: the system's regional formats with four-digit
// years, Slovenian under the C locale, and always the plain minus sign.
#include "core/decimal.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <optional>

namespace zop {

QLocale appLocale();

// A mask such as "999,999,999.99": how many digits before and after the point, with groups or not.
struct NumberMask {
    int integerDigits = 15;
    int decimals = 2;
    bool groups = true;
    static NumberMask parse(const QString& mask);
    static NumberMask ofColumn(int width, int decimals); // a DBF N(w,d): sign and point included
};

QString formatNumber(const Decimal& value, int decimals, bool groups = true);
QString formatNumber(const Decimal& value, const NumberMask& mask);
// Reads the locale's form and the plain one ("1.234,56", "1234,56", "1234.56", "-5", U+2212 too).
std::optional<Decimal> readNumber(const QString& text);

QString dateFormat();                  // the short format with four-digit years
QString formatDate(const QDate& date); // "" for the empty date
// "" is the empty date; anything else must be a real date in the short format (two-digit years
// are read as 19xx/20xx around the current century).
std::optional<QDate> readDate(const QString& text);

} // namespace zop
