#include "books/stock/movement_report.h"

#include "books/schema/tables.h"
#include "store/dbf_table.h"
#include "store/sqlite.h"

#include <unordered_map>

namespace zop::books::stock {

namespace {

bool readsArticles(const Filter& filter) {
    for (const Bound& b : filter.bounds())
        if (b.ofArticle) return true;
    return false;
}

// The article list's groups, read at once: no lock of the store stays while the rows are read.
std::unordered_map<QString, QString> groups(store::Connection& c) {
    std::unordered_map<QString, QString> out;
    store::ReadTransaction read(c);
    store::Statement st = c.prepare("SELECT sif_ar, sif_gr FROM sifranti.arti");
    while (st.step())
        out.emplace(QString::fromUtf8(st.utf8(0)), QString::fromUtf8(st.utf8(1)));
    return out;
}

} // namespace

PrintRows readMovements(store::Connection& c, const QString& file, const Filter& filter,
                        const MovementChoice& choice) {
    std::unordered_map<QString, QString> group;
    if (readsArticles(filter)) group = groups(c);
    const Filter::ArticleColumn article = [&](const QString& code, const QString&) {
        auto it = group.find(code);
        return it == group.end() ? QString() : it->second;
    };
    store::DbfTable table(file, &zop::tables::temp);
    const int tip = table.layout()->indexOf(QStringLiteral("tip_dok"));
    store::Select s;
    s.predicate = [&](const store::Row& row) {
        if (!choice.kinds.isEmpty() && !choice.kinds.contains(std::get<QString>(row.value(tip))))
            return false;
        return filter.passes(row, article);
    };
    s.order = choice.order.join(QLatin1Char('+'));
    PrintRows out;
    out.layout = table.layout();
    out.rows = table.select(s);
    return out;
}

} // namespace zop::books::stock
