#pragma once
// Numbers and dates as a printed page shows them, by the program's conventions (core/format.h),
// and how wide they come out, counted without making the text.
#include "core/format.h"

#include <QDate>
#include <QString>

namespace zop::report {

// The characters formatNumber would give, counted without making the text.
int formattedLength(const Decimal& v, int decimals, bool grouped);
// The characters formatDate(d) gives, counted without making the text where the format has only numbers.
int formattedLength(const QDate& d);
// A date in a Qt date format ("dd.MM.yyyy").
QString formatDateAs(const QDate& d, const QString& pattern);

} // namespace zop::report
