/*
 * Sets up two order reviews, one over work orders and one over service orders, wholly in their
 * constructors. Each hands its two tables to OrderReview, adds the header fields from top to
 * bottom, then the grid columns, then names what gets printed. opened() has to come last, because
 * it moves to the first order and refreshes the fields and grid built before it.
 */
#include "windows/sales/nalopre.h"

#include "books/schema/columns.h"
#include "books/schema/tables.h"

namespace zop::windows::sales {

namespace col = zop::col;

Nalopre::Nalopre(books::Station& station)
    : OrderReview(station, QStringLiteral("nalopre"), QStringLiteral("Pregled delovnih nalogov"),
                  tables::dobaproi, tables::prevproi, QStringLiteral("sif_dok")) {
    // The mask also sets the width of the box: these 13 characters give room for 14.
    shown("Št. naloga", col::sif_dok, "9,999,999,999");
    shown("Datum naloga", col::datum_dok);
    shown("Šifra artikla", col::sif_ar);
    shown("Naziv artikla", col::naz_ar);
    shown("Količina", col::kolicina, "999,999,999,999.999");
    shown("Znesek", col::znesek, "999,999,999,999.99");
    lineColumns({{"Šifra", QStringLiteral("sif_ar")},
                 {"Naziv artikla", QStringLiteral("naz_ar")},
                 {"Količina", QStringLiteral("kolicina")},
                 {"Cena", QStringLiteral("cena")}});
    printWith(QStringLiteral("NALOIZDO"), QStringLiteral("NALOIZDO"));
    opened();
}

// The empty last argument skips the sorting, so service orders page as they were stored, while
// work orders page by sif_dok.
Servpre::Servpre(books::Station& station)
    : OrderReview(station, QStringLiteral("servpre"), QStringLiteral("Pregled servisnih nalogov"),
                  tables::servpart, tables::servarti, {}) {
    shown("Št. naloga", col::sif_dok, "9,999,999,999");
    shown("Datum naloga", col::datum_dok);
    // The true picks the memo box, two text lines high, instead of a single-line one.
    shown("Kon_oseba:", col::kon_oseba, true);
    shown("Telefon:", col::telefon);
    shown("Zakljucen:", col::zakljucen);
    shown("Garancija:", col::garancija);
    lineColumns({{"Šifra", QStringLiteral("sif_ar")},
                 {"Naziv artikla", QStringLiteral("naz_ar")},
                 {"Količina", QStringLiteral("kolicina")},
                 {"Cena", QStringLiteral("cena")},
                 {"Mpcena", QStringLiteral("mpcena")}});
    printWith(QStringLiteral("SERV"), QStringLiteral("servarti"));
    opened();
}

} // namespace zop::windows::sales
