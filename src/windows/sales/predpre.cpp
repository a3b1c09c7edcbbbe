/*
 * Describes two ways to look at proformas: paging through those of one partner, and listing their
 * lines under a filter. Both constructors just hand columns, tables and print choices to their
 * base classes, which do the selecting, showing and printing.
 */
#include "windows/sales/predpre.h"

#include "books/report_filter.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "ui/grid.h"

namespace zop::windows::sales {

namespace col = zop::col;

Predpre::Predpre(books::Station& station)
    : PartnerReview(station, QStringLiteral("predpre"), tables::predpart, tables::predarti) {
    setWindowTitle(QStringLiteral("Pregled predračuna"));
    ui::Grid& proformas = documentGrid();
    proformas.column(QStringLiteral("Številka"), col::sif_dok);
    proformas.column(QStringLiteral("Šifra"), col::sif_pp);
    proformas.column(QStringLiteral("Datum"), col::datum_dok, 12);
    proformas.column(QStringLiteral("Veljavnost"), col::sif_va);
    proformas.column(QStringLiteral("Davek"), col::davek);
    proformas.column(QStringLiteral("Znesek"), col::znesek);

    // The line grid shows the tax per unit, with four decimals, while the document grid above
    // shows the davek column of the proforma itself.
    ui::Grid& lines = articleColumns();
    lines.column(QStringLiteral("Cena"), col::cena);
    lines.column(QStringLiteral("Rabat"), col::rabat);
    lines.column(QStringLiteral("Davek"), col::davek, 12)
        .masked(QStringLiteral("9,999,999,999.9999")); // per unit
    lines.column(QStringLiteral("Znesek"), col::znesek);

    // Nothing in either grid takes typing: Tab stays with the partner code, a click picks a row.
    proformas.setFocusPolicy(Qt::ClickFocus);

    // The rows are given as a function, so ofPartner() runs when the function is called and not
    // here, where no partner has been chosen yet.
    printsWith({QStringLiteral("PREDIZAR"), [this] { return ofPartner(QStringLiteral("PREDIZAR")); }}, false);
}

// Proformas carry no cost centre: that bound stays off.
Prediz::Prediz(books::Station& station, QWidget* parent)
    : FilterReport(station, parent) {
    using Kind = books::ArBounds::Kind;
    // Three arrangements, keyed by article, by partner and by proforma number. The first two name
    // sif_dok second, which keeps one proforma's lines together within an article or partner.
    prints({{QStringLiteral("PREDIZAR"), QStringLiteral("PREDIZAR"), {"sif_ar", "sif_dok"}},
            {QStringLiteral("PREDIZPP"), QStringLiteral("PREDIZPP"), {"sif_pp", "sif_dok"}},
            {QStringLiteral("PREDIZDO"), QStringLiteral("PREDIZDO"), {"sif_dok"}}});
    uses({Kind::Partner, Kind::Article, Kind::User, Kind::Number, Kind::Date, Kind::Group});
    // The line table comes first and the header table second, the reverse of the order in which
    // PartnerReview takes them above.
    charts({&tables::predarti, &tables::predpart});
}

} // namespace zop::windows::sales
