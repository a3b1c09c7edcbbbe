#include "report/format.h"

#include <QLocale>
#include <optional>
#include <vector>

namespace zop::report {

namespace {

struct Conventions {
    QString group, dateFormat;
};

// The program's conventions, read once: a report formats its numbers many thousand times.
const Conventions& conventions() {
    static const Conventions c = [] {
        const QLocale l = appLocale();
        return Conventions{l.groupSeparator(), zop::dateFormat()};
    }();
    return c;
}

} // namespace

int formattedLength(const Decimal& v, int decimals, bool grouped) {
    if (decimals < 0) return int(formatNumber(v, decimals, grouped).size());
    const Decimal r = v.rounded(decimals);
    const int whole = std::max(1, r.integerDigits());
    int n = whole + (decimals > 0 ? decimals + 1 : 0) + (r.isNegative() ? 1 : 0);
    if (grouped) n += (whole - 1) / 3 * conventions().group.size();
    return n;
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
    int year = 0, month = 0, day = 0;
    d.getDate(&year, &month, &day); // once: each of day(), month() and year() works the date out anew
    int n = 0;
    for (const QString& run : *fields) {
        const QChar c = run[0];
        if (c == QLatin1Char('d') && run.size() == 1)
            n += day > 9 ? 2 : 1;
        else if (c == QLatin1Char('M') && run.size() == 1)
            n += month > 9 ? 2 : 1;
        else if (c == QLatin1Char('y') && run.size() == 4)
            n += year > 999 ? 4 : int(QString::number(year).size());
        else
            n += int(run.size());
    }
    return n;
}

QString formatDateAs(const QDate& d, const QString& pattern) {
    return d.isValid() ? d.toString(pattern) : QString();
}

} // namespace zop::report
