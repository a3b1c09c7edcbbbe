/*
 * The query keeps the open order lines, and their quantities and values are then summed per month
 * in memory.
 */
#include "books/purchasing/orders.h"

#include "books/schema/columns.h"

#include <map>

namespace zop::books::purchasing {

namespace col = zop::col;

QString openOrderLines() {
    return QStringLiteral("SELECT * FROM NAROIZDO WHERE kolicina > odprema");
}

std::vector<MonthSum> openOrderMonths(store::Connection& c, const Filter& filter) {
    std::map<int, MonthSum> months;
    for (const store::Row& line : selectRows(c, openOrderLines(), filter).rows) {
        const QDate day = line[col::datum_dok];
        // Undated lines gather under month 0, which the ordered map puts first. The year is not
        // part of the key, so March of two years shares one sum.
        const int m = day.isValid() ? day.month() : 0;
        const Decimal open = line[col::kolicina] - line[col::odprema];
        MonthSum& sum = months[m];
        sum.mesec = m;
        sum.kolicina += open;
        sum.znesek += open * line[col::cena];
    }
    std::vector<MonthSum> out;
    for (auto& [m, sum] : months)
        out.push_back(sum);
    return out;
}

} // namespace zop::books::purchasing
