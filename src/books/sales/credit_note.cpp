/*
 * Reads the delivery-note lines of one partner and copies a chosen one into a credit line.
 * takeDelivered takes its values from a row of that query, so the SELECT has to supply what it
 * copies.
 */
#include "books/sales/credit_note.h"

#include "books/report_filter.h"
#include "books/schema/columns.h"
#include "store/row.h"

namespace zop::books::sales {

namespace col = zop::col;

PrintRows creditableLines(store::Connection& c, const QString& partner) {
    ArBounds bounds;
    // The bounds are switched off first, so only the partner, set as both ends of its range,
    // narrows the lines.
    for (bool& on : bounds.use)
        on = false;
    bounds.use[ArBounds::Partner] = true;
    bounds.sif_pp1 = bounds.sif_pp2 = partner;
    Filter filter = izfilter(bounds);
    // A blank partner must give no lines; closing the filter here makes that independent of how a
    // blank bound is read.
    if (partner.trimmed().isEmpty()) filter.passNone();
    return selectRows(c,
                      QStringLiteral("SELECT l.sif_dok AS veza, l.sif_ar, l.naz_ar, l.kolicina, l.cena, "
                                     "l.mpcena, l.rabat, l.davek, n.sif_pp, n.sif_sm, l.rowid AS vrstica "
                                     "FROM dobaarti l JOIN dobapart n ON n.sif_dok = l.sif_dok"),
                      filter, {QStringLiteral("veza"), QStringLiteral("vrstica")});
}

void takeDelivered(store::Row& r, const store::Row& d) {
    r.set(col::veza_n, d[col::veza_n]);
    r.set(col::sif_ar, d[col::sif_ar]);
    r.set(col::naz_ar, d[col::naz_ar]);
    r.set(col::sif_sm, d[col::sif_sm]);
    r.set(col::kolicina, d[col::kolicina]);
    r.set(col::cena, d[col::cena]);
    r.set(col::rabat, d[col::rabat]);
    r.set(col::mpcena, d[col::mpcena]);
    r.set(col::skolicina, d[col::kolicina]);
    r.set(col::scena, d[col::cena]);
    r.set(col::srabat, d[col::rabat]);
    r.set(col::smpcena, d[col::mpcena]);
    r.set(col::sdavek, d[col::davek]);
}

} // namespace zop::books::sales
