/*
 * Compares what the store holds with what the stations logged, and collects each mismatch as a
 * line of text. Rows are led back to their intent by the tag stored in them; intents are then
 * searched for acknowledged saves that left no row. Totals are taken as the difference from a
 * baseline, which must be read before the stations start and with the same queries. The stock
 * comparison comes after the other queries, because it rebuilds the stock fields in place.
 */
#include "soak/checks.h"

#include "books/stock/rebuild.h"
#include "soak/acks.h"
#include "store/sqlite.h"

#include <map>
#include <set>

namespace zop::soak {

namespace {

QStringList rowsOf(store::Connection& c, const std::string& sql) {
    QStringList out;
    store::Statement st = c.prepare(sql);
    while (st.step())
        out << st.text(0);
    return out;
}

// Stored integers carry their decimals implicitly: 1250 with two places is 12.50. No row gives
// zero.
Decimal scaled(store::Connection& c, const std::string& sql, int places) {
    store::Statement st = c.prepare(sql);
    return st.step() ? Decimal::fromStored(st.integer(0), places) : Decimal();
}

std::int64_t integer(store::Connection& c, const std::string& sql) {
    store::Statement st = c.prepare(sql);
    return st.step() ? st.integer(0) : 0;
}

// Matches 2-1001 but not 12-1001, so rows of a station with a number of two digits would not be
// picked up.
const char* const tagged = " GLOB '[0-9]-[0-9]*'"; // a tag the stations write

// A document, a receipt of the till or a deposit as stored: its tag and what it holds.
struct Stored {
    QString tag;
    // Here numbers counts the distinct document numbers found under one tag; more than one means
    // that a single save was stored twice or split.
    std::int64_t lines = 0, numbers = 1;
    Decimal quantity, amount;
};

// Splits at the first dash, so 2-1001 looks up station 2, seq 1001. The result is null when no log
// has that intent, and otherwise points into logs, which must outlive it.
const Intent* intentOfTag(const Logs& logs, const QString& tag) {
    const qsizetype dash = tag.indexOf(QLatin1Char('-'));
    auto at = logs.intents.find({tag.left(dash).toInt(), tag.mid(dash + 1).toLongLong()});
    return at == logs.intents.end() ? nullptr : &at->second;
}

bool holds(const Stored& s, const Expected& e) {
    return s.lines == e.lines && s.quantity == e.quantity && s.amount == e.amount;
}

QString told(const Intent& in) {
    return QStringLiteral("%1 %2 (save %3)")
        .arg(in.expected.kind)
        .arg(in.expected.number)
        .arg(tagOf(in.station, in.seq));
}

// A document of the stations must hold its last acknowledged state or a later intent, whole; a
// deleted one must stay deleted; none holds a save that was reported as failed.
void documents(store::Connection& c, const Logs& logs, const QString& kind, const char* head,
               const char* body, std::int64_t sampleUpTo, QStringList& faults) {
    // Saves and deletions of a number are kept together, PREV with DELPREV for instance. They
    // stand in order of station and seq, not of time, so what came later has to be judged by the
    // timestamps.
    std::map<std::int64_t, std::vector<const Intent*>> byNumber;
    for (const auto& [key, in] : logs.intents)
        if (in.expected.kind == kind || in.expected.kind == QStringLiteral("DEL") + kind)
            byNumber[in.expected.number].push_back(&in);
    std::map<std::int64_t, Stored> stored;
    // The LEFT JOIN keeps a header without lines, with a count of 0. Grouping is by rowid, so two
    // headers with the same number are not summed into one; the map keeps only one of them, and
    // check() reports the duplicate itself.
    store::Statement st =
        c.prepare(std::string("SELECT h.sif_dok, h.veza, count(l.rowid), coalesce(sum(l.kolicina), 0), "
                              "coalesce(sum(l.znesek), 0) FROM main.") +
                  head + " h LEFT JOIN main." + body +
                  " l ON l.sif_dok = h.sif_dok WHERE h.sif_dok > ?1 "
                  "GROUP BY h.rowid");
    st.bind(1, sampleUpTo);
    while (st.step())
        stored[st.integer(0)] = {st.text(1), st.integer(2), 1, Decimal::fromStored(st.integer(3), 3),
                                 Decimal::fromStored(st.integer(4), 2)};
    for (const auto& [n, s] : stored)
        if (!byNumber.count(n))
            faults << QStringLiteral("%1 %2 is stored, but no station saved it").arg(kind).arg(n);
    // Lines stay behind a deleted header, and only there.
    store::Statement orphans =
        c.prepare(std::string("SELECT DISTINCT sif_dok FROM main.") + body +
                  " WHERE sif_dok > ?1 AND sif_dok NOT IN (SELECT sif_dok FROM main." + head + ")");
    orphans.bind(1, sampleUpTo);
    while (orphans.step()) {
        // A deletion of unknown outcome also explains the lines, since it may have been committed
        // just before the kill. Only one logged as failed does not.
        bool deleted = false;
        if (auto at = byNumber.find(orphans.integer(0)); at != byNumber.end())
            for (const Intent* in : at->second)
                deleted = deleted || (in->expected.kind != kind && in->outcome != Outcome::Failed);
        if (!deleted)
            faults
                << QStringLiteral("lines of %1 %2 without their document").arg(kind).arg(orphans.integer(0));
    }
    for (const auto& [n, intents] : byNumber) {
        const Intent* deleted = nullptr; // a deletion acknowledged
        // Wider than the pointer above: a deletion that was never acknowledged may still have
        // happened, so it excuses a missing document but does not demand that it be missing.
        bool mayBeDeleted = false;
        const Intent* lastSaved = nullptr;
        for (const Intent* in : intents) {
            const bool deletion = in->expected.kind != kind;
            mayBeDeleted = mayBeDeleted || (deletion && in->outcome != Outcome::Failed);
            if (in->outcome != Outcome::Saved) continue;
            if (deletion) deleted = in;
            // The latest acknowledgement wins, whichever station it came from.
            if (!lastSaved || in->savedAt > lastSaved->savedAt) lastSaved = in;
        }
        auto at = stored.find(n);
        // A missing document is a fault only if some save of it was acknowledged and no deletion
        // can account for it. Intents that failed or stayed unknown promise nothing.
        if (at == stored.end()) {
            if (lastSaved && !mayBeDeleted)
                faults << QStringLiteral("acknowledged %1 is gone").arg(told(*lastSaved));
            continue;
        }
        const Intent* in = intentOfTag(logs, at->second.tag);
        if (deleted) faults << QStringLiteral("deleted %1 is back").arg(told(*deleted));
        // The tag must lead to a save of this very document; a tag from another number or from a
        // deletion does not count.
        if (!in || in->expected.kind != kind || in->expected.number != n) {
            faults << QStringLiteral("%1 %2 holds the state of no save of its own (%3)")
                          .arg(kind)
                          .arg(n)
                          .arg(at->second.tag);
            continue;
        }
        // An unknown outcome is accepted here, because the commit may have gone through before its
        // acknowledgement was logged, but the content must still be whole.
        if (in->outcome == Outcome::Failed)
            faults << QStringLiteral("%1 was reported as failed, yet it is stored").arg(told(*in));
        else if (!holds(at->second, in->expected))
            faults << QStringLiteral("%1 is stored in part: %2 lines, %3")
                          .arg(told(*in))
                          .arg(at->second.lines)
                          .arg(QString::fromStdString(at->second.amount.toString(2)));
        // A save begun after this one was acknowledged, and itself acknowledged, came after it.
        if (in->outcome == Outcome::Saved)
            for (const Intent* later : intents)
                if (later != in && later->outcome == Outcome::Saved && later->intentAt > in->savedAt)
                    faults << QStringLiteral("%1 lost the later %2").arg(told(*in), told(*later));
    }
}

// Tagged rows of a table (till receipts, deposits), each against the save its tag names.
void taggedRows(store::Connection& c, const Logs& logs, const QString& kind, const std::string& sql,
                QStringList& faults) {
    // Tags met in the store, so that the loop at the end can find acknowledged saves that left no
    // row.
    std::set<QString> seen;
    store::Statement st = c.prepare(sql);
    while (st.step()) {
        // The query must give its columns in this order: tag, rows, distinct numbers, quantity,
        // amount, and sixth the number compared with the one the save was given. That comparison
        // is skipped when the log has 0, as for deposits and unacknowledged sales.
        const Stored s{st.text(0), st.integer(1), st.integer(2), Decimal::fromStored(st.integer(3), 3),
                       Decimal::fromStored(st.integer(4), 2)};
        seen.insert(s.tag);
        const Intent* in = intentOfTag(logs, s.tag);
        if (!in || in->expected.kind != kind)
            faults << QStringLiteral("%1 rows of no save (%2)").arg(kind, s.tag);
        else if (in->outcome == Outcome::Failed)
            faults << QStringLiteral("%1 was reported as failed, yet it is stored").arg(told(*in));
        else if (s.numbers != 1 || (in->given && in->given != st.integer(5)))
            faults << QStringLiteral("%1 stands under %2 numbers").arg(told(*in)).arg(s.numbers);
        else if (s.lines != in->expected.lines || s.amount != in->expected.amount ||
                 (kind == QLatin1String("MALO") && s.quantity != in->expected.quantity))
            faults << QStringLiteral("%1 is stored in part").arg(told(*in));
    }
    // Only acknowledged saves must be present; a failed or unknown one may leave nothing.
    for (const auto& [key, in] : logs.intents)
        if (in.expected.kind == kind && in.outcome == Outcome::Saved &&
            !seen.count(tagOf(in.station, in.seq)))
            faults << QStringLiteral("acknowledged %1 is gone").arg(told(in));
}

} // namespace

Baseline baselineOf(store::Connection& c) {
    Baseline b;
    // The counters as they stand now separate the sample's documents from the stations': with a
    // counter of 57, checking starts at number 58.
    b.lastReceipt = integer(c, "SELECT sif_dok FROM main.stev WHERE sif_tip = 'PREV'");
    b.lastNote = integer(c, "SELECT sif_dok FROM main.stev WHERE sif_tip = 'DOBA'");
    b.book = scaled(
        c, "SELECT coalesce(sum(promet), 0) FROM ulb.knjigair WHERE naz_pp IN ('IZTRŽEK', 'IZTRŽEK DZ')", 2);
    b.handed = scaled(c, "SELECT coalesce(sum(znesek), 0) FROM main.malodnev WHERE prenos_ir = 1", 2);
    return b;
}

QStringList stockAgainstRebuild(store::Connection& c) {
    // The article code leads the text, so a differing row names its article in the fault.
    const char* fields =
        "SELECT sif_ar || ' ' || sta_ar || ' ' || sta_nab || ' ' || vre_nab || ' ' || povcena_ar "
        "FROM sifranti.arti ORDER BY sif_ar";
    // Must be read before the rebuild, which overwrites these same fields.
    const QStringList live = rowsOf(c, fields);
    books::stock::rebuild(c);
    const QStringList rebuilt = rowsOf(c, fields);
    QStringList out;
    // Rows are paired by position, which the ordering by article code allows. Past the end of the
    // shorter list value() gives an empty string, so an extra row shows up as a difference. The
    // list stops at ten.
    for (qsizetype i = 0; i < std::max(live.size(), rebuilt.size()) && out.size() < 10; ++i)
        if (live.value(i) != rebuilt.value(i))
            out << QStringLiteral("article stock %1, the rebuild sets %2")
                       .arg(live.value(i), rebuilt.value(i));
    return out;
}

QStringList check(store::Connection& c, const Logs& logs, const Baseline& base, Figures& figures) {
    QStringList faults;
    // integrity_check gives the single row ok for a sound database and otherwise one row per
    // problem, so anything but that one row is a fault. Each attached database is asked by its own
    // name.
    for (const QString& db : rowsOf(c, "SELECT name FROM pragma_database_list WHERE name <> 'temp'"))
        if (rowsOf(c, "PRAGMA " + db.toStdString() + ".integrity_check") != QStringList{QStringLiteral("ok")})
            faults << QStringLiteral("%1: integrity_check fails").arg(db);

    documents(c, logs, QStringLiteral("PREV"), "prevpart", "prevarti", base.lastReceipt, faults);
    documents(c, logs, QStringLiteral("DOBA"), "dobapart", "dobaarti", base.lastNote, faults);
    // The rows of one sale share a tag and are summed before they are compared; min(sif_dok) is
    // the sale's receipt number once the distinct count is 1.
    taggedRows(c, logs, QStringLiteral("MALO"),
               std::string("SELECT vrsta1, count(*), count(DISTINCT sif_dok), sum(kolicina), sum(znesek), "
                           "min(sif_dok) FROM main.malodnev WHERE vrsta1") +
                   tagged + " GROUP BY vrsta1",
               faults);
    // A deposit is one row without number or quantity, so constants fill those columns: 1 passes
    // the test for a single number, and 0 stands for the rest.
    taggedRows(c, logs, QStringLiteral("POLOG"),
               std::string("SELECT polog_dr1n, count(*), 1, 0, sum(pologgot), 0 FROM main.malopolo "
                           "WHERE polog_dr1n") +
                   tagged + " GROUP BY polog_dr1n",
               faults);

    // No number twice: a document's header, a till receipt of two sales, a day close.
    for (const char* t : {"prevpart", "dobapart"})
        faults << rowsOf(c, std::string("SELECT '") + t +
                                " ' || sif_dok || ' stored ' || count(*) || ' times' "
                                "FROM main." +
                                t + " GROUP BY sif_dok HAVING count(*) > 1");
    faults << rowsOf(c,
                     "SELECT 'till receipt ' || sif_dok || ' holds ' || count(DISTINCT vrsta1) || ' sales' "
                     "FROM main.malodnev GROUP BY sif_dok HAVING count(DISTINCT vrsta1) > 1");
    std::set<std::int64_t> closes;
    // A close number of 0 is passed over, so several zeros are not taken for a repeated close.
    for (std::int64_t n : logs.closes)
        if (n && !closes.insert(n).second) faults << QStringLiteral("day close %1 given twice").arg(n);
    // The highest number may equal its counter but not exceed it: 57 stored with a counter of 57
    // passes, 58 does not. A missing counter row reads as 0.
    for (const auto& [type, sql] : std::initializer_list<std::pair<const char*, const char*>>{
             {"PREV", "SELECT max(sif_dok) FROM main.prevpart"},
             {"DOBA", "SELECT max(sif_dok) FROM main.dobapart"},
             {"MALO", "SELECT max(sif_dok) FROM main.malodnev"},
             {"ZAKL", "SELECT max(sif_zak) FROM main.malodnev"}})
        if (integer(c, sql) >
            integer(c, std::string("SELECT sif_dok FROM main.stev WHERE sif_tip = '") + type + "'"))
            faults << QStringLiteral("a %1 number stands above its counter").arg(type);

    // Every line handed over is in the book exactly once, and only closed lines are.
    const Decimal book =
        scaled(c,
               "SELECT coalesce(sum(promet), 0) FROM ulb.knjigair WHERE naz_pp IN ('IZTRŽEK', 'IZTRŽEK DZ')",
               2) -
        base.book;
    // Both sides are changes since the baseline, so takings that the sample had already handed
    // over cancel out.
    const Decimal handed =
        scaled(c, "SELECT coalesce(sum(znesek), 0) FROM main.malodnev WHERE prenos_ir = 1", 2) - base.handed;
    if (book != handed)
        faults << QStringLiteral("the book took %1 of takings, the lines marked handed over hold %2")
                      .arg(QString::fromStdString(book.toString(2)),
                           QString::fromStdString(handed.toString(2)));
    // More may be handed over than was acknowledged, when a kill came between the commit and the
    // log line, so only a smaller sum is a fault.
    if (handed < logs.handedTotal) faults << QStringLiteral("an acknowledged hand-over is gone");
    // The HAVING clause drops the row when the count is 0, so nothing is added to the faults in
    // the good case.
    faults << rowsOf(c, "SELECT count(*) || ' lines handed over before their close' FROM main.malodnev "
                        "WHERE prenos_ir = 1 AND zakljuc = 0 HAVING count(*) > 0");

    faults << stockAgainstRebuild(c);

    // The counts are added to what figures already holds, so the caller passes it in zeroed.
    for (const auto& [key, in] : logs.intents) {
        if (in.outcome == Outcome::Saved) ++figures.acknowledged;
        if (in.outcome == Outcome::Failed) ++figures.failed;
        if (in.outcome == Outcome::Unknown) ++figures.unknown;
    }
    // Without an acknowledged save the checks for lost work would have nothing to look for and
    // would pass, so such a run counts as a fault.
    if (figures.acknowledged == 0) faults << QStringLiteral("no save was acknowledged");
    return faults;
}

} // namespace zop::soak
