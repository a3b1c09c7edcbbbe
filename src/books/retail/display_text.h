#pragma once
// What the till and its payment window send to the customer display: two lines of 20 characters,
// every message after a form feed, numbers right-aligned with two decimals and no groups.
#include "core/decimal.h"

#include <QString>

namespace zop::books::retail {

// The article taken: its name in 20 characters, "Cena", the retail price in 13, "SIT".
QString articleMessage(const QString& name, const Decimal& price);
// "Konec" at the till: "Skupaj SIT", a new line and the total in 20.
QString totalMessage(const Decimal& total);
// The payment window's amount to pay, after the discount is left.
QString toPayMessage(const Decimal& toPay);
// The change, after a payment amount is left; below 0 while money is still due.
QString changeMessage(const Decimal& change);

} // namespace zop::books::retail
