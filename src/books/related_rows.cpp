#include "books/related_rows.h"

#include "books/schema/tables.h"
#include "books/station.h"
#include "store/installation.h"
#include "store/table.h"

#include <map>
#include <memory>

namespace zop::books {
namespace {

const TableDef* declared(const QString& name) {
    for (const TableDef* t : tables::all())
        if (name.compare(QString::fromUtf8(t->name.data(), qsizetype(t->name.size())), Qt::CaseInsensitive) ==
            0)
            return t;
    return nullptr;
}

// The column a relation's key is compared with: the primary key, else the first tag of one column
// (a document's number). Empty for a table without tags, a relation of one row (the settings).
QString keyColumn(const TableDef& def) {
    auto text = [](std::string_view v) { return QString::fromUtf8(v.data(), qsizetype(v.size())); };
    for (const TagDef& tag : def.tags)
        if (tag.primary) return text(tag.expression);
    for (const TagDef& tag : def.tags)
        if (tag.expression.find('+') == std::string_view::npos) return text(tag.expression);
    return {};
}

} // namespace

report::Related relatedRows(Station& station) {
    // Each table opened once and each row read once per print: a report asks again for every row.
    struct Seen {
        std::map<QString, std::unique_ptr<store::Table>> tables;
        std::map<std::pair<QString, QString>, std::optional<store::Row>> rows;
    };
    auto seen = std::make_shared<Seen>();
    return [&station, seen](const QString& relation, const store::Value& key) -> std::optional<store::Row> {
        const QString name = relation.toLower();
        const TableDef* def = declared(name);
        if (!def) return std::nullopt;
        store::Value k = key;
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
        if (const QString column = keyColumn(*def); !column.isEmpty())
            s.conditions.push_back({column, store::Condition::Eq, k});
        std::vector<store::Row> rows = table->select(s);
        std::optional<store::Row> row;
        if (!rows.empty()) row = std::move(rows.front());
        return seen->rows[{name, asText}] = row;
    };
}

} // namespace zop::books
