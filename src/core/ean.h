#pragma once
// EAN-13 article codes: twelve digits and a check digit.
#include <QString>

namespace zop {

// The check digit of the first twelve digits; -1 when they are not twelve digits.
int ean13CheckDigit(const QString& twelve);
bool isValidEan13(const QString& code);

} // namespace zop
