#include "books/stock/analyses.h"

#include "books/report_filter.h"
#include "books/schema/tables.h"
#include "books/stock/movement_report.h"
#include "store/sqlite.h"
#include "store/stored.h"

#include <algorithm>
#include <map>

namespace zop::books::stock {

namespace {

struct Source {
    const char* sql; // code, name, the sum of the amounts as stored; none for the journal
    const TableDef* table;
};

Source sourceOf(Best what) {
    switch (what) {
    case Best::Customers:
        return {"SELECT p.sif_pp, p.naz_pp, sum(h.znesek) FROM dobapart AS h "
                "JOIN sifranti.part AS p ON p.sif_pp = h.sif_pp GROUP BY p.sif_pp",
                &zop::tables::dobapart};
    case Best::DeliveredArticles:
        return {"SELECT a.sif_ar, a.naz_ar, sum(l.znesek) FROM dobaarti AS l "
                "JOIN sifranti.arti AS a ON a.sif_ar = l.sif_ar GROUP BY a.sif_ar",
                &zop::tables::dobaarti};
    case Best::Suppliers:
        return {"SELECT p.sif_pp, p.naz_pp, sum(h.znesek) FROM prevpart AS h "
                "JOIN sifranti.part AS p ON p.sif_pp = h.sif_pp GROUP BY p.sif_pp",
                &zop::tables::prevpart};
    case Best::ReceivedArticles:
        return {"SELECT a.sif_ar, a.naz_ar, sum(l.znesek) FROM prevarti AS l "
                "JOIN sifranti.arti AS a ON a.sif_ar = l.sif_ar GROUP BY a.sif_ar",
                &zop::tables::prevarti};
    case Best::RetailArticles:
        break;
    }
    return {nullptr, &zop::tables::malodnev}; // summed in pieces: retailByArticle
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
    store::Statement name = c.prepare("SELECT naz_ar FROM sifranti.arti WHERE sif_ar = ?1");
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
        store::Statement st = c.prepare("SELECT sif_ar, naz_ar FROM sifranti.arti WHERE skl_ar <> 0");
        while (st.step()) {
            auto it = by.find(QString::fromUtf8(st.utf8(0)));
            if (it == by.end()) continue;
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
