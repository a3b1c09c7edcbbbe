/*
 * Lays out the document window for loans over the description that loan() returns. The constructor
 * adds the header fields, the totals, the line grid with its two buttons and the required boxes,
 * and calls opened() last, when all of these are in place. Lines are entered through Revevnos,
 * which works on this window; newHeader() fills in the date of a new loan.
 */
#include "windows/sales/reve.h"

#include "books/documents/sales.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/station.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "ui/boxes.h"
#include "ui/list_box.h"
#include "ui/lookup.h"
#include "windows/sales/revevnos.h"

namespace zop::windows::sales {

namespace col = zop::col;

Reve::Reve(books::Station& station)
    : DocumentWindow(station, QStringLiteral("reve"), books::documents::loan()) {
    auto& partner = partnerField("Šifra dobavitelja");
    date("Datum dokumenta", col::datum_dok);
    text("Prevzel", col::prevzel);
    choice("Način", col::nacin_odpr,
           {QStringLiteral("Osebni prevzem"), QStringLiteral("Dostava"), QStringLiteral("Pošta"),
            QStringLiteral("Hitra pošta"), QStringLiteral("Železnica"), QStringLiteral("Tovornjak")});
    memo("Opombe", col::opombe);
    text("Veza", col::veza);
    auto& centre = costCentre("Šifra stroš. mesta");
    auto& seller = userList("Prodajalec");

    showTotals();

    // Skupaj is given as a function of the row instead of a column, but it calculates nothing: it
    // shows the znesek held on the line.
    lineColumns(
        {{"Šifra", col::sif_ar},
         {"Naziv", col::naz_ar},
         {"Količina", col::kolicina},
         {"Cena", col::cena, "9,999,999,999.9999"}, // held to ten decimals; four, as the print shows it
         {"Rabat", col::rabat},
         {"Skupaj", [](const store::Row& l) { return store::Value(l[col::znesek]); }, "999,999,999,999.99"}});
    // The line window is built only when addLine calls the inner function, so each added line gets
    // a new one.
    lineButton("Dodaj", "Dodaj vrstico", [this] { addLine([this] { return Revevnos(*this).run(); }); });
    lineButton("Briši", "Briši vrstico", [this] { deleteLine(); });

    require(partner.box(), "Šifra partnerja je obvezna");
    require(centre, "Šifra stroškovnega mesta je obvezna ");
    require(seller, "Šifra prodajalca je obvezna");
    printWith([] { return QStringLiteral("reve"); });
    opened();
}

void Reve::newHeader(store::Row& header) {
    header.set(col::datum_dok, station().today());
}

} // namespace zop::windows::sales
