/*
 * Hands out document numbers from the counter rows and keeps the business year beside them. Taking
 * a number raises the counter, skips numbers found in the type's own table and stores the result
 * in one write scope. A document takes its number and year together; at Save that year is compared
 * with the current one.
 */
#include "books/numbers.h"

#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "core/error.h"
#include "store/ddl.h"
#include "store/sqlite.h"
#include "store/sqlite_table.h"

namespace zop::books {

namespace {

struct Numbered {
    const char* type;
    const char* table;
    const char* column;
};

// ZAKL and MALO share the table malodnev but count in different columns, so a type needs its
// column as well as its table.
constexpr Numbered numbered[] = {
    {"PREV", "prevpart", "sif_dok"}, {"NARO", "naropart", "sif_dok"}, {"KONS", "konspart", "sif_dok"},
    {"NALO", "dobaproi", "sif_dok"}, {"SERV", "servpart", "sif_dok"}, {"DOBA", "dobapart", "sif_dok"},
    {"RACU", "racu", "sif_dok"},     {"PRED", "predpart", "sif_dok"}, {"DOBR", "dobrpart", "sif_dok"},
    {"ZAKL", "malodnev", "sif_zak"}, {"REVE", "revepart", "sif_dok"}, {"INVE", "invepart", "sif_dok"},
    {"MALO", "malodnev", "sif_dok"}, {"PREJ", "prejpart", "sif_dok"},
};

bool inUse(store::Connection& c, const std::optional<NumberedIn>& where, std::int64_t number) {
    // A type that is not listed, or a table that does not exist yet, has no numbers in use.
    if (!where || !store::readLayout(c, QStringLiteral("main"), where->table)) return false;
    // Table and column names cannot be bound as parameters, so they are quoted into the text; the
    // number itself is bound.
    store::Statement st = c.prepare(QStringLiteral("SELECT 1 FROM main.%1 WHERE %2 = ?1 LIMIT 1")
                                        .arg(store::quoted(where->table), store::quoted(where->column))
                                        .toStdString());
    st.bind(1, number);
    return st.step();
}

const QString yearTable = QStringLiteral("obdobje");

} // namespace

std::optional<NumberedIn> numberedIn(const QString& type) {
    // Blanks around the type are ignored, but letter case counts.
    for (const Numbered& n : numbered)
        if (type.trimmed() == QLatin1String(n.type))
            return NumberedIn{QString::fromLatin1(n.table), QString::fromLatin1(n.column)};
    return std::nullopt;
}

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
    const std::optional<NumberedIn> where = numberedIn(type);
    // The counter holds the last number given. If it reads 41 and documents 42 and 43 are stored
    // already, the loop stops at 44, which is both written back and returned.
    std::int64_t number = counter[col::sif_dok].toInt64() + 1;
    while (inUse(c, where, number))
        ++number;
    counter.set(col::sif_dok, Decimal(number));
    counters.update(counter);
    scope.commit();
    return number;
}

std::int64_t businessYear(store::Connection& c) {
    // Without the table no year transfer has been recorded, which counts as year 0.
    if (!store::readLayout(c, QStringLiteral("main"), yearTable)) return 0;
    // max over an empty table is NULL, which coalesce turns into 0.
    store::Statement st = c.prepare("SELECT coalesce(max(prenosov), 0) FROM main.obdobje");
    return st.step() ? st.integer(0) : 0;
}

void nextBusinessYear(store::Connection& c) {
    // The old year has to be read before the delete below removes it.
    const std::int64_t year = businessYear(c) + 1;
    if (!store::readLayout(c, QStringLiteral("main"), yearTable))
        store::createTable(c, QStringLiteral("main"), tables::obdobje);
    // Clearing the table first leaves a single row holding the new year.
    c.exec("DELETE FROM main.obdobje");
    c.prepare("INSERT INTO main.obdobje (prenosov) VALUES (?1)").bind(1, year).run();
}

DocumentNumber takeDocumentNumber(store::Connection& c, const QString& type) {
    // This outer scope spans both reads, so that a year transfer cannot fall between the number
    // and the year.
    store::WriteScope scope(c);
    DocumentNumber d;
    d.number = takeNumber(c, type);
    d.year = businessYear(c);
    scope.commit();
    return d;
}

QString refusedAfterYearTransfer(store::Connection& c, std::int64_t begun) {
    // Any difference refuses the save, not just a later year.
    if (businessYear(c) == begun) return {};
    return QStringLiteral("Dokument je bil začet pred prenosom v novo leto, zato ga ni mogoče shraniti. "
                          "Nič ni shranjeno.");
}

} // namespace zop::books
