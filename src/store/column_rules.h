#pragma once
// What a statement of SQL writes, held to the columns of its tables as every window's values are
// (`fitted`): for as long as this lives, a value of the wrong kind or too wide for its column stops
// the statement that writes it, and `refusal()` names the table, the column and the value. Values
// stand as the program stores them (stored.h): text for CHAR and TEXT, an integer for SCALED_INT,
// YYYY-MM-DD or '' for DATE, 0 or 1 for BOOLEAN. Only changed columns of a changed row are held to
// it, so a row that an older program left odd elsewhere can still be mended.
#include "core/error.h"
#include "store/row.h"

#include <map>
#include <optional>

struct sqlite3;

namespace zop::store {

class Connection;

class ColumnRules {
public:
    explicit ColumnRules(Connection& c);
    ~ColumnRules();
    ColumnRules(const ColumnRules&) = delete;
    ColumnRules& operator=(const ColumnRules&) = delete;

    // Before each statement: the tables' columns as they now stand (read again only where a
    // statement before has changed a schema).
    void refresh();
    const std::optional<Error>& refusal() const { return refusal_; }

private:
    static void changing(void* self, sqlite3* db, int op, const char* schema, const char* table, long long,
                         long long);
    void check(sqlite3* db, int op, const Layout& layout);

    Connection& c_;
    std::map<QString, long long> versions_; // by schema
    std::map<QString, LayoutPtr> layouts_;  // by "schema.table", in lower case
    std::optional<Error> refusal_;
};

} // namespace zop::store
