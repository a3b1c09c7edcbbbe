/*
 * Builds the window in which a customer's order is entered, with its header fields, totals and
 * lines. Lines are added through Prejvnos and deleted from the grid. The customer and seller are
 * registered as required before opened(), which ends the setup.
 */
#include "windows/sales/prej.h"

#include "books/documents/sales.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/station.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "ui/boxes.h"
#include "ui/list_box.h"
#include "ui/lookup.h"
#include "windows/sales/prejvnos.h"

namespace zop::windows::sales {

namespace col = zop::col;

Prej::Prej(books::Station& station)
    : DocumentWindow(station, QStringLiteral("prej"), books::documents::customerOrder()) {
    auto& customer = partnerField("Šifra kupca", Address::EditableByClick);
    date("Datum dokumenta", col::datum_dok);
    date("Datum odpreme", col::datum_odp);
    costCentre("Stroškovno mesto");
    memo("Opombe", col::opombe);
    auto& seller = userList("Prodajalec");

    showTotals();

    // Ordered and delivered quantities stand side by side, so a line of 10 with 4 delivered can be
    // read as 6 still open.
    lineColumns({{"Šifra", col::sif_ar},
                 {"Naziv", col::naz_ar},
                 {"Količina", col::kolicina},
                 {"Odprema", col::odprema},
                 {"Cena", col::cena},
                 {"Rabat", col::rabat},
                 {"MP cena", col::mpcena},
                 {"Znesek", col::znesek}});
    // The line window is created inside the function, so each added line starts with a fresh one.
    lineButton("Dodaj", "Dodaj vrstico", [this] { addLine([this] { return Prejvnos(*this).run(); }); });
    lineButton("Briši", "Briši vrstico", [this] { deleteLine(); });

    require(customer.box(), "Šifra Partnerja je obvezen podatek");
    require(seller, "Šifra prodajalca je obvezen podatek");
    printWith([] { return QStringLiteral("PREJ"); });
    opened();
}

// Just the document date is preset; the dispatch date is left for the clerk to enter.
void Prej::newHeader(store::Row& header) {
    header.set(col::datum_dok, station().today());
}

} // namespace zop::windows::sales
