/*
 * Sets up two windows wholly in their constructors: the grids and print of a review, then the
 * prints and chart tables of a filter report. noteColumns works on the shared PartnerReview base,
 * so another review can be given the same columns as long as its tables carry them. No state of
 * its own is kept here.
 */
#include "windows/sales/dobapre.h"

#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "ui/grid.h"

namespace zop::windows::sales {

namespace col = zop::col;

void noteColumns(ui::PartnerReview& review) {
    ui::Grid& notes = review.documentGrid();
    notes.column(QStringLiteral("Številka"), col::sif_dok);
    notes.column(QStringLiteral("Datum"), col::datum_dok);
    notes.column(QStringLiteral("SM"), col::sif_sm);
    notes.column(QStringLiteral("Davek"), col::davek);
    notes.column(QStringLiteral("Znesek"), col::znesek);
    notes.column(QStringLiteral("Prevzel"), col::prevzel, 16);
    notes.column(QStringLiteral("Opombe"), col::opombe, 30);

    ui::Grid& lines = review.articleColumns();
    lines.column(QStringLiteral("Cena"), col::cena);
    lines.column(QStringLiteral("Rabat"), col::rabat);
    lines.column(QStringLiteral("Davek"), col::davek, 12)
        .masked(QStringLiteral("9,999,999,999.9999")); // per unit
}

Dobapre::Dobapre(books::Station& station)
    : PartnerReview(station, QStringLiteral("dobapre"), tables::dobapart, tables::dobaarti) {
    setWindowTitle(QStringLiteral("Pregled dobavnic"));
    noteColumns(*this);

    // ofPartner is called when the lambda runs, not while the window is being built, so it goes by
    // the review's state at the time of printing.
    printsWith({QStringLiteral("DOBAIZDO"), [this] { return ofPartner(QStringLiteral("DOBAIZDO")); }}, false);
}

Dobaiz::Dobaiz(books::Station& station, QWidget* parent)
    : FilterReport(station, parent) {
    prints({{QStringLiteral("DOBAIZAR"), QStringLiteral("DOBAIZAR"), {"sif_ar", "sif_dok"}},
            {QStringLiteral("DOBAIZPP"), QStringLiteral("DOBAIZPP"), {"sif_pp", "sif_dok"}},
            {QStringLiteral("DOBAIZDO"), QStringLiteral("DOBAIZDO"), {"sif_dok"}}});
    charts({&tables::dobaarti, &tables::dobapart});
}

} // namespace zop::windows::sales
