/*
 * Each constructor describes one code list to CodeListWindow: its table and code column, the entry
 * fields, the required key and the review columns, with opened() as the last call once all is
 * declared. Sikart alone adds behaviour: new_() works out the next number and fillNew() puts it
 * into the row.
 */
#include "windows/masterdata/small_lists.h"

#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "ui/boxes.h"

namespace zop::windows::masterdata {

namespace col = zop::col;
using ui::ReviewColumn;

// The only one of the five that sets no window title here.
Sidavk::Sidavk(books::Station& station)
    : CodeListWindow(station, QStringLiteral("sidavk"), tables::davk, QStringLiteral("sif_da")) {
    auto& code = text("Šifra tarifne številke", col::sif_da, "Vnesi tarifno številko");
    text("Naziv tarifne številke", col::naz_da, "Vnesi naziv tarifne številke");
    number("Stopnja davka", col::stopnja_da, "999.99", "Vnesi stopnjo davka", "%");
    requireKey(code, "Šifra Tarifne številke je obvezen podatek");
    reviewWith(
        {{"Šifra davka", col::sif_da}, {"Naziv davka", col::naz_da}, {"Stopnja davka", col::stopnja_da}});
    printsWith("DAVK");
    opened();
}

Sivalu::Sivalu(books::Station& station)
    : CodeListWindow(station, QStringLiteral("sivalu"), tables::valu, QStringLiteral("sif_va")) {
    setWindowTitle("Šifrant valute");
    auto& code = text("Šifra valute", col::sif_va);
    text("Naziv valute", col::naz_va).upperCase();
    // The mask holds three digits, so 999 days is the longest term that fits.
    number("Število dni valute", col::dni_va, "999");
    requireKey(code, "Šifra je obvezna");
    reviewWith({{"Šifra valute", col::sif_va}, {"Naziv valute", col::naz_va}, {"Valuta dni", col::dni_va}});
    printsWith("VALU");
    opened();
}

Sistm::Sistm(books::Station& station)
    : CodeListWindow(station, QStringLiteral("sistm"), tables::stm, QStringLiteral("sif_sm")) {
    setWindowTitle("Šifrant stroškovnih mest");
    auto& code = text("Šifra stroškovnega mesta", col::sif_sm);
    text("Naziv stroškovnega mesta", col::naz_sm);
    requireKey(code, "Šifra je obvezna");
    reviewWith({{"Šifra", col::sif_sm}, {"Naziv", col::naz_sm}});
    printsWith("stm");
    opened();
}

Sideen::Sideen(books::Station& station)
    : CodeListWindow(station, QStringLiteral("sideen"), tables::deen, QStringLiteral("sif_de")) {
    setWindowTitle("Šifrant denarne enote");
    auto& code = text("Šifra denarne enote", col::sif_de);
    // The rate has room for nine digits before the point and ten after it.
    number("Tečaj", col::tecaj_de, "999,999,999.9999999999");
    requireKey(code, "Šifra je obvezna");
    reviewWith({{"Šifra", col::sif_de}, {"Tečaj", col::tecaj_de}});
    printsWith("DEEN");
    opened();
}

Sikart::Sikart(books::Station& station)
    : CodeListWindow(station, QStringLiteral("sikart"), tables::malokart, QStringLiteral("kartica_vr")) {
    setWindowTitle("Šifrant kreditnih kartic");
    // The name is the only entry field; kartica_vr appears in the review alone, since fillNew()
    // supplies it.
    auto& name = text("Kreditna kartica", col::kartica_ime);
    requireKey(name, "Ime je obvezno", false);
    reviewWith({{"Kartica_vr", col::kartica_vr}, {"Kartica_ime", col::kartica_ime}});
    opened();
}

// The next card takes the highest code stored or held, plus one; deleted cards do not count.
void Sikart::new_() {
    // Gaps are not filled: codes 1, 4 and 7 give 8, and once 7 is deleted the next is 5.
    Decimal highest;
    rows().forEach([&](const store::Row& r) {
        if (r[col::kartica_vr] > highest) highest = r[col::kartica_vr];
    });
    // Must be set before the base class makes the row, because fillNew() only hands out what next_
    // holds.
    next_ = highest + Decimal(1);
    CodeListWindow::new_();
}

// Does not advance next_; a second row filled without new_() in between would get the same number.
void Sikart::fillNew(store::Row& row) {
    row.set(col::kartica_vr, next_);
}

} // namespace zop::windows::masterdata
