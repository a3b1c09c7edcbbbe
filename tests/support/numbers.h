#pragma once
// Amounts in tests: written as text, failures printed as text, and a field's number read as the
// clerk sees it, in the locale's form. A field that is missing or holds no number reads -999.
#include "core/decimal.h"
#include "core/format.h"
#include "support/windows.h"

#include <QLineEdit>
#include <ostream>

namespace zop {
inline void PrintTo(const Decimal& d, std::ostream* os) {
    *os << d.toString();
}
} // namespace zop

namespace zop::testing {

inline Decimal dec(const char* text) {
    return Decimal::mustParse(text);
}

inline Decimal number(const QLineEdit* box) {
    return box ? readNumber(box->text()).value_or(Decimal(-999)) : Decimal(-999);
}

// The number in the field a caption stands for.
inline Decimal shown(QWidget& in, const QString& caption) {
    return number(qobject_cast<QLineEdit*>(byCaption(in, caption)));
}

// The text in the field a caption stands for, trimmed.
inline QString shownText(QWidget& in, const QString& caption) {
    auto* box = qobject_cast<QLineEdit*>(byCaption(in, caption));
    return box ? box->text().trimmed() : QStringLiteral("<none>");
}

} // namespace zop::testing
