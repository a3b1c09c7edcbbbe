#include "windows/sales/revepre.h"

#include "windows/sales/dobapre.h"

#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "ui/grid.h"

namespace zop::windows::sales {

namespace {

// A loan view with its loan's seller, for the seller's bound.
QString withSeller(const char* view) {
    return QStringLiteral("SELECT v.*, h.sif_up FROM %1 v JOIN revepart h ON h.sif_dok = v.sif_dok")
        .arg(QLatin1String(view));
}

} // namespace

Revepre::Revepre(books::Station& station)
    : PartnerReview(station, QStringLiteral("revepre"), tables::revepart, tables::revearti) {
    setWindowTitle(QStringLiteral("Pregled reverzov"));
    noteColumns(*this);
    // A loan's price is held to ten decimals: four, as the loan shows it.
    if (ui::Grid::Column* price = lineGrid().columnOf(QStringLiteral("Cena")))
        price->masked(QStringLiteral("9,999,999,999.9999"));

    printsWith(
        {QStringLiteral("reveizdo"), [this] { return ofPartner(QStringLiteral("SELECT * FROM REVEIZDO")); }},
        false);
}

Reveiz::Reveiz(books::Station& station, QWidget* parent)
    : FilterReport(station, parent) {
    prints({{QStringLiteral("reveizar"), withSeller("REVEIZAR"), {"sif_ar", "sif_dok"}},
            {QStringLiteral("reveizpp"), withSeller("REVEIZPP"), {"sif_pp", "sif_dok"}},
            {QStringLiteral("reveizdo"), withSeller("REVEIZDO"), {"sif_dok"}}});
    charts({&tables::revearti, &tables::revepart});
}

} // namespace zop::windows::sales
