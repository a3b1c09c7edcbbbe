/*
 * Reads the document counters for editing and writes the changed ones back if they still hold.
 * Each Counter carries the value once read beside the value now wanted; writeCounters compares the
 * first with the stored row and the second with highestInUse. All of it runs in one transaction,
 * committed only when nothing was refused.
 */
#include "books/tools/counters.h"

#include "books/numbers.h"
#include "store/sqlite.h"

namespace zop::books::tools {

using store::Statement;

namespace {

bool tableExists(store::Connection& c, const QString& table) {
    Statement st = c.prepare("SELECT 1 FROM main.sqlite_schema WHERE type = 'table' AND name = ?1");
    st.bind(1, table);
    return st.step();
}

} // namespace

std::vector<Counter> readCounters(store::Connection& c) {
    store::ReadTransaction read(c);
    Statement st = c.prepare("SELECT sif_tip, sif_dok FROM main.stev ORDER BY sif_tip");
    std::vector<Counter> out;
    while (st.step())
        out.push_back({st.text(0), st.integer(1), st.integer(1)});
    return out;
}

std::int64_t highestInUse(store::Connection& c, const QString& type) {
    const std::optional<NumberedIn> n = numberedIn(type);
    if (!n) return 0;
    if (!tableExists(c, n->table)) return 0; // an older database without this kind of document
    // Stored times 1 for N(10); the column keeps whole numbers.
    Statement st = c.prepare(
        QStringLiteral("SELECT coalesce(max(%1), 0) FROM main.%2").arg(n->column, n->table).toStdString());
    return st.step() ? st.integer(0) : 0;
}

QStringList writeCounters(store::Connection& c, const std::vector<Counter>& counters) {
    QStringList refused;
    store::Transaction tx(c);
    Statement stored = c.prepare("SELECT sif_dok FROM main.stev WHERE sif_tip = ?1");
    Statement write = c.prepare("UPDATE main.stev SET sif_dok = ?1 WHERE sif_tip = ?2");
    for (const Counter& k : counters) {
        if (k.now == k.read) continue;
        stored.bind(1, k.type);
        const std::int64_t now = stored.step() ? stored.integer(0) : 0;
        stored.reset();
        // Read as 41, set to 50, but stored as 43 by now: refused, and 43 is reported. The loop
        // goes on so that one call gathers all refusals. A type listed twice with changes is
        // refused the second time, as the first write has already altered the row.
        if (now != k.read) {
            refused << QStringLiteral("%1: druga postaja je medtem dala številko %2")
                           .arg(k.type.trimmed())
                           .arg(now);
            continue;
        }
        // Equal is allowed: with 57 the highest in use, 57 passes and 56 is refused.
        if (const std::int64_t used = highestInUse(c, k.type); k.now < used) {
            refused << QStringLiteral("%1: številka %2 je že v rabi").arg(k.type.trimmed()).arg(used);
            continue;
        }
        write.bind(1, k.now).bind(2, k.type).run();
        write.reset();
    }
    if (refused.isEmpty()) tx.commit();
    return refused;
}

} // namespace zop::books::tools
