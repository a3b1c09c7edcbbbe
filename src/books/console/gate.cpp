/*
 * Decides what a console statement may do while SQLite compiles it. A Gate registers itself as the
 * connection's authorizer, SQLite calls authorize for the actions it finds in the statement, and a
 * denial makes the compilation fail while its reason stays in refusal_. Writes need writeLevel,
 * and some actions are denied at any level. The gate has to stay alive while the statements it
 * should check are compiled, since its destructor removes the authorizer.
 */
#include "books/console/gate.h"

#include <set>
#include <sqlite3.h>

namespace zop::books::console {

int requiredLevel(const WindowEntry& entry) {
    return entry.onMenu ? entry.level : writeLevel;
}

Gate::Gate(sqlite3* db, int level)
    : db_(db)
    , level_(level) {
    sqlite3_set_authorizer(db_, &Gate::authorize, this);
}

Gate::~Gate() {
    sqlite3_set_authorizer(db_, nullptr, nullptr);
}

// Keeps one reason out of the denials this gate has seen: the first one stands, unless it was
// about the level and a later one holds for everyone. A write refused at level 3 and then a denied
// ATTACH leave the ATTACH reason.
int Gate::deny(const QString& reason, bool forEveryone) {
    // What nobody may do is the better reason than what a higher level may.
    if (refusal_.isEmpty() || (forEveryone && !absolute_)) {
        refusal_ = reason;
        absolute_ = forEveryone;
    }
    return SQLITE_DENY;
}

namespace {

bool same(const char* a, const char* b) {
    return a && sqlite3_stricmp(a, b) == 0;
}

// Pragmas whose argument names what they read, not a new setting.
bool readingPragma(const char* name) {
    static const std::set<QString> reading = {
        QStringLiteral("table_info"),       QStringLiteral("table_xinfo"),
        QStringLiteral("table_list"),       QStringLiteral("index_list"),
        QStringLiteral("index_info"),       QStringLiteral("index_xinfo"),
        QStringLiteral("foreign_key_list"), QStringLiteral("foreign_key_check"),
        QStringLiteral("integrity_check"),  QStringLiteral("quick_check")};
    return reading.count(QString::fromUtf8(name).toLower()) > 0;
}

const char* const password = "ges_up";
const char* const users = "upor";

} // namespace

int Gate::authorize(void* self, int code, const char* a, const char* b, const char*, const char*) {
    auto& g = *static_cast<Gate*>(self);
    auto writes = [&] {
        if (g.level_ >= writeLevel) return SQLITE_OK;
        return g.deny(
            QStringLiteral("Pisati v bazo sme iz ukazne vrstice le uporabnik s stopnjo %1 (tvoja je %2).")
                .arg(writeLevel)
                .arg(g.level_),
            false);
    };
    switch (code) {
    // For a read, a is the table and b the column, so the name is denied in whatever table it
    // stands. SQLite reports the column itself, which an alias in the statement does not change.
    case SQLITE_READ:
        if (same(b, password)) return g.deny(QStringLiteral("Gesel (stolpec ges_up) ni mogoče brati."));
        return SQLITE_OK;
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_FUNCTION:
        for (const char* f : {"load_extension", "fts3_tokenizer", "readfile", "writefile", "edit"})
            if (same(b, f))
                return g.deny(
                    QStringLiteral("Funkcije %1 ukazna vrstica ne kliče.").arg(QString::fromUtf8(b)));
        return SQLITE_OK;
    case SQLITE_PRAGMA:
        if (!b || readingPragma(a)) return SQLITE_OK;
        return g.deny(QStringLiteral("Nastavitev baze ukazna vrstica ne spreminja."));
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
        return g.deny(QStringLiteral(
            "Ukazna vrstica ne priklaplja baz in ne vodi transakcij: vsaka vrstica se izvede kot celota."));
    case SQLITE_UPDATE:
        if (same(b, password))
            return g.deny(QStringLiteral("Gesla (ges_up) se spreminjajo v oknu uporabnikov, ne tu."));
        return writes();
    case SQLITE_ALTER_TABLE:
        if (same(b, users))
            return g.deny(
                QStringLiteral("Tabele upor, ki hrani gesla (ges_up), ukazna vrstica ne predeluje."));
        return writes();
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_TEMP_TRIGGER:
        if (same(b, users))
            return g.deny(
                QStringLiteral("Prožilcev na tabeli upor, ki hrani gesla (ges_up), ukazna vrstica ne dela."));
        return writes();
    // Actions without a case of their own, such as INSERT, DELETE or CREATE TABLE, count as
    // writes.
    default:
        return writes();
    }
}

} // namespace zop::books::console
