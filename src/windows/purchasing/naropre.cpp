/*
 * Fills the two grids of a partner review, orders above their lines, and gives the review its
 * print. The base class gets the two tables, partner and article side, that the columns name. The
 * print's rows come from a callable and not from a list made here.
 */
#include "windows/purchasing/naropre.h"

#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "ui/grid.h"

namespace zop::windows::purchasing {

namespace col = zop::col;

Naropre::Naropre(books::Station& station)
    : PartnerReview(station, QStringLiteral("naropre"), tables::naropart, tables::naroarti) {
    setWindowTitle(QStringLiteral("Pregled naročil"));
    ui::Grid& orders = documentGrid();
    orders.column(QStringLiteral("Št. naročilnice"), col::sif_dok);
    orders.column(QStringLiteral("Datum"), col::datum_dok);
    orders.column(QStringLiteral("Uporabnik"), col::sif_up);
    orders.column(QStringLiteral("Opombe"), col::opombe, 40);

    ui::Grid& lines = lineGrid();
    lines.column(QStringLiteral("Šifra artikla"), col::sif_ar);
    lines.column(QStringLiteral("Naziv artikla"), col::naz_ar, 30);
    lines.column(QStringLiteral("Količina"), col::kolicina);

    // Every order of the supplier shown, to the printer only.
    printsWith({QStringLiteral("NAROIZDO"),
                [this] {
                    // Asked for when the print runs, so it follows the partner shown at that
                    // moment. The two columns keep the lines of one order together and in line
                    // order.
                    return ofPartner(QStringLiteral("NAROIZDO"),
                                     {QStringLiteral("sif_dok"), QStringLiteral("zop_vrstica")});
                }},
               false);
}

} // namespace zop::windows::purchasing
