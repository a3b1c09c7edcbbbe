/*
 * Gives the sample firm a small chart of accounts and points the settings at it. writeChart stores
 * the synthetic accounts, when the jt schema is there, and then the ledger accounts that refer to
 * them by code; chooseLedgerAccounts names some of those ledger accounts in the settings row. The
 * codes tie the two tables and the chosen list together, so a code changed in one place has to be
 * changed in the others.
 */
#include "books/sample/firm.h"
#include "books/sample/writer.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"

namespace zop::books::sample {

namespace {

struct Synthetic {
    const char *code, *name;
};

// The ledger's synthetic accounts the chart below ties to, beside those a new installation has.
constexpr Synthetic synthetic[] = {
    {"100", "Denarna sredstva v blagajni"},
    {"110", "Denarna sredstva na računih"},
    {"120", "Terjatve do kupcev v državi"},
    {"220", "Obveznosti do dobaviteljev v državi"},
    {"260", "Terjatve za vstopni DDV"},
    {"266", "Obveznosti za obračunani DDV"},
    {"400", "Stroški materiala"},
    {"410", "Stroški storitev"},
    {"660", "Trgovsko blago"},
    {"702", "Nabavna vrednost prodanega blaga"},
    {"760", "Prihodki od prodaje blaga"},
    {"761", "Prihodki od prodaje storitev"},
};

// Bits combined in Account::flags, so a further value has to be the next power of two; writeChart
// turns each bit into a yes/no column. Account 1200 with Open | Issued = 5 gets kontosaldakonto
// and prenos_ir set, kontostm and prenos_pr cleared.
enum Flag { Open = 1, Centres = 2, Issued = 4, Received = 8 };

struct Account {
    const char *code, *name, *synthetic;
    int flags;
};

constexpr Account accounts[] = {
    {"1000", "GOTOVINA V BLAGAJNI", "100", 0},
    {"1100", "TRANSAKCIJSKI RAČUN", "110", 0},
    {"1200", "KUPCI V DRŽAVI", "120", Open | Issued},
    {"1209", "KUPCI - MALOPRODAJA", "120", Open},
    {"2200", "DOBAVITELJI V DRŽAVI", "220", Open | Received},
    {"2600", "VSTOPNI DDV 19 %", "260", Received},
    {"2601", "VSTOPNI DDV 8 %", "260", Received},
    {"2660", "OBRAČUNANI DDV 19 %", "266", Issued},
    {"2661", "OBRAČUNANI DDV 8 %", "266", Issued},
    {"4000", "STROŠKI MATERIALA", "400", Centres},
    {"4100", "STROŠKI STORITEV", "410", Centres},
    {"6600", "BLAGO V SKLADIŠČU", "660", Centres},
    {"6609", "BLAGO V PRODAJALNI", "660", Centres},
    {"7020", "NABAVNA VREDNOST PRODANEGA BLAGA", "702", Centres},
    {"7600", "PRIHODKI OD PRODAJE BLAGA", "760", Centres | Issued},
    {"7610", "PRIHODKI OD PRODAJE STORITEV", "761", Centres | Issued},
};

} // namespace

void writeChart(store::Connection& c, const QDate& day) {
    // Without the jt schema only the synthetic accounts are left out; the ledger accounts below
    // are still written, with their sif_skon codes.
    if (c.hasSchema(QStringLiteral("jt"))) {
        Appender sikopl(c, "jt", tables::sikopl, day);
        for (const Synthetic& s : synthetic) {
            store::Row r = sikopl.row();
            r.set(col::sif_sikon, s.code);
            r.set(col::naz_sikon, s.name);
            sikopl.appendNew(r, col::sif_sikon);
        }
    }
    Appender kopl(c, "sifranti", tables::kopl, day);
    for (const Account& a : accounts) {
        store::Row r = kopl.row();
        r.set(col::sif_kon, a.code);
        r.set(col::naz_kon, a.name);
        r.set(col::sif_skon, a.synthetic);
        r.set(col::kontosaldakonto, (a.flags & Open) != 0);
        r.set(col::kontostm, (a.flags & Centres) != 0);
        r.set(col::prenos_ir, (a.flags & Issued) != 0);
        r.set(col::prenos_pr, (a.flags & Received) != 0);
        kopl.appendNew(r, col::sif_kon);
    }
}

void chooseLedgerAccounts(store::Row& settings) {
    const std::pair<TextCol, const char*> chosen[] = {{col::racu_kon1, "1200"}, {col::racu_kon2, "2660"},
                                                      {col::racu_kon3, "2661"}, {col::racu_kon4, "7600"},
                                                      {col::racu_kon5, "7610"}, {col::nalo_kon1, "6600"},
                                                      {col::nalo_kon2, "7020"}};
    // Accounts already chosen in the settings stay; only empty ones are filled, and only in the
    // row, which the caller has to save.
    for (const auto& [key, code] : chosen)
        if (settings[key].isEmpty()) settings.set(key, code);
}

} // namespace zop::books::sample
