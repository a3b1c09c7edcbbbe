/*
 * Lists the delivery notes whose flag odpisan is 0 and sets that flag for the chosen ones.
 * writeOff holds four tables exclusively, opens one transaction, and runs the flag update once for
 * each line of a note. An update that finds no note ends the run before the commit.
 */
#include "books/tools/write_off.h"

#include "books/schema/tables.h"
#include "store/sqlite.h"
#include "store/sqlite_table.h"

#include <algorithm>

namespace zop::books::tools {

using store::Statement;

namespace {

// One delivery-note line written off: its note is marked, nothing else changes. False when the
// line's note is gone.
bool odpisdoba(store::Connection& c, std::int64_t note) {
    // Cached because it runs once per line. SQLite counts matched rows even when the value stays
    // the same, so a note with three lines is set three times and each call still returns true.
    Statement& st = c.cached("UPDATE main.dobapart SET odpisan = 1 WHERE sif_dok = ?1");
    st.bind(1, note).run();
    return c.changes() > 0;
}

// Exclusive use for as long as this lives.
class Held {
public:
    explicit Held(store::Connection& c) {
        for (const TableDef* def : {&tables::dobapart, &tables::dobaarti, &tables::prevarti, &tables::teme})
            tables_.push_back(std::make_unique<store::SqliteTable>(c, *def));
        std::vector<store::Table*> all;
        for (auto& t : tables_)
            all.push_back(t.get());
        store::useExclusively(all);
    }
    ~Held() {
        for (auto& t : tables_)
            t->release();
    }

private:
    std::vector<std::unique_ptr<store::SqliteTable>> tables_;
};

} // namespace

std::vector<std::int64_t> notesToWriteOff(store::Connection& c) {
    store::ReadTransaction read(c);
    Statement st = c.prepare("SELECT sif_dok FROM main.dobapart WHERE odpisan = 0 ORDER BY sif_dok");
    std::vector<std::int64_t> out;
    while (st.step())
        out.push_back(st.integer(0));
    return out;
}

WriteOff writeOff(store::Connection& c, std::vector<std::int64_t> notes) {
    if (notes.empty()) return {};
    // With several failing notes the lowest number is the one reported.
    std::sort(notes.begin(), notes.end());
    // Declared before the transaction, so it is destroyed after it: the tables stay held until the
    // commit or rollback is over.
    Held held(c);
    store::Transaction tx(c);
    Statement lines = c.prepare("SELECT sif_dok FROM main.dobaarti WHERE sif_dok = ?1 ORDER BY rowid");
    for (std::int64_t note : notes) {
        lines.bind(1, note);
        // Gathered first, so that no read of the lines is open while the notes are updated.
        std::vector<std::int64_t> of;
        while (lines.step())
            of.push_back(lines.integer(0));
        // SQLite takes a new binding only on a statement that has been reset.
        lines.reset();
        for (std::int64_t n : of)
            if (!odpisdoba(c, n)) return {false, note}; // the transaction rolls back
    }
    tx.commit();
    return {true, 0};
}

} // namespace zop::books::tools
