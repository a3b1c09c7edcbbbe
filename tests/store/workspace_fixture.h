#pragma once
// Two stations on one folder, with the receipt, order, article and counter tables as declared, and
// a receipt entered the way the receipt window enters it.
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "store/ddl.h"
#include "store/fixture.h"
#include "store/sqlite_table.h"
#include "store/workspace.h"

namespace zop::store::test {

inline Decimal d(const char* s) {
    return Decimal::mustParse(s);
}
inline const QDate today{2026, 3, 2};

class WorkspaceTest : public StoreTest {
protected:
    void SetUp() override {
        a = station();
        createTable(*a, "sifranti", tables::arti);
        for (const TableDef* t :
             {&tables::prevpart, &tables::prevarti, &tables::naropart, &tables::naroarti, &tables::stev})
            createTable(*a, "main", *t);
        b = station();
    }

    static std::int64_t insert(Connection& c, const TableDef& def, const std::function<void(Row&)>& fill) {
        SqliteTable t(c, def);
        Row r = t.blank(today);
        fill(r);
        t.insert(r);
        return r.recno();
    }
    static Row stored(Connection& c, const TableDef& def, std::int64_t recno) {
        return SqliteTable(c, def).read(recno).value();
    }
    static void change(Connection& c, const TableDef& def, std::int64_t recno,
                       const std::function<void(Row&)>& how) {
        SqliteTable t(c, def);
        Row r = t.read(recno).value();
        how(r);
        t.update(r);
    }
    static std::int64_t count(Connection& c, const TableDef& def) { return SqliteTable(c, def).count(); }

    std::int64_t article(const char* code, const char* stock = "0", const char* value = "0") {
        return insert(*a, tables::arti, [&](Row& r) {
            r.set(col::sif_ar, code);
            r.set(col::naz_ar, QStringLiteral("Artikel %1").arg(code));
            r.set(col::sta_ar, d(stock));
            r.set(col::sta_nab, d(stock));
            r.set(col::vre_nab, d(value));
        });
    }
    std::int64_t header(int number) {
        return insert(*a, tables::prevpart, [&](Row& r) { r.set(col::sif_dok, Decimal(number)); });
    }
    std::int64_t line(int number, const char* code, const char* quantity) {
        return insert(*a, tables::prevarti, [&](Row& r) {
            r.set(col::sif_dok, Decimal(number));
            r.set(col::sif_ar, code);
            r.set(col::kolicina, d(quantity));
        });
    }

    std::unique_ptr<Connection> a, b;
};

// A receipt as its window holds it: header -> lines by number, line -> article by code.
struct Receipt {
    explicit Receipt(Connection& c)
        : ws(c, today)
        , header(ws.open(tables::prevpart).orderBy("sif_dok"))
        , lines(ws.open(tables::prevarti).orderBy("sif_dok").follow(header, col::sif_dok))
        , article(ws.open(tables::arti).orderBy("sif_ar").follow(lines, col::sif_ar)) {}

    // A line written with its article: stock quantity, basis and value raised, average recomputed.
    void addLine(const char* code, const char* quantity, const char* price) {
        Decimal q = d(quantity), p = d(price);
        lines.append([&](Row& r) {
            r.set(col::sif_ar, code);
            r.set(col::kolicina, q);
            r.set(col::cena, p);
            r.set(col::znesek, q * p);
        });
        article.edit([&](Row& r) {
            r.set(col::sta_ar, r[col::sta_ar] + q);
            r.set(col::sta_nab, r[col::sta_nab] + q);
            r.set(col::vre_nab, r[col::vre_nab] + q * p);
            if (!r[col::sta_nab].isZero()) r.set(col::povcena_ar, r[col::vre_nab] / r[col::sta_nab]);
        });
    }

    static SavePlan plan() {
        SavePlan p;
        p.order = {"prevarti", "arti", "prevpart"};
        p.guards = {{"prevpart", {"knjizen", "prenos_jt", "prenos_pr"}}};
        p.recomputes = {{"arti", {"povcena_ar"}, [](Row& r) {
                             if (!r[col::sta_nab].isZero())
                                 r.set(col::povcena_ar, r[col::vre_nab] / r[col::sta_nab]);
                         }}};
        return p;
    }
    SaveResult save() { return ws.save(plan()); }

    Workspace ws;
    Cursor& header;
    Cursor& lines;
    Cursor& article;
};

} // namespace zop::store::test
