/*
 * Looks up each document type in stev and inserts the missing ones at 0, all in one write scope;
 * rows already there keep their number.
 */
#include "books/schema/counters.h"

#include "books/schema/changes.h"
#include "store/sqlite.h"

namespace zop::books::schema {

int addMissingCounters(store::Connection& c) {
    store::WriteScope scope(c);
    store::Statement has = c.prepare("SELECT 1 FROM main.stev WHERE sif_tip = ?1");
    store::Statement add = c.prepare("INSERT INTO main.stev (sif_tip, sif_dok) VALUES (?1, 0)");
    int added = 0;
    for (std::string_view type : documentTypes) {
        has.bind(1, qs(type));
        bool found = has.step();
        // SQLite does not accept new bindings on a stepped statement until it is reset.
        has.reset();
        if (found) continue;
        add.bind(1, qs(type));
        add.run();
        ++added;
    }
    scope.commit();
    return added;
}

} // namespace zop::books::schema
