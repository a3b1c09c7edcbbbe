/*
 * Fills a newly made table with its first rows. addStarterRows picks them by the table it is given
 * and does nothing for a table without such rows; they go in through `add`, except the counters of
 * a current database, which the schema code adds. Nothing here checks for rows already there, so
 * each table is to be passed once, when it is new.
 */
#include "books/setup/starter.h"

#include "books/schema/changes.h"
#include "books/schema/counters.h"
#include "columns.h"
#include "store/sqlite.h"
#include "store/sqlite_table.h"
#include "tables.h"

#include <QDate>
#include <functional>

namespace zop::books::setup {

using namespace zop::store;

namespace {

// Starts from a blank row made for today's date, so columns that `fill` leaves alone keep their
// blank values. The table must already exist in the main database under its declared name.
void add(Connection& c, const TableDef& def, const std::function<void(Row&)>& fill) {
    SqliteTable t(c, QStringLiteral("main"), schema::qs(def.name), &def);
    Row r = t.blank(QDate::currentDate());
    fill(r);
    t.insert(r);
}

void taxCodes(Connection& c) {
    struct Tax {
        const char *code, *name;
        int rate;
    };
    for (const Tax& t : {Tax{"1", "DDV 19 %", 19}, Tax{"2", "DDV 8 %", 8}, Tax{"BREZ", "Brez DDV", 0}})
        add(c, tables::davk, [&](Row& r) {
            r.set(col::sif_da, t.code);
            r.set(col::naz_da, t.name);
            r.set(col::stopnja_da, Decimal(t.rate));
        });
}

void currencies(Connection& c) {
    add(c, tables::deen, [](Row& r) {
        r.set(col::sif_de, "SIT");
        r.set(col::tecaj_de, Decimal(1));
    });
    add(c, tables::deen, [](Row& r) {
        r.set(col::sif_de, "EUR");
        // Tolars for one euro, with SIT itself at 1. Parsed from text, as a binary floating-point
        // 239.64 would not be exact.
        r.set(col::tecaj_de, Decimal::mustParse("239.64"));
    });
}

// Accounts of the general ledger's chart that the invoice and work-order hand-overs post to.
void syntheticAccounts(Connection& c) {
    struct Account {
        const char *code, *name;
    };
    for (const Account& a :
         {Account{"120", "Terjatve do kupcev v državi"}, Account{"260", "Terjatve za vstopni DDV"},
          Account{"266", "Obveznosti za obračunani DDV"}, Account{"660", "Trgovsko blago"},
          Account{"760", "Prihodki od prodaje blaga"}})
        add(c, tables::sikopl, [&](Row& r) {
            r.set(col::sif_sikon, a.code);
            r.set(col::naz_sikon, a.name);
        });
}

void counters(Connection& c, bool older) {
    if (!older) {
        schema::addMissingCounters(c);
        return;
    }
    for (std::string_view type : schema::documentTypes) {
        if (type == "ZAKL" || type == "REVE" || type == "SERV" || type == "PREJ") continue; // later versions'
        // Only the type is set; the rest of the row stays blank.
        add(c, tables::stev, [&](Row& r) { r.set(col::sif_tip, schema::qs(type)); });
    }
}

} // namespace

void addStarterRows(Connection& c, const TableDef& def, bool older) {
    // Tables are told apart by address, so `def` must be the declared object, not a copy. `older`
    // matters to the counters alone.
    if (&def == &tables::davk) return taxCodes(c);
    if (&def == &tables::deen) return currencies(c);
    if (&def == &tables::sikopl) return syntheticAccounts(c);
    if (&def == &tables::stev) return counters(c, older);
    if (&def == &tables::valu)
        return add(c, def, [](Row& r) {
            r.set(col::sif_va, "30");
            r.set(col::naz_va, "30 DNI");
            r.set(col::dni_va, Decimal(30));
        });
    if (&def == &tables::stm)
        return add(c, def, [](Row& r) {
            r.set(col::sif_sm, "1");
            r.set(col::naz_sm, "Trgovina");
        });
    if (&def == &tables::grup)
        return add(c, def, [](Row& r) {
            r.set(col::sif_gr, "1");
            r.set(col::naz_gr, "Blago");
        });
}

} // namespace zop::books::setup
