/*
 * Turns numbers and dates into regional text and back. Both directions take their marks and part
 * order from appLocale(), so what is shown here can be read here. The readers return nullopt for
 * text they cannot accept, and readDate keeps that apart from a blank entry, which is a null
 * QDate.
 */
#include "core/format.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace zop {

QLocale appLocale() {
    QLocale system;
    if (system.language() == QLocale::C) return QLocale(QLocale::Slovenian, QLocale::Slovenia);
    return system;
}

// Counts the nines on each side of the first point: "999,999,999.99" gives 9 integer digits, 2
// decimals and groups. Without a point there are no decimals.
NumberMask NumberMask::parse(const QString& mask) {
    NumberMask m;
    int point = int(mask.indexOf(u'.'));
    QString whole = point < 0 ? mask : mask.left(point);
    m.integerDigits = int(whole.count(u'9'));
    m.decimals = point < 0 ? 0 : int(mask.mid(point + 1).count(u'9'));
    m.groups = whole.contains(u',');
    return m;
}

NumberMask NumberMask::ofColumn(int width, int decimals) {
    NumberMask m;
    m.decimals = decimals;
    // N(10,2) leaves 10 - 1 - 3 = 6 integer digits, as in -999999.99, which fills the ten places.
    m.integerDigits = width - 1 - (decimals > 0 ? decimals + 1 : 0); // room for the sign
    if (m.integerDigits < 1) m.integerDigits = 1;
    return m;
}

QString formatNumber(const Decimal& value, int decimals, bool groups) {
    QLocale l = appLocale();
    std::string plain = value.toString(decimals);
    // The sign is taken off first so that the grouping below counts digits alone.
    bool negative = !plain.empty() && plain[0] == '-';
    if (negative) plain.erase(0, 1);
    auto point = plain.find('.');
    QString whole = QString::fromLatin1(plain.substr(0, point));
    QString fraction = point == std::string::npos ? QString() : QString::fromLatin1(plain.substr(point + 1));
    // Working from the right keeps the remaining positions valid: 1234567 gets its marks at 4 and
    // then at 1, giving 1.234.567.
    if (groups)
        for (int i = int(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(i, l.groupSeparator());
    QString out = whole;
    if (!fraction.isEmpty()) out += l.decimalPoint() + fraction;
    return negative ? u'-' + out : out;
}

QString formatNumber(const Decimal& value, const NumberMask& mask) {
    return formatNumber(value, mask.decimals, mask.groups);
}

std::optional<Decimal> readNumber(const QString& text) {
    QLocale l = appLocale();
    QString s = text.trimmed();
    s.replace(QChar(0x2212), u'-');
    // Ordinary, no-break and narrow no-break spaces go, since some locales group digits with them.
    s.remove(u' ').remove(QChar(0x00A0)).remove(QChar(0x202F));
    // With '.' as group mark and ',' as point, "1.234,56" becomes "1234,56" and "1.234.567"
    // becomes "1234567", but "1.234" keeps its mark and is read as a decimal.
    QString group = l.groupSeparator(), point = l.decimalPoint();
    // With both marks present, the locale's group mark is dropped; a lone mark is the point.
    if (s.contains(group) && s.contains(point) && group != point)
        s.remove(group);
    else if (group == QStringLiteral(".") && s.count(u'.') > 1)
        s.remove(group);
    return Decimal::parse(s.toStdString());
}

QString dateFormat() {
    QString f = appLocale().dateFormat(QLocale::ShortFormat);
    static const QRegularExpression years(QStringLiteral("y+"));
    // The whole run of y is replaced at once, so both "yy" and "yyyy" end up as "yyyy".
    f.replace(years, QStringLiteral("yyyy"));
    return f;
}

QString formatDate(const QDate& date) {
    return date.isValid() ? date.toString(dateFormat()) : QString();
}

std::optional<QDate> readDate(const QString& text) {
    // The parts are read in the format's order, whatever separates them: "29.12.2026", "29. 12. 2026",
    // "29122026" and "29.12.26" are one day.
    QString f = dateFormat();
    int d = int(f.indexOf(u'd')), m = int(f.indexOf(u'M')), y = int(f.indexOf(u'y'));
    // Sorting by position yields the order of the parts: "dd.MM.yyyy" has d at 0, M at 3 and y at
    // 6.
    std::vector<std::pair<int, char>> order = {{d, 'd'}, {m, 'M'}, {y, 'y'}};
    std::sort(order.begin(), order.end());
    static const QRegularExpression runs(QStringLiteral("[0-9]+")), other(QStringLiteral("[^0-9 .,/-]"));
    if (text.contains(other)) return std::nullopt;
    QStringList parts;
    for (auto it = runs.globalMatch(text); it.hasNext();)
        parts << it.next().captured();
    // Separators without a digit, as an unfilled entry field may hold, count as the empty date.
    if (parts.isEmpty()) return QDate();
    if (parts.size() == 1 && (parts[0].size() == 8 || parts[0].size() == 6)) {
        QString all = parts[0];
        int yearWidth = all.size() == 8 ? 4 : 2;
        parts.clear();
        // Cuts the unbroken digits in the format's order: 29122026 gives 29, 12 and 2026 where the
        // day comes first.
        for (auto [at, part] : order) {
            int width = part == 'y' ? yearWidth : 2;
            parts << all.left(width);
            all = all.mid(width);
        }
    }
    if (parts.size() != 3) return std::nullopt;
    int day = 0, month = 0, year = 0;
    for (int i = 0; i < 3; ++i) {
        // A year of one or two digits turns at 50: 49 is 2049 and 50 is 1950. A run too long for
        // an int becomes 0, which QDate refuses as day, month or year.
        int v = parts[i].toInt();
        char part = order[size_t(i)].second;
        if (part == 'd')
            day = v;
        else if (part == 'M')
            month = v;
        else
            year = parts[i].size() <= 2 ? (v < 50 ? 2000 + v : 1900 + v) : v;
    }
    QDate date(year, month, day);
    if (!date.isValid()) return std::nullopt;
    return date;
}

} // namespace zop
