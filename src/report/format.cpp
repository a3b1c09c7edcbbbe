#include "report/format.h"

#include <QLocale>
#include <optional>
#include <vector>

namespace zop::report {

namespace {

struct Conventions {
    QString point, group, dateFormat;
};

const Conventions& conventions() {
    static const Conventions c = [] {
        QLocale l = QLocale::system();
        if (l.language() == QLocale::C) l = QLocale(QLocale::Slovenian, QLocale::Slovenia);
        QString date = l.dateFormat(QLocale::ShortFormat);
        if (!date.contains(QLatin1String("yyyy"))) date.replace(QLatin1String("yy"), QLatin1String("yyyy"));
        return Conventions{l.decimalPoint(), l.groupSeparator(), date};
    }();
    return c;
}

} // namespace

QString formatNumber(const Decimal& v, int decimals, bool grouped) {
    const Conventions& c = conventions();
    const std::string plain = v.toString(decimals < 0 ? -1 : decimals);
    std::string_view digits = plain;
    QString out;
    out.reserve(qsizetype(plain.size() + plain.size() / 3 + 1));
    if (!digits.empty() && digits.front() == '-') {
        out += QLatin1Char('-');
        digits.remove_prefix(1);
    }
    const size_t point = digits.find('.');
    const std::string_view whole = digits.substr(0, point);
    for (size_t i = 0; i < whole.size(); ++i) {
        if (grouped && i > 0 && (whole.size() - i) % 3 == 0) out += c.group;
        out += QLatin1Char(whole[i]);
    }
    if (point != std::string_view::npos) {
        out += c.point;
        out += QLatin1String(digits.substr(point + 1).data(), qsizetype(digits.size() - point - 1));
    }
    return out;
}

int formattedLength(const Decimal& v, int decimals, bool grouped) {
    if (decimals < 0) return int(formatNumber(v, decimals, grouped).size());
    const Decimal r = v.rounded(decimals);
    const int whole = std::max(1, r.integerDigits());
    int n = whole + (decimals > 0 ? decimals + 1 : 0) + (r.isNegative() ? 1 : 0);
    if (grouped) n += (whole - 1) / 3 * conventions().group.size();
    return n;
}

QString formatDate(const QDate& d) {
    return d.isValid() ? d.toString(conventions().dateFormat) : QString();
}

int formattedLength(const QDate& d) {
    // The format as fields of digits (d, dd, M, MM, yy, yyyy) and the other characters; none
    // when it names months or days, whose names differ in length.
    static const std::optional<std::vector<QString>> fields = []() -> std::optional<std::vector<QString>> {
        const QString f = conventions().dateFormat;
        std::vector<QString> out;
        for (qsizetype i = 0; i < f.size();) {
            qsizetype j = i + 1;
            while (j < f.size() && f[j] == f[i])
                ++j;
            const QString run = f.mid(i, j - i);
            if ((f[i] == QLatin1Char('d') || f[i] == QLatin1Char('M')) && run.size() > 2) return std::nullopt;
            if (f[i] == QLatin1Char('\'')) return std::nullopt;
            out.push_back(run);
            i = j;
        }
        return out;
    }();
    if (!d.isValid()) return 0;
    if (!fields) return int(formatDate(d).size());
    int n = 0;
    for (const QString& run : *fields) {
        const QChar c = run[0];
        if (c == QLatin1Char('d') && run.size() == 1)
            n += d.day() > 9 ? 2 : 1;
        else if (c == QLatin1Char('M') && run.size() == 1)
            n += d.month() > 9 ? 2 : 1;
        else if (c == QLatin1Char('y') && run.size() == 4)
            n += d.year() > 999 ? 4 : int(QString::number(d.year()).size());
        else
            n += int(run.size());
    }
    return n;
}

QString formatDate(const QDate& d, const QString& pattern) {
    return d.isValid() ? d.toString(pattern) : QString();
}

} // namespace zop::report
