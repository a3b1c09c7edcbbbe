/*
 * Builds the price levelling window on top of the receipt headers. One partner code ties it
 * together: the constructor shows only headers that carry it, and newHeader() stamps it on each
 * header made here. Lines are entered in a Nivevnos, which writes two rows for each one accepted,
 * so the grid shows them in pairs.
 */
#include "windows/purchasing/nive.h"

#include "books/documents/purchasing.h"
#include "books/purchasing/purchase_line.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "store/cursor.h"
#include "ui/list_box.h"
#include "windows/purchasing/nivevnos.h"

namespace zop::windows::purchasing {

namespace col = zop::col;

// The constructor's condition and newHeader() both take the code from here, so the two cannot
// drift apart.
QString levellingPartner() {
    return books::documents::levellingPartner();
}

Nive::Nive(books::Station& station)
    : DocumentWindow(station, QStringLiteral("nive"), books::documents::levelling()) {
    // Only levelling documents: the receipts keep their suppliers, and Save never renames one.
    header().where(col::sif_pp, store::Condition::Eq, levellingPartner());
    date("Datum dokumenta", col::datum_dok);
    auto& centre = costCentre("Šifra stroškovnega mesta");
    auto& seller = userList("Šifra prodajalca");
    memo("Opombe", col::opombe);

    showTotals();

    lineColumns({{"Šifra", col::sif_ar},
                 {"Naziv", col::naz_ar},
                 {"Količina", col::kolicina},
                 {"Cena", col::cena},
                 {"Rabat", col::rabat},
                 {"Skupaj", [](const store::Row& l) { return store::Value(books::purchasing::netValue(l)); },
                  "999,999,999.99"},
                 {"Davek %", col::stopnja_da},
                 {"Prodajna cena", col::pcena}});
    lineButton("&Dodaj", "Dodaj vrstico", [this] { addLine([this] { return Nivevnos(*this).run(); }); });
    lineButton("&Briši", "Briši vrstico", [this] { deleteLine(); });

    require(centre, "Šifra Stroškovnega mesta je obvezen podatek");
    require(seller, "Šifra prodajalca je obvezen podatek");
    printWith([] { return QStringLiteral("NIVE"); });
    opened();
    savesShownAgain();
}

// Without the code a new header would not meet the condition set in the constructor, and would
// count as an ordinary receipt.
void Nive::newHeader(store::Row& header) {
    header.set(col::sif_pp, levellingPartner());
}

} // namespace zop::windows::purchasing
