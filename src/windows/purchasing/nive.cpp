#include "windows/purchasing/nive.h"

#include "books/purchasing/purchase_line.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/stock/live_stock.h"
#include "store/cursor.h"
#include "ui/list_box.h"
#include "windows/purchasing/nivevnos.h"

namespace zop::windows::purchasing {

namespace col = zop::col;

QString levellingPartner() {
    return QStringLiteral("NIVELACIJA");
}

Nive::Nive(books::Station& station)
    : DocumentWindow(station, QStringLiteral("nive"), tables::prevpart, tables::prevarti,
                     QStringLiteral("PREV"), QStringLiteral("Prevzemnica št. ")) {
    // Only levelling documents: the receipts keep their suppliers, and Save never renames one.
    header().where(col::sif_pp, store::Condition::Eq, levellingPartner());
    date("Datum dokumenta", col::datum_dok);
    auto& centre = costCentre("Šifra stroškovnega mesta");
    auto& seller = userList("Šifra prodajalca");
    memo("Opombe", col::opombe);

    total("Skupaj z DDV", [this] { return lines().sum(col::znesek); });
    total("DDV", [this] { return books::purchasing::inputVatOf(lines()); });
    total("Skupaj brez DDV",
          [this] { return lines().sum(col::znesek) - books::purchasing::inputVatOf(lines()); });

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
    lockedBy(QStringLiteral("knjizen"), "Prevzemnica je že knjižena. Ne moreš je spremeniti");
    printWith([] { return QStringLiteral("NIVE"); });
    opened();
    savesShownAgain();
}

// A levelling line brings in its amount, which has no VAT in it; one line of a pair moves the
// article by its signed quantity and value, both lines together by nothing.
void Nive::takeBack(const store::Row& line) {
    if (!article().atEnd()) article().edit([&](store::Row& a) { books::stock::takeBack(a, line); });
}

void Nive::newHeader(store::Row& header) {
    header.set(col::sif_pp, levellingPartner());
}

// The stored total is the lines' amounts, which cancel pair by pair.
void Nive::beforeSave() {
    header().set(col::sif_pp, levellingPartner());
    header().set(col::znesek, lines().sum(col::znesek));
}

} // namespace zop::windows::purchasing
