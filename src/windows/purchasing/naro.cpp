/*
 * Lays out the supplier order window in its constructor: header fields, line grid, buttons,
 * required fields and print form. A line is added or reopened in a new Narovnos bound to this
 * window, and DocumentWindow receives that as a callable to run. opened() ends the constructor,
 * once the fields and columns are in place.
 */
#include "windows/purchasing/naro.h"

#include "books/documents/purchasing.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "ui/boxes.h"
#include "ui/grid.h"
#include "ui/list_box.h"
#include "ui/lookup.h"
#include "windows/purchasing/narovnos.h"

namespace zop::windows::purchasing {

namespace col = zop::col;

namespace {
// Counted from 0 in the order given to lineColumns: Šifra 0, Naziv 1, Količina 2, Odprema 3, Cena
// 4. A column put in before the price moves it, and this number with it.
constexpr int priceColumn = 4; // a double click on it opens nothing
}

Naro::Naro(books::Station& station)
    : DocumentWindow(station, QStringLiteral("naro"), books::documents::supplierOrder()) {
    date("Datum", col::datum_dok);
    auto& orderedBy = userList("Naročil");
    auto& supplier = partnerField("Šifra dobavitelja", Address::Editable);
    text("Rok dobave", col::rok_dobave);
    text("Način dostave", col::narocil);
    memo("Opombe", col::opombe);

    lineColumns({{"Šifra", col::sif_ar},
                 {"Naziv artikla", col::naz_ar},
                 {"Količina", col::kolicina},
                 {"Odprema", col::odprema},
                 {"Cena", col::cena}});
    lineGrid().onActivated = [this] {
        if (lineGrid().currentIndex().column() != priceColumn) editLine();
    };
    lineButton("Dodaj", "Dodaj vrstico", [this] { addLine([this] { return Narovnos(*this).run(); }); });
    lineButton("Briši", "Briši vrstico", [this] { deleteLine(); });

    require(supplier.box(), "Šifra Partnerja je obvezen podatek");
    require(orderedBy, "Šifra uporabnika je obvezen podatek");
    printWith([] { return QStringLiteral("naro"); });
    opened();
}

void Naro::editLine() {
    DocumentWindow::editLine([this] { return Narovnos(*this).run(); });
}

} // namespace zop::windows::purchasing
