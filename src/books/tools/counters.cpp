#include "books/tools/counters.h"

#include "store/sqlite.h"

namespace zop::books::tools {

using store::Statement;

namespace {

// Where the numbers of a type stand: the table and its number column.
struct Numbered {
    const char* type;
    const char* table;
    const char* column;
};

constexpr Numbered numbered[] = {
    {"PREV", "prevpart", "sif_dok"}, {"NARO", "naropart", "sif_dok"}, {"KONS", "konspart", "sif_dok"},
    {"NALO", "dobaproi", "sif_dok"}, {"SERV", "servpart", "sif_dok"}, {"DOBA", "dobapart", "sif_dok"},
    {"RACU", "racu", "sif_dok"},     {"PRED", "predpart", "sif_dok"}, {"DOBR", "dobrpart", "sif_dok"},
    {"ZAKL", "malodnev", "sif_zak"}, {"REVE", "revepart", "sif_dok"}, {"INVE", "invepart", "sif_dok"},
    {"MALO", "malodnev", "sif_dok"}, {"PREJ", "prejpart", "sif_dok"},
};

bool tableExists(store::Connection& c, const char* table) {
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
    for (const Numbered& n : numbered) {
        if (type.trimmed() != QLatin1String(n.type)) continue;
        if (!tableExists(c, n.table)) return 0; // an older database without this kind of document
        // Stored times 1 for N(10); the column keeps whole numbers.
        Statement st = c.prepare((QStringLiteral("SELECT coalesce(max(%1), 0) FROM main.%2")
                                      .arg(QLatin1String(n.column), QLatin1String(n.table)))
                                     .toStdString());
        return st.step() ? st.integer(0) : 0;
    }
    return 0;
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
        if (now != k.read) {
            refused << QStringLiteral("%1: druga postaja je medtem dala številko %2")
                           .arg(k.type.trimmed())
                           .arg(now);
            continue;
        }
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
