#include "windows/purchasing/prevpre.h"

#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "ui/grid.h"

namespace zop::windows::purchasing {

namespace col = zop::col;

Prevpre::Prevpre(books::Station& station)
    : PartnerReview(station, QStringLiteral("prevpre"), tables::prevpart, tables::prevarti) {
    setWindowTitle(QStringLiteral("Pregled prevzemnic"));
    ui::Grid& receipts = documentGrid();
    receipts.column(QStringLiteral("Številka"), col::sif_dok);
    receipts.column(QStringLiteral("Šifra"), col::sif_pp);
    receipts.column(QStringLiteral("Datum"), col::datum_dok);
    receipts.column(QStringLiteral("SM"), col::sif_sm);
    receipts.column(QStringLiteral("Prevzel"), col::prevzel, 16);
    receipts.column(QStringLiteral("Znesek"), col::znesek);
    receipts.column(QStringLiteral("Datum plačila"), col::datum_pl);
    receipts.column(QStringLiteral("Plačano"), col::placano);
    payments(QStringLiteral("datum_pl"), QStringLiteral("placano"),
             {QStringLiteral("Znesek"), QStringLiteral("Datum plačila")});

    ui::Grid& lines = lineGrid();
    lines.column(QStringLiteral("Šifra"), col::sif_ar);
    lines.column(QStringLiteral("Naziv"), col::naz_ar, 24);
    lines.column(QStringLiteral("Količina"), col::kolicina);
    lines.column(QStringLiteral("Cena"), col::cena);
    lines.column(QStringLiteral("Odvisni"), col::odvisni);
    lines.column(QStringLiteral("Marža"), col::marza);
    lines.column(QStringLiteral("Prodajna cena"), col::pcena);
    lines.column(QStringLiteral("Znesek"), col::znesek);

    // The receipt under the cursor, always on its own layout, whatever the firm prints receipts on.
    printsWith({QStringLiteral("PREV"), [this] { return documentLines(); }}, true);
    printButton(QStringLiteral("Izpis neplačanih prevzemnic"),
                {QStringLiteral("PREVPLAC"), [this] {
                     return ofPartner(QStringLiteral("SELECT * FROM prevpart ORDER BY sif_dok"),
                                      [](const store::Row& r) { return r[col::znesek] != r[col::placano]; });
                 }});
}

} // namespace zop::windows::purchasing
