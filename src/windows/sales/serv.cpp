/*
 * Lays out the document window for service orders over the description that serviceOrder()
 * returns. The constructor adds the header fields, a line grid and its buttons, and ends with
 * opened(); parts are entered through Servvnos. The date box is kept in date_ so that uredi() can
 * put the focus there.
 */
#include "windows/sales/serv.h"

#include "books/documents/sales.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/station.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "ui/boxes.h"
#include "ui/list_box.h"
#include "ui/lookup.h"
#include "windows/sales/servvnos.h"

#include <QPushButton>

namespace zop::windows::sales {

namespace col = zop::col;

Serv::Serv(books::Station& station)
    : DocumentWindow(station, QStringLiteral("serv"), books::documents::serviceOrder()) {
    date_ = &date("Datum dokumenta", col::datum_dok);
    partnerField("Šifra kupca", Address::EditableByClick);
    auto& seller = userList("Prodajalec");
    costCentre("Stroškovno mesto");
    text("Kontaktna oseba", col::kon_oseba);
    text("Telefon:", col::telefon);
    memo("Opis napake", col::opis_napake);
    date("Datum popravila", col::datum_pop);
    flag("Zaključen", col::zakljucen);
    flag("Garancija", col::garancija);
    numberField("Številka računa", col::stev_racu_n).mask(QStringLiteral("9,999,999,999"));
    date("Datum računa", col::datum_racu);
    memo("Opombe", col::opombe);

    // The grid shows quantities only, and no totals are set up, although the parts are priced in
    // their line window.
    lineColumns({{"Šifra", col::sif_ar}, {"Naziv", col::naz_ar}, {"Količina", col::kolicina}});
    // Neither caption has an & mnemonic, so the Alt shortcuts are set on the button that
    // lineButton returns.
    lineButton("Dodaj", "Dodaj vrstico", [this] {
        addLine([this] { return Servvnos(*this).run(); });
    }).setShortcut(QKeySequence(QStringLiteral("Alt+D")));
    lineButton("Briši", "Briši vrstico", [this] {
        deleteLine();
    }).setShortcut(QKeySequence(QStringLiteral("Alt+B")));

    // Nothing else is required: an order may go without customer, date or lines.
    require(seller, "Šifra prodajalca je obvezen podatek");
    printWith([] { return QStringLiteral("SERV"); });
    opened();
}

void Serv::newHeader(store::Row& header) {
    header.set(col::datum_dok, station().today());
    // A second field gets the same day; it has no box in this window, so it is filled only here.
    header.set(col::date, station().today());
}

// Nothing is taken back: the lines keep their stock.
void Serv::uredi() {
    DocumentWindow::uredi();
    // The base class may leave the window out of editing, and then the focus stays where it is.
    if (editing()) date_->setFocus();
}

} // namespace zop::windows::sales
