/*
 * Sets up two views of the loans: a review by partner and a report under filter bounds. The review
 * takes its columns from noteColumns and then changes only the mask of the price; the report
 * registers its layouts and chart tables.
 */
#include "windows/sales/revepre.h"

#include "windows/sales/dobapre.h"

#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "ui/grid.h"

namespace zop::windows::sales {

Revepre::Revepre(books::Station& station)
    : PartnerReview(station, QStringLiteral("revepre"), tables::revepart, tables::revearti) {
    setWindowTitle(QStringLiteral("Pregled reverzov"));
    // Has to run before the price column is looked up by heading: a column not found is passed
    // over without a message.
    noteColumns(*this);
    // A loan's price is held to ten decimals: four, as the loan shows it.
    if (ui::Grid::Column* price = lineGrid().columnOf(QStringLiteral("Cena")))
        price->masked(QStringLiteral("9,999,999,999.9999"));

    printsWith({QStringLiteral("reveizdo"), [this] { return ofPartner(QStringLiteral("REVEIZDO")); }}, false);
}

Reveiz::Reveiz(books::Station& station, QWidget* parent)
    : FilterReport(station, parent) {
    prints({{QStringLiteral("reveizar"), QStringLiteral("REVEIZAR_UP"), {"sif_ar", "sif_dok"}},
            {QStringLiteral("reveizpp"), QStringLiteral("REVEIZPP_UP"), {"sif_pp", "sif_dok"}},
            {QStringLiteral("reveizdo"), QStringLiteral("REVEIZDO_UP"), {"sif_dok"}}});
    charts({&tables::revearti, &tables::revepart});
}

} // namespace zop::windows::sales
