/*
 * Stamps the open journal lines with a close number and reads journal lines back for the reports.
 * The readers differ only in the condition they build; journalRows runs each of them.
 */
#include "books/retail/day_close.h"

#include "books/numbers.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "store/sqlite.h"
#include "store/sqlite_table.h"

namespace zop::books::retail {

namespace {

const QString dayOrder = QStringLiteral("datum_dok+sif_da+sif_ar");

PrintRows journalRows(store::Connection& c, store::Select s) {
    store::SqliteTable journal(c, tables::malodnev);
    store::ReadTransaction read(c);
    return {journal.layout(), journal.select(s)};
}

} // namespace

std::int64_t closeDay(store::Connection& c, const QDate& today) {
    // Opened before the number is taken, so that the number and the stamped lines are committed
    // together.
    store::WriteScope scope(c);
    const std::int64_t number = takeNumber(c, QStringLiteral("ZAKL"));
    // The condition leaves lines of earlier closes with their own number and date. With no line
    // open, a number is still taken and returned.
    store::Statement st = c.prepare("UPDATE main.malodnev SET sif_zak = ?1, datum_zak = ?2, zakljuc = 1 "
                                    "WHERE zakljuc = 0");
    st.bind(1, number).bind(2, today.toString(Qt::ISODate)).run();
    scope.commit();
    return number;
}

// The number alone does not select a line; it must also be marked as closed.
PrintRows closedBy(store::Connection& c, std::int64_t close) {
    store::Select s;
    s.where(col::sif_zak, store::Condition::Eq, Decimal(close));
    s.where(col::zakljuc, store::Condition::Eq, true);
    s.order = dayOrder;
    return journalRows(c, s);
}

PrintRows openLines(store::Connection& c) {
    store::Select s;
    s.where(col::zakljuc, store::Condition::Eq, false);
    s.order = dayOrder;
    return journalRows(c, s);
}

PrintRows linesOf(store::Connection& c, const QDate& day) {
    store::Select s;
    s.where(col::datum_dok, store::Condition::Eq, day);
    s.order = dayOrder;
    return journalRows(c, s);
}

PrintRows receipt(store::Connection& c, std::int64_t number) {
    // No order is set here, unlike in the other readers.
    store::Select s;
    s.where(col::sif_dok, store::Condition::Eq, Decimal(number));
    return journalRows(c, s);
}

} // namespace zop::books::retail
