#include "windows/sales/pred.h"

#include "books/sales/proforma.h"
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
    Refreshes(QObject* parent, Pred& w)
        : QObject(parent)
        , w_(w) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease && w_.editing()) w_.refresh();
        return false;
    }

private:
    Pred& w_;
};

books::sales::ProformaTotals totalsOf(store::Cursor& lines) {
    books::sales::ProformaTotals t;
    lines.forEach([&](const store::Row& l) { t.add(l); });
    return t;
}

} // namespace

Pred::Pred(books::Station& station)
    : DocumentWindow(station, QStringLiteral("pred"), tables::predpart, tables::predarti,
                     QStringLiteral("PRED"), QStringLiteral("Predračun št. ")) {
    auto& customer = partnerField("Šifra kupca", Address::EditableByClick);
    date("Datum dokumenta", col::datum_dok);
    auto& validity = listField("Veljavnost", col::sif_va);
    validity.rowsOf(station, tables::valu, QStringLiteral("sif_va"), QStringLiteral("sif_va"),
                    {QStringLiteral("sif_va"), QStringLiteral("naz_va"), QStringLiteral("dni_va")});
    text("Način prevzema", col::nacin_odpr);
    memo("Opombe", col::opombe);
    auto& seller = userList("Prodajalec");

    for (auto* box : {&total("Znesek brez DDV", [this] { return totalsOf(lines()).net(); }),
                      &total("DDV", [this] { return totalsOf(lines()).vat; }),
                      &total("Znesek SKUPAJ", [this] { return totalsOf(lines()).amount; })}) {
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
        addLine([this] { return Predvnos(*this).run(); });
    }).setText(QStringLiteral("&Dodaj"));
    lineButton("Briši", "Briši vrstico", [this] { deleteLine(); }).setText(QStringLiteral("&Briši"));

    require(customer.box(), "Šifra Partnerja je obvezen podatek");
    require(seller, "Šifra prodajalca je obvezen podatek");
    printWith([] { return QStringLiteral("PRED"); });
    opened();
}

void Pred::newHeader(store::Row& header) {
    header.set(col::datum_dok, station().today());
}

void Pred::beforeSave() {
    const books::sales::ProformaTotals t = totalsOf(lines());
    header().edit([&](store::Row& h) { t.store(h); });
}

// The header first, then the partner's address as changed here, the lines, the articles.
store::SavePlan Pred::savePlan() const {
    store::SavePlan plan;
    plan.order = {QStringLiteral("predpart"), QStringLiteral("part"), QStringLiteral("predarti"),
                  QStringLiteral("arti")};
    return plan;
}

} // namespace zop::windows::sales
