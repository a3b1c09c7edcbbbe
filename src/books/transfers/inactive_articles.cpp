/*
 * Recomputes which articles are active, writes only the flags that differ, counts the inactive
 * ones and on request deletes them, all in one transaction so that the decision and the deletion
 * rest on the same movements.
 */
#include "books/transfers/inactive_articles.h"

#include "books/stock/movements.h"
#include "store/sqlite.h"

#include <set>

namespace zop::books::transfers {

Sweep sweepInactiveArticles(store::Connection& c, bool deleteInactive) {
    store::Transaction tx(c);
    std::set<QString> moved; // before the first write: the engine's readers see what this sees
    stock::costMovements(c, stock::movements::stocked,
                         [&](const QString& code, std::span<const stock::Costed>) { moved.insert(code); });
    // Changes are collected and applied after the SELECT has ended, so the list is not altered
    // while it is being read.
    std::vector<std::pair<std::int64_t, bool>> flags;
    {
        store::Statement st =
            c.prepare("SELECT rowid, sif_ar, skl_ar, prenos_ce, veljaven_ar FROM sifranti.arti");
        while (st.step()) {
            // A stocked article with prenos_ce 0 and no movement is inactive; any one of the three
            // conditions keeps it active.
            const bool active =
                st.integer(2) == 0 || st.integer(3) != 0 || moved.count(st.text(1).trimmed()) != 0;
            if (active != (st.integer(4) != 0)) flags.emplace_back(st.integer(0), active);
        }
    }
    store::Statement set = c.prepare("UPDATE sifranti.arti SET veljaven_ar = ?1 WHERE rowid = ?2");
    for (const auto& [row, active] : flags) {
        set.bind(1, active ? 1 : 0).bind(2, row).run();
    }
    Sweep s;
    {
        // Counted before the deletion, so the deleted ones are included.
        store::Statement st = c.prepare("SELECT count(*) FROM sifranti.arti WHERE veljaven_ar = 0");
        st.step();
        s.inactive = st.integer(0);
    }
    if (deleteInactive) {
        c.exec("DELETE FROM sifranti.arti WHERE veljaven_ar = 0");
        s.deleted = c.changes();
    }
    tx.commit();
    return s;
}

} // namespace zop::books::transfers
