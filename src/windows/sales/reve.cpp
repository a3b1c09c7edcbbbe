#include "windows/sales/reve.h"

#include "books/sales/loan.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/station.h"
#include "books/stock/live_stock.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "ui/boxes.h"
#include "ui/list_box.h"
#include "ui/lookup.h"
#include "windows/sales/revevnos.h"

namespace zop::windows::sales {

namespace col = zop::col;

namespace {

books::sales::LoanTotals totalsOf(store::Cursor& lines) {
    books::sales::LoanTotals t;
    lines.forEach([&](const store::Row& l) { t.add(l); });
    return t;
}

} // namespace

Reve::Reve(books::Station& station)
    : DocumentWindow(station, QStringLiteral("reve"), tables::revepart, tables::revearti,
                     QStringLiteral("REVE"), QStringLiteral("Reverz št. ")) {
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

    total("Znesek brez DDV", [this] { return totalsOf(lines()).net(); });
    total("DDV", [this] { return totalsOf(lines()).vat; });
    total("Znesek SKUPAJ", [this] { return totalsOf(lines()).total; });

    lineColumns(
        {{"Šifra", col::sif_ar},
         {"Naziv", col::naz_ar},
         {"Količina", col::kolicina},
         {"Cena", col::cena, "9,999,999,999.9999"}, // held to ten decimals; four, as the print shows it
         {"Rabat", col::rabat},
         {"Skupaj", [](const store::Row& l) { return store::Value(l[col::znesek]); }, "999,999,999,999.99"}});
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

// A deleted line gives back what is still on loan; what was delivered stays with the delivery note.
void Reve::takeBack(const store::Row& line) {
    if (article().atEnd() || !article()[col::skl_ar]) return;
    article().edit([&](store::Row& a) { books::stock::issue(a, -line[col::kolicina]); });
}

void Reve::beforeSave() {
    const books::sales::LoanTotals t = totalsOf(lines());
    header().edit([&](store::Row& h) { t.store(h); });
}

// A line delivered from meanwhile stops Save: a delete would give back what went with a delivery note.
store::SavePlan Reve::savePlan() const {
    store::SavePlan plan;
    plan.order = {QStringLiteral("revearti"), QStringLiteral("arti"), QStringLiteral("revepart")};
    plan.guards = {{QStringLiteral("revearti"), {QStringLiteral("kolicina")}}};
    return plan;
}

} // namespace zop::windows::sales
