/*
 * Fills the two grids of the review, showing each line's corrected price and discount beside the
 * old quantity, price and discount, and passes the print a callback that fetches the lines when it
 * is called.
 */
#include "windows/sales/dobrpre.h"

#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "ui/grid.h"

namespace zop::windows::sales {

namespace col = zop::col;

// The columns below are read from these two tables, so a column named for a grid must exist in the
// table behind it.
Dobrpre::Dobrpre(books::Station& station)
    : PartnerReview(station, QStringLiteral("dobrpre"), tables::dobrpart, tables::dobrarti) {
    setWindowTitle(QStringLiteral("Pregled dobropisov/bremepisov"));
    ui::Grid& notes = documentGrid();
    notes.column(QStringLiteral("Številka"), col::sif_dok);
    notes.column(QStringLiteral("Datum"), col::datum_dok, 11);
    notes.column(QStringLiteral("SM"), col::sif_sm);
    notes.column(QStringLiteral("Prevzel"), col::prevzel, 20);
    notes.column(QStringLiteral("Znesek"), col::znesek);

    ui::Grid& lines = articleColumns();
    lines.column(QStringLiteral("Cena"), col::cena);
    lines.column(QStringLiteral("Rabat"), col::rabat);
    // The old values are columns of the note's own line, so showing them needs no look at the
    // delivery note.
    lines.column(QStringLiteral("Stara količina"), col::skolicina);
    lines.column(QStringLiteral("Stara cena"), col::scena);
    lines.column(QStringLiteral("Stari rabat"), col::srabat);

    // The note under the cursor.
    printsWith({QStringLiteral("DOBR"), [this] { return documentLines(); }}, false);
}

} // namespace zop::windows::sales
