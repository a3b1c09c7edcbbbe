#include "books/stock/analyses.h"

#include "books/report_filter.h"
#include "books/schema/tables.h"
#include "books/stock/movement_report.h"
#include "store/sqlite.h"
#include "store/stored.h"

#include <algorithm>
#include <map>
#include <set>

namespace zop::books::stock {

namespace {

struct Source {
    std::string sql; // code, name, the sum of the amounts as stored; none for the journal
    const TableDef* table;
};

// The documents' sums per code, where the code stands in its list. A list of an older firm may hold
// a code twice: the code counts once, with the name of its first row, so no sum is doubled.
std::string perCode(const char* documents, const char* code, const char* list, const char* name) {
    return QStringLiteral("SELECT s.k, (SELECT %4 FROM sifranti.%3 WHERE %2 = s.k ORDER BY rowid LIMIT 1), "
                          "s.total FROM (SELECT %2 AS k, sum(znesek) AS total FROM %1 GROUP BY %2) AS s "
                          "WHERE EXISTS (SELECT 1 FROM sifranti.%3 WHERE %2 = s.k) ORDER BY s.k")
        .arg(QLatin1String(documents), QLatin1String(code), QLatin1String(list), QLatin1String(name))
        .toStdString();
}

Source sourceOf(Best what) {
    switch (what) {
    case Best::Customers:
        return {perCode("dobapart", "sif_pp", "part", "naz_pp"), &zop::tables::dobapart};
    case Best::DeliveredArticles:
        return {perCode("dobaarti", "sif_ar", "arti", "naz_ar"), &zop::tables::dobaarti};
    case Best::Suppliers:
        return {perCode("prevpart", "sif_pp", "part", "naz_pp"), &zop::tables::prevpart};
    case Best::ReceivedArticles:
        return {perCode("prevarti", "sif_ar", "arti", "naz_ar"), &zop::tables::prevarti};
    case Best::RetailArticles:
        break;
    }
    return {{}, &zop::tables::malodnev}; // summed in pieces: retailByArticle
}

// Retail by article, the journal summed in pieces, each its own short read: its lines are only ever
// appended, and a till at another station gets its commit in between. Only codes in the article
// list count, in the order of their codes' bytes, as a join and GROUP BY would give them.
std::vector<Ranked> retailByArticle(store::Connection& c, int places) {
    constexpr int piece = 50000;
    std::map<std::string, std::int64_t> sums;
    const std::string sql = "SELECT sif_ar, sum(znesek), max(r), count(*) FROM (SELECT rowid AS r, sif_ar, "
                            "znesek FROM malodnev WHERE rowid > ?1 ORDER BY rowid LIMIT " +
                            std::to_string(piece) + ") GROUP BY sif_ar";
    store::Statement st = c.prepare(sql);
    for (std::int64_t after = 0, read = piece; read == piece;) {
        store::ReadTransaction r(c);
        st.reset();
        st.bind(1, after);
        read = 0;
        while (st.step()) {
            sums[std::string(st.utf8(0))] += st.integer(1);
            after = std::max(after, st.integer(2));
            read += st.integer(3);
        }
    }
    std::vector<Ranked> out;
    store::ReadTransaction r(c);
    store::Statement name =
        c.prepare("SELECT naz_ar FROM sifranti.arti WHERE sif_ar = ?1 ORDER BY rowid LIMIT 1");
    for (const auto& [code, sum] : sums) {
        name.reset();
        name.bind(1, std::string_view(code));
        if (!name.step()) continue;
        out.push_back({QString::fromStdString(code),
                       QString::fromUtf8(name.utf8(0)),
                       Decimal::fromScaled(sum, places),
                       {},
                       {},
                       {}});
    }
    return out;
}

// The first n in order, and every further one tied with the n-th.
template <class Same> void keepFirst(std::vector<Ranked>& rows, int n, Same same) {
    std::size_t keep = std::size_t(std::max(n, 1));
    if (rows.size() <= keep) return;
    while (keep < rows.size() && same(rows[keep - 1], rows[keep]))
        ++keep;
    rows.resize(keep);
}

} // namespace

std::vector<Ranked> best(store::Connection& c, Best what, int n) {
    const Source s = sourceOf(what);
    const int places = store::columnOf(*s.table->column("znesek")).decimals;
    std::vector<Ranked> out;
    if (what == Best::RetailArticles) {
        out = retailByArticle(c, places);
    } else {
        store::ReadTransaction read(c);
        store::Statement st = c.prepare(s.sql);
        while (st.step())
            out.push_back({QString::fromUtf8(st.utf8(0)),
                           QString::fromUtf8(st.utf8(1)),
                           Decimal::fromScaled(st.integer(2), places),
                           {},
                           {},
                           {}});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Ranked& a, const Ranked& b) { return a.value > b.value; });
    keepFirst(out, n, [](const Ranked& a, const Ranked& b) { return a.value == b.value; });
    return out;
}

std::vector<Ranked> worst(store::Connection& c, const QString& movements, int n) {
    const std::map<QString, SellingValues> by = sellingValues(movements);
    std::vector<Ranked> out;
    {
        store::ReadTransaction read(c);
        store::Statement st =
            c.prepare("SELECT sif_ar, naz_ar FROM sifranti.arti WHERE skl_ar <> 0 ORDER BY rowid");
        std::set<QString> seen; // a code twice in an older list: its first row
        while (st.step()) {
            auto it = by.find(QString::fromUtf8(st.utf8(0)));
            if (it == by.end() || !seen.insert(it->first).second) continue;
            Ranked r;
            r.received = it->second.received;
            r.issued = it->second.issued;
            r.code = it->first;
            r.name = QString::fromUtf8(st.utf8(1));
            if (r.received != Decimal()) r.rang = r.issued / r.received;
            out.push_back(std::move(r));
        }
    }
    std::sort(out.begin(), out.end(), [](const Ranked& a, const Ranked& b) {
        if (a.rang.has_value() != b.rang.has_value()) return a.rang.has_value();
        if (a.rang && *a.rang != *b.rang) return *a.rang < *b.rang;
        return a.code < b.code;
    });
    keepFirst(out, n, [](const Ranked& a, const Ranked& b) { return a.rang == b.rang; });
    return out;
}

} // namespace zop::books::stock
