/*
 * Sets up the delivery note window on top of DocumentWindow: the constructor declares the header
 * fields, line columns, buttons and required fields, and the base class works with them. Lines are
 * added by hand through Dobavnos or imported from a proforma, a loan or a customer order. The
 * three imports share one path: check the customer, open the copy source on first use, run the
 * transfer window, refresh.
 */
#include "windows/sales/doba.h"

#include "books/documents/sales.h"
#include "books/sales/sales_line.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/schema/views.h"
#include "books/station.h"
#include "core/prompt.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "ui/boxes.h"
#include "ui/copy_window.h"
#include "ui/list_box.h"
#include "ui/lookup.h"
#include "windows/sales/dobavnos.h"
#include "windows/sales/predprenos.h"
#include "windows/sales/prejprenos.h"
#include "windows/sales/reveprenos.h"

namespace zop::windows::sales {

namespace col = zop::col;

Doba::Doba(books::Station& station)
    : DocumentWindow(station, QStringLiteral("doba"), books::documents::deliveryNote()) {
    // The references to customer, cost centre and seller are kept because require() needs those
    // same boxes further down.
    auto& customer = partnerField("Šifra dobavitelja");
    date("Datum dokumenta", col::datum_dok);
    auto& centre = costCentre("Šifra stroš. mesta");
    auto& seller = userList("Prodajalec");
    text("Prevzel", col::prevzel);
    choice("Način", col::nacin_odpr,
           {QStringLiteral("Osebni prevzem"), QStringLiteral("Dostava"), QStringLiteral("Pošta"),
            QStringLiteral("Hitra pošta"), QStringLiteral("Železnica"), QStringLiteral("Tovornjak")});
    text("Veza", col::veza);
    flag("Prenosnica", col::prenos);
    shown("Račun št", col::sif_ra);
    memo("Opombe", col::opombe);

    showTotals();

    lineColumns({{"Šifra", col::sif_ar},
                 {"Naziv", col::naz_ar},
                 {"Količina", col::kolicina},
                 {"Cena", col::cena},
                 {"Rabat", col::rabat},
                 {"Skupaj",
                  [](const store::Row& l) {
                      // A fresh total for each line, so the column shows the net of that line
                      // alone and not a running sum.
                      books::sales::DeliveryTotals t;
                      t.add(l);
                      return store::Value(t.net);
                  },
                  "999,999,999,999.99"}});
    // Two nested lambdas: the outer one answers the click, the inner one is handed to addLine(),
    // which gets the result of Dobavnos through it.
    lineButton("Dodaj", "Dodaj vrstico", [this] { addLine([this] { return Dobavnos(*this).run(); }); });
    lineButton("Briši", "Briši vrstico", [this] { deleteLine(); });
    lineButton("Uvozi predračun", {}, [this] { importProforma(); });
    lineButton("Uvozi reverz", {}, [this] { importLoan(); });
    lineButton("Uvozi prejeto naročilo", {}, [this] { importCustomerOrder(); });

    require(customer.box(), "Šifra partnerja je obvezna");
    require(centre, "Šifra stroškovnega mesta je obvezna ");
    require(seller, "Šifra prodajalca je obvezna ");
    printWith([] { return QStringLiteral("DOBA"); });
    // Comes last, once all fields, columns, buttons and requirements are declared.
    opened();
}

Doba::~Doba() = default;

// The atEnd() test stands first so that the flag is not read when there is no header row; the
// answer is then false.
bool Doba::transferNote() const {
    return !header().atEnd() && header()[col::prenos];
}

void Doba::newHeader(store::Row& header) {
    header.set(col::datum_dok, station().today());
}

// Guards the imports, which can be started before the header has passed its own required-field
// check. A code of blanks only, such as "   ", trims to empty and counts as missing. On failure
// the user gets the message and, if the box is found by its object name, the focus.
bool Doba::customerGiven() {
    if (!header().atEnd() && !header()[col::sif_pp].trimmed().isEmpty()) return true;
    prompter().error(QStringLiteral("Šifra partnerja je obvezna"));
    if (auto* code = findChild<QWidget*>(QStringLiteral("sif_pp"))) code->setFocus();
    return false;
}

void Doba::importProforma() {
    if (!customerGiven()) return;
    // Opened once and then kept by the window, so a second import works on the same source.
    if (!proformas_)
        proformas_ = std::make_shared<ui::CopySource>(workspace(), books::schema::copyView("PREDIZDO"));
    Predprenos(*this, *proformas_).run();
    // The result of run() is not looked at, so the refresh happens even if nothing was taken over.
    refresh();
}

void Doba::importCustomerOrder() {
    if (!customerGiven()) return;
    if (!customerOrders_)
        customerOrders_ = std::make_shared<ui::CopySource>(workspace(), books::schema::copyView("PREJIZDO"));
    Prejprenos(*this, *customerOrders_).run();
    refresh();
}

// The loan lines stay open with their held changes until the window closes: Save writes what
// was delivered from them as differences, Undo forgets it.
void Doba::importLoan() {
    if (!customerGiven()) return;
    if (!loans_) loans_ = std::make_shared<ui::CopySource>(workspace(), books::schema::copyView("REVEIZDO"));
    Reveprenos(*this, *loans_).run();
    refresh();
}

} // namespace zop::windows::sales
