/*
 * Builds the window in which a proforma is entered: header fields, totals and a grid of lines.
 * Lines are added through Predvnos, which prices them, and deleted straight from the grid. The
 * totals double as refresh buttons while the document is being edited. Required fields and the
 * print layout are registered before opened(), which ends the setup.
 */
#include "windows/sales/pred.h"

#include "books/documents/sales.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/station.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "ui/boxes.h"
#include "ui/list_box.h"
#include "ui/lookup.h"

#include "windows/sales/predvnos.h"
#include <QEvent>
#include <QPushButton>

namespace zop::windows::sales {

namespace col = zop::col;

namespace {

// A click on a total: in the edit state the window is refreshed.
class Refreshes : public QObject {
public:
    // Holds the window by reference, so it must not be used after the window is gone.
    Refreshes(QObject* parent, Pred& w)
        : QObject(parent)
        , w_(w) {}

protected:
    // Acts on the release of the button, and only while editing. It returns false in either case,
    // so the box still gets its own mouse event.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease && w_.editing()) w_.refresh();
        return false;
    }

private:
    Pred& w_;
};

} // namespace

Pred::Pred(books::Station& station)
    : DocumentWindow(station, QStringLiteral("pred"), books::documents::proforma()) {
    auto& customer = partnerField("Šifra kupca", Address::EditableByClick);
    date("Datum dokumenta", col::datum_dok);
    auto& validity = listField("Veljavnost", col::sif_va);
    validity.rowsOf(station, tables::valu, QStringLiteral("sif_va"), QStringLiteral("sif_va"),
                    {QStringLiteral("sif_va"), QStringLiteral("naz_va"), QStringLiteral("dni_va")});
    text("Način prevzema", col::nacin_odpr);
    memo("Opombe", col::opombe);
    auto& seller = userList("Prodajalec");

    // Each total gets a filter of its own with the box as its parent, so Qt deletes the filter
    // together with the box and nothing here has to free it.
    for (ui::NumberBox* box : showTotals()) {
        box->setToolTip(QStringLiteral("Klikni za osvežitev"));
        box->installEventFilter(new Refreshes(box, *this));
    }

    lineColumns({{"Šifra", col::sif_ar},
                 {"Naziv", col::naz_ar},
                 {"Količina", col::kolicina},
                 {"Cena", col::cena},
                 {"Rabat", col::rabat},
                 {"DDV", col::stopnja_da},
                 {"Prodajna cena", col::mpcena},
                 {"Znesek", col::znesek}});
    lineButton("Dodaj", "Dodaj vrstico", [this] {
        // A new line window is made for each added line and lives until run() returns; that result
        // goes back to addLine().
        addLine([this] { return Predvnos(*this).run(); });
    }).setText(QStringLiteral("&Dodaj"));
    lineButton("Briši", "Briši vrstico", [this] { deleteLine(); }).setText(QStringLiteral("&Briši"));

    // The customer and the seller must both be filled in; validity, pickup and notes may stay
    // empty as far as this window asks.
    require(customer.box(), "Šifra Partnerja je obvezen podatek");
    require(seller, "Šifra prodajalca je obvezen podatek");
    printWith([] { return QStringLiteral("PRED"); });
    opened();
}

// A new proforma starts with the station's date, which the clerk can still change in the date
// field.
void Pred::newHeader(store::Row& header) {
    header.set(col::datum_dok, station().today());
}

} // namespace zop::windows::sales
