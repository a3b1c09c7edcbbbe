/*
 * Builds the lookup function that a printed report calls for each related row it needs. A call
 * turns the relation's name into a table, finds that table's key column through relationKey and
 * reads at most one row. Opened tables and the answers found are kept for the life of the returned
 * function, so changes made to a table meanwhile are not seen for keys already asked.
 */
#include "books/related_rows.h"

#include "books/schema/tables.h"
#include "books/station.h"
#include "store/installation.h"
#include "store/table.h"

#include <map>
#include <memory>

namespace zop::books {

QString relationKey(const TableDef& def) {
    // The first tag stands in until a primary one is found; were several primary, the last would
    // win.
    const TagDef* tag = def.tags.empty() ? nullptr : &def.tags.front();
    for (const TagDef& t : def.tags)
        if (t.primary) tag = &t;
    if (!tag) return {};
    // Only the part before the first plus sign counts, so a tag on "a + b" gives "a".
    return QString::fromUtf8(tag->expression.data(), qsizetype(tag->expression.size()))
        .section(QLatin1Char('+'), 0, 0)
        .trimmed();
}

std::map<QString, QString> relationTables(const report::Definition& layout) {
    std::map<QString, QString> out;
    for (const report::Relation& r : layout.related)
        if (!r.table.isEmpty()) out[r.name.toLower()] = r.table.toLower();
    return out;
}

// The returned function holds `station` by reference, so the station must outlive it. The names in
// `tables` have to be in lower case, as relationTables makes them, because they are looked up that
// way.
report::Related relatedRows(Station& station, std::map<QString, QString> tables) {
    // Each table opened once and each row read once per print: a report asks again for every row.
    struct Seen {
        std::map<QString, std::unique_ptr<store::Table>> tables;
        std::map<std::pair<QString, QString>, std::optional<store::Row>> rows;
    };
    // Shared, so that copies of the returned function use one cache.
    auto seen = std::make_shared<Seen>();
    return [&station, seen, tables = std::move(tables)](
               const QString& relation, const store::Value& key) -> std::optional<store::Row> {
        QString name = relation.toLower();
        if (auto t = tables.find(name); t != tables.end()) name = t->second;
        const TableDef* def = tables::find(name.toStdString());
        if (!def) return std::nullopt;
        store::Value k = key;
        // Stripped before the cache is asked, so a key padded with blanks and the same key without
        // them share one entry.
        if (auto* text = std::get_if<QString>(&k)) *text = store::withoutTrailingBlanks(*text);
        const QString asText = std::holds_alternative<QString>(k) ? std::get<QString>(k)
                               : std::holds_alternative<Decimal>(k)
                                   ? QString::fromStdString(std::get<Decimal>(k).toString())
                                   : QString();
        auto at = seen->rows.find({name, asText});
        if (at != seen->rows.end()) return at->second;
        auto& table = seen->tables[name];
        if (!table) table = station.installation().open(station.connection(), station.dataFolder(), *def);
        store::Select s;
        s.limit = 1;
        // Without a key column no condition is set, and the first row is taken whatever the key.
        if (const QString column = relationKey(*def); !column.isEmpty())
            s.conditions.push_back({column, store::Condition::Eq, k});
        std::vector<store::Row> rows = table->select(s);
        std::optional<store::Row> row;
        if (!rows.empty()) row = std::move(rows.front());
        // A missing row is remembered too, so an unknown key costs one query, not one per report
        // row.
        return seen->rows[{name, asText}] = row;
    };
}

} // namespace zop::books
