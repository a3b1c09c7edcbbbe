#pragma once
// The shared procedures that any part of the program may call by name.
#include <QString>

namespace zop {

// Slovenian and Croatian letters replaced by plain ASCII letters (for the customer display).
QString SLO2CSZ(const QString& text);
// The same ten letters as the 7-bit Yugoslav national variant of ISO 646 writes them.
QString ENG2SLO(const QString& text);
// Check digit of an 8-digit tax number.
bool CHECK_DS(const QString& taxNumber);
// Both check digits of the account number of a giro account.
bool CHECK_PARTIJA(const QString& vz, const QString& eb, const QString& partija);
// The 14 characters that draw an EAN-13 code in a bar-code font; the check digit is taken as given.
QString BARCODE(const QString& ean13);

} // namespace zop
