#pragma once
// Numbers and dates as a printed page shows them: the system's locale, Slovenian under the C locale,
// and always the plain minus sign.
#include "core/decimal.h"

#include <QDate>
#include <QString>

namespace zop::report {

// A number at `decimals` places (rounded half away from zero), with group separators when `grouped`.
QString formatNumber(const Decimal& v, int decimals, bool grouped);
// The characters formatNumber would give, counted without making the text.
int formattedLength(const Decimal& v, int decimals, bool grouped);
// The locale's short date with a four-digit year; an empty date is empty.
QString formatDate(const QDate& d);
// The characters formatDate(d) gives, counted without making the text where the format has only numbers.
int formattedLength(const QDate& d);
// A date in a Qt date format ("dd.MM.yyyy").
QString formatDate(const QDate& d, const QString& pattern);

} // namespace zop::report
