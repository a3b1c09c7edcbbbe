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
    // One open table per relation for the whole print: a report asks again for every row.
    auto open = std::make_shared<std::map<QString, std::unique_ptr<store::Table>>>();
    return [&station, open](const QString& relation, const store::Value& key) -> std::optional<store::Row> {
        const QString name = relation.toLower();
        const TableDef* def = declared(name);
        if (!def) return std::nullopt;
        auto& table = (*open)[name];
        if (!table) table = station.installation().open(station.connection(), station.dataFolder(), *def);
        store::Select s;
        s.limit = 1;
        if (const QString column = keyColumn(*def); !column.isEmpty())
            s.conditions.push_back({column, store::Condition::Eq, key});
        std::vector<store::Row> rows = table->select(s);
        if (rows.empty()) return std::nullopt;
        return std::move(rows.front());
    };
}

} // namespace zop::books
