/*
 * Fills the review of a supplier's goods receipts. receiptColumns() holds the columns shared with
 * the consignment review; the constructor adds the payment columns, payment entry and two prints
 * that belong to goods receipts only. One print takes the lines of the receipt under the cursor,
 * the other the unpaid receipts of the partner shown.
 */
#include "windows/purchasing/prevpre.h"

#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "ui/grid.h"

namespace zop::windows::purchasing {

namespace col = zop::col;

// Works on whichever review it is given, so a column added here appears in Konspre as well.
void receiptColumns(ui::PartnerReview& review) {
    ui::Grid& receipts = review.documentGrid();
    receipts.column(QStringLiteral("Številka"), col::sif_dok);
    receipts.column(QStringLiteral("Šifra"), col::sif_pp);
    receipts.column(QStringLiteral("Datum"), col::datum_dok);
    receipts.column(QStringLiteral("SM"), col::sif_sm);
    receipts.column(QStringLiteral("Prevzel"), col::prevzel, 16);
    receipts.column(QStringLiteral("Znesek"), col::znesek);

    // These go after the article columns that articleColumns() has already put into the line grid.
    ui::Grid& lines = review.articleColumns();
    lines.column(QStringLiteral("Cena"), col::cena);
    lines.column(QStringLiteral("Odvisni"), col::odvisni);
    lines.column(QStringLiteral("Marža"), col::marza);
    lines.column(QStringLiteral("Prodajna cena"), col::pcena);
    lines.column(QStringLiteral("Znesek"), col::znesek);
}

Prevpre::Prevpre(books::Station& station)
    : PartnerReview(station, QStringLiteral("prevpre"), tables::prevpart, tables::prevarti) {
    setWindowTitle(QStringLiteral("Pregled prevzemnic"));
    receiptColumns(*this);
    // Added after the shared columns, so payment date and amount stand last. They show the same
    // two columns that payments() below lets the clerk fill in.
    documentGrid().column(QStringLiteral("Datum plačila"), col::datum_pl);
    documentGrid().column(QStringLiteral("Plačano"), col::placano);
    payments(QStringLiteral("datum_pl"), QStringLiteral("placano"),
             {QStringLiteral("Znesek"), QStringLiteral("Datum plačila")});

    // The receipt under the cursor, always on its own layout, whatever the firm prints receipts on.
    printsWith({QStringLiteral("PREV"), [this] { return documentLines(); }}, true);
    // The rows are asked for with ofPartner() and not documentLines(): the list covers the
    // supplier, not just the receipt under the cursor.
    printButton(QStringLiteral("Izpis neplačanih prevzemnic"),
                {QStringLiteral("PREVPLAC"), [this] { return ofPartner(QStringLiteral("PREVPLAC")); }});
}

} // namespace zop::windows::purchasing
