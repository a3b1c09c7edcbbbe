/*
 * Sets up the consignment receipt window and its two prints. tisk() and pregled() ask for the
 * print first and keep the answer in choice_; the layout name and printRows() both depend on it,
 * so the question must come before the base class prints.
 */
#include "windows/purchasing/kons.h"

#include "books/documents/purchasing.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "store/cursor.h"
#include "ui/list_box.h"
#include "ui/lookup.h"
#include "ui/print_choice.h"
#include "windows/purchasing/konsvnos.h"

namespace zop::windows::purchasing {

namespace col = zop::col;

Kons::Kons(books::Station& station)
    : DocumentWindow(station, QStringLiteral("kons"), books::documents::consignment()) {
    date("Datum dokumenta", col::datum_dok);
    auto& seller = userList("Prodajalec");
    auto& supplier = partnerField("Šifra dobavitelja");
    auto& centre = costCentre("Šifra stroškovnega mesta");
    date("Datum računa", col::datum_racu);
    text("Številka računa", col::stev_racu);
    memo("Opombe", col::opombe);

    showTotals();

    lineColumns({{"Šifra", col::sif_ar},
                 {"Naziv", col::naz_ar},
                 {"Količina", col::kolicina},
                 {"Cena", col::cena},
                 {"Rabat", col::rabat},
                 {"Znesek", col::znesek}});
    // The line dialog is built inside the callback, so each added line gets a fresh one.
    lineButton("Dodaj", "Dodaj vrstico", [this] { addLine([this] { return Konsvnos(*this).run(); }); });
    lineButton("Briši", "Briši vrstico", [this] { deleteLine(); });

    require(supplier.box(), "Šifra Partnerja je obvezen podatek");
    require(centre, "Šifra Stroškovnega mesta je obvezen podatek");
    require(seller, "Šifra prodajalca je obvezen podatek");
    // A function and not a fixed name, because choice_ can change between prints.
    printWith([this] { return choice_ == 2 ? QStringLiteral("KONSIZOD") : QStringLiteral("KONS"); });
    opened();
    savesShownAgain();
}

// "Odjava konsignacije": the lines whose quantity the article's stock no longer covers.
books::PrintRows Kons::printRows() {
    books::PrintRows rows = DocumentWindow::printRows();
    if (choice_ != 2) return rows;
    // Only the lines are replaced; the rest of what the base class prepared is kept.
    rows.rows.clear();
    for (bool on = lines().first(); on; on = lines().next()) {
        // A line without its article counts as having no stock. A quantity of 10 is listed against
        // a stock of 4, but not against a stock of 10.
        const Decimal stock = article().atEnd() ? Decimal() : article()[col::sta_ar];
        if (lines()[col::kolicina] > stock) rows.rows.push_back(lines().row());
    }
    // The walk ran past the last line, so the cursor is put back on the first.
    lines().first();
    return rows;
}

// "Izbira": which print "Tiskaj" and "Pregled" run.
void Kons::askPrint() {
    // The order of the names matters: choice_ 2 has to mean the second.
    choice_ = ui::PrintChoice(
                  {QStringLiteral("Konsignacijska prevzemnica"), QStringLiteral("Odjava konsignacije")}, this)
                  .run();
}

void Kons::tisk() {
    // Without a document nothing is asked or printed.
    if (header().atEnd()) return;
    askPrint();
    DocumentWindow::tisk();
}

void Kons::pregled() {
    if (header().atEnd()) return;
    askPrint();
    DocumentWindow::pregled();
}

} // namespace zop::windows::purchasing
