#pragma once
// What the console lets a user do: it opens for everyone and gives nobody more than their level.
// Statements that write need level 5; windows that no menu entry opens need level 5, the others
// their menu level; the passwords (column ges_up) cannot be read by anyone, in any disguise.
// Reads and writes are checked by SQLite's authorizer while a console statement is compiled.
#include <QString>
#include <optional>

struct sqlite3;

namespace zop::books::console {

inline constexpr int writeLevel = 5;

// A window of the catalogue as the console sees it.
struct WindowEntry {
    bool onMenu = false; // a menu entry opens it
    int level = 1;       // that entry's level
};
int requiredLevel(const WindowEntry& entry);

// The authorizer on a connection for the life of this object.
class Gate {
public:
    Gate(sqlite3* db, int level);
    ~Gate();
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;

    // Why the last statement compiled under this gate was refused; empty when it was not.
    const QString& refusal() const { return refusal_; }

private:
    static int authorize(void* self, int code, const char* a, const char* b, const char* db, const char*);
    int deny(const QString& reason, bool forEveryone = true);

    sqlite3* db_;
    int level_;
    QString refusal_;
    bool absolute_ = false;
};

} // namespace zop::books::console
