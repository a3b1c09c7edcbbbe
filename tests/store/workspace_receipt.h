#pragma once
// A goods receipt entered the way its window enters it, for the tests, the soak and the bench.
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "store/workspace.h"

namespace zop::store::test {

inline Decimal d(const char* s) {
    return Decimal::mustParse(s);
}

// A receipt as its window holds it: header -> lines by number, line -> article by code.
struct Receipt {
    explicit Receipt(Connection& c, const QDate& today = QDate::currentDate())
        : ws(c, today)
        , header(ws.open(tables::prevpart).orderBy("sif_dok"))
        , lines(ws.open(tables::prevarti).orderBy("sif_dok").follow(header, col::sif_dok))
        , article(ws.open(tables::arti).orderBy("sif_ar").follow(lines, col::sif_ar)) {}

    // A line written with its article: stock quantity, basis and value raised, average recomputed.
    void addLine(const char* code, const char* quantity, const char* price) {
        addLine(QString::fromUtf8(code), d(quantity), d(price));
    }
    void addLine(const QString& code, const Decimal& q, const Decimal& p) {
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
