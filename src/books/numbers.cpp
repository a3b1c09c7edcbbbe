#include "books/numbers.h"

#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "core/error.h"
#include "store/sqlite.h"
#include "store/sqlite_table.h"

namespace zop::books {

std::int64_t takeNumber(store::Connection& c, const QString& type) {
    store::SqliteTable counters(c, tables::stev);
    store::Select s;
    s.where(col::sif_tip, store::Condition::Eq, type);
    s.limit = 1;
    // Taken before the row is read: a second station waits here and then reads the raised number.
    store::WriteScope scope(c);
    std::vector<store::Row> rows = counters.select(s);
    if (rows.empty())
        throw Error(ErrorCode::Schema, QStringLiteral("Ni števca dokumentov vrste %1").arg(type),
                    QStringLiteral("takeNumber"), counters.name());
    store::Row& counter = rows.front();
    Decimal number = counter[col::sif_dok] + 1;
    counter.set(col::sif_dok, number);
    counters.update(counter);
    scope.commit();
    return number.toInt64();
}

} // namespace zop::books
