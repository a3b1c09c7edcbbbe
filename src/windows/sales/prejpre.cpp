#include "windows/sales/prejpre.h"

#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "ui/grid.h"

namespace zop::windows::sales {

namespace col = zop::col;
using Kind = books::ArBounds::Kind;

Prejpre::Prejpre(books::Station& station)
    : PartnerReview(station, QStringLiteral("prejpre"), tables::prejpart, tables::prejarti) {
    setWindowTitle(QStringLiteral("Pregled prejetih naročil"));
    ui::Grid& orders = documentGrid();
    orders.column(QStringLiteral("Številka"), col::sif_dok);
    orders.column(QStringLiteral("Datum"), col::datum_dok, 11);
    orders.column(QStringLiteral("Oprema"), col::datum_odp, 11);
    orders.column(QStringLiteral("SM"), col::sif_sm);
    orders.column(QStringLiteral("Znesek"), col::znesek);
    orders.column(QStringLiteral("Prenos"), col::prenos_do);

    ui::Grid& lines = articleColumns();
    lines.column(QStringLiteral("Odpremljeno"), col::odprema);
    lines.column(QStringLiteral("Cena"), col::cena);
    lines.column(QStringLiteral("Rabat"), col::rabat);
    lines.column(QStringLiteral("MP cena"), col::mpcena);
    lines.column(QStringLiteral("Znesek"), col::znesek);

    // Nothing in either grid takes typing: Tab stays with the partner code, a click picks a row.
    orders.setFocusPolicy(Qt::ClickFocus);

    printsWith({QStringLiteral("PREJIZAR"), [this] { return ofPartner(QStringLiteral("PREJIZDO")); }}, false);
}

// Open lines only, by article. The orders' lines carry no seller, so that bound stays off; the chart
// sums the ordered amounts by month as the other reports do.
Prejiz::Prejiz(books::Station& station, QWidget* parent)
    : FilterReport(station, parent) {
    setObjectName(QStringLiteral("prejiz"));
    prints({{QStringLiteral("PREJIZ"), QStringLiteral("PREJIZ"), {"sif_ar", "sif_dok"}}});
    uses({Kind::Partner, Kind::Article, Kind::CostCentre, Kind::User, Kind::Number, Kind::Date, Kind::Group});
    charts({&tables::prejarti, &tables::prejpart});
}

} // namespace zop::windows::sales
