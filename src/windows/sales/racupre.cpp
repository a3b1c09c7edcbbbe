/*
 * Sets up a partner review in which rows of racu are the documents and rows of dobapart their
 * lines, tied by sif_ra. The constructor does all the work: it lays out both grids, names the
 * payment fields and registers the printouts. Each printout pairs a layout name with a function
 * that gets its rows from ofPartner.
 */
#include "windows/sales/racupre.h"

#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "ui/grid.h"

namespace zop::windows::sales {

namespace col = zop::col;

Racupre::Racupre(books::Station& station)
    : PartnerReview(station, QStringLiteral("racupre"), tables::racu, tables::dobapart,
                    QStringLiteral("sif_ra")) {
    ui::Grid& invoices = documentGrid();
    invoices.column(QStringLiteral("Številka"), col::sif_dok);
    invoices.column(QStringLiteral("Datum"), col::datum_dok);
    invoices.column(QStringLiteral("Valuta"), col::sif_va);
    invoices.column(QStringLiteral("Znesek"), col::znesek);
    invoices.column(QStringLiteral("Plačano"), col::placano);
    invoices.column(QStringLiteral("Datum plačila"), col::datum_pl);
    invoices.column(QStringLiteral("Denarna enota"), col::sif_de);
    invoices.column(QStringLiteral("Tečaj"), col::tecaj_de, 22)
        .masked(QStringLiteral("999,999,999.9999999999")); // as the currency list has it
    // The list repeats the headings given to these two columns above, so the texts have to stay
    // the same in both places.
    payments(QStringLiteral("datum_pl"), QStringLiteral("placano"),
             {QStringLiteral("Plačano"), QStringLiteral("Datum plačila")});

    ui::Grid& notes = lineGrid();
    notes.column(QStringLiteral("Številka"), col::sif_dok);
    notes.column(QStringLiteral("Datum"), col::datum_dok);
    notes.column(QStringLiteral("SM"), col::sif_sm);
    notes.column(QStringLiteral("Prevzel"), col::prevzel, 16);
    notes.column(QStringLiteral("Davek"), col::davek);
    notes.column(QStringLiteral("Znesek"), col::znesek);

    // A function that makes functions: the choice of partners is fixed for each button here, while
    // ofPartner runs only when the inner one is called. The inner one copies which, as the
    // parameter is gone by then.
    auto unpaid = [this](Partners which) {
        return [this, which] { return ofPartner(QStringLiteral("RACUPLAC"), {}, which); };
    };
    // Both reminders take their rows from RACUOPOM; only the layout differs, RACUOPOM or RACUOPO2.
    auto reminded = [this] { return ofPartner(QStringLiteral("RACUOPOM")); };
    printButton(QStringLiteral("Izpis neplačanih računov"),
                {QStringLiteral("RACUPLAC"), unpaid(Partners::Shown)});
    printButton(QStringLiteral("Izpis 1. opomina"), {QStringLiteral("RACUOPOM"), reminded});
    printButton(QStringLiteral("Izpis 2. opomina"), {QStringLiteral("RACUOPO2"), reminded});
    // The open items have a layout of their own but share the rows of RACUPLAC, so a change to
    // those rows shows here too.
    printButton(QStringLiteral("Izpis odprtih postavk"),
                {QStringLiteral("RACUIOP"), unpaid(Partners::Shown)});
    printButton(QStringLiteral("Izpis VSEH neplačanih računov"),
                {QStringLiteral("RACUPLAC"), unpaid(Partners::Every)});
    printsWith({QStringLiteral("RACUIZDO"), [this] { return ofPartner(QStringLiteral("RACUIZDO")); }}, false);
}

} // namespace zop::windows::sales
