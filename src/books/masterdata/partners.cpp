/*
 * Proposes the next partner code, fills the payer's columns from the supplier's and flips the
 * envelope marks of the whole partner table.
 */
#include "books/masterdata/partners.h"

#include "books/schema/columns.h"
#include "store/cursor.h"
#include "store/sqlite.h"

namespace zop::books {

namespace {

Decimal leadingNumber(const QString& code) {
    Decimal n;
    for (QChar c : code.trimmed()) {
        // The first character that is no digit ends the number: "12A7" gives 12 and "A12" gives 0.
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
        n = n * 10 + Decimal(c.unicode() - '0');
    }
    return n;
}

} // namespace

QString nextPartnerCode(store::Cursor& partners) {
    Decimal highest;
    partners.forEach([&](const store::Row& r) {
        if (Decimal n = leadingNumber(r[col::sif_pp]); n > highest) highest = n;
    });
    // Codes "007" and "12B" lead to "13"; an empty list leads to "1".
    return QString::fromStdString((highest + Decimal(1)).toString(0));
}

void copySupplierToPayer(store::Row& p) {
    p.set(col::naz_pl_pp, p[col::naz_pp]);
    p.set(col::naz1_pl_pp, p[col::naz1_pp]);
    p.set(col::naz2_pl_pp, p[col::naz2_pp]);
    p.set(col::nas_pl_pp, p[col::nas_pp]);
    p.set(col::posta_pl_pp, p[col::posta_pp]);
    p.set(col::kraj_pl_pp, p[col::kraj_pp]);
}

void invertEnvelopeMarks(store::Connection& c) {
    store::Transaction tx(c);
    // Subtracting from 1 turns 0 into 1 and 1 into 0, so a second run restores the marks.
    c.exec("UPDATE sifranti.part SET izbira_pp = 1 - izbira_pp");
    tx.commit();
}

} // namespace zop::books
