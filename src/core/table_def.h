#pragma once
// The shape of a table as the schema declares it. The declaration itself is data
// (src/books/schema/tables.schema); the build turns it into these arrays and the typed column keys.
#include <cstdint>
#include <span>
#include <string_view>

namespace zop {

enum class Kind : std::uint8_t { Char, Numeric, Date, Logical, Memo };

struct ColumnDef {
    std::string_view name; // lower case, as stored
    Kind kind;
    int width;    // Char: characters; Numeric: DBF width with sign and point; Date 8; Logical 1; Memo 10
    int decimals; // Numeric only
    std::string_view
        defaultValue;    // "" is the kind's empty value; "today" for a date; "true"/"false"; a number
    bool addedByUpgrade; // an older installation lacks it until the upgrade adds it
    bool delta;          // Save writes it as a difference to what is stored (stock fields, copied quantities)
};

struct TagDef {
    std::string_view name;
    std::string_view expression; // column names joined by '+', e.g. "sif_gr+naz_ar"
    bool primary;
};

enum class Home : std::uint8_t {
    Zop,      // <year>/zop.dbc
    Sifranti, // common/sifranti.dbc
    Jt,       // jt/jt.dbc
    Ulb,      // ulb/ulb.dbc
    Free,     // a DBF file; `file` names it relative to the installation
};

struct TableDef {
    std::string_view name;
    Home home;
    std::string_view file; // Free tables: "PODA.DBF", "common/nalepke.dbf", "<year>/TEMP.DBF", ...
    std::span<const ColumnDef> columns;
    std::span<const TagDef> tags;
    bool createdByUpgrade; // an older installation lacks the whole table
    std::string_view purpose;

    const ColumnDef* column(std::string_view n) const {
        for (const auto& c : columns)
            if (c.name == n) return &c;
        return nullptr;
    }
};

} // namespace zop
