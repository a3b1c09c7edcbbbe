#include "windows/purchasing/konspre.h"

#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/schema/views.h"
#include "ui/grid.h"

namespace zop::windows::purchasing {

namespace col = zop::col;

Konspre::Konspre(books::Station& station)
    : PartnerReview(station, QStringLiteral("konspre"), tables::konspart, tables::konsarti) {
    setWindowTitle(QStringLiteral("Pregled konsignacije"));
    showsPartnerCode(false); // the code typed stays as typed
    ui::Grid& receipts = documentGrid();
    receipts.column(QStringLiteral("Številka"), col::sif_dok);
    receipts.column(QStringLiteral("Šifra"), col::sif_pp);
    receipts.column(QStringLiteral("Datum"), col::datum_dok);
    receipts.column(QStringLiteral("SM"), col::sif_sm);
    receipts.column(QStringLiteral("Prevzel"), col::prevzel, 16);
    receipts.column(QStringLiteral("Znesek"), col::znesek);

    ui::Grid& lines = lineGrid();
    lines.column(QStringLiteral("Šifra"), col::sif_ar);
    lines.column(QStringLiteral("Naziv"), col::naz_ar, 24);
    lines.column(QStringLiteral("Količina"), col::kolicina);
    lines.column(QStringLiteral("Cena"), col::cena);
    lines.column(QStringLiteral("Odvisni"), col::odvisni);
    lines.column(QStringLiteral("Marža"), col::marza);
    lines.column(QStringLiteral("Prodajna cena"), col::pcena);
    lines.column(QStringLiteral("Znesek"), col::znesek);

    // Every consignment receipt of the partner shown, with its lines; printed only, never previewed.
    printsWith({QStringLiteral("konsizdo"),
                [this] {
                    return ofPartner(QStringLiteral("SELECT * FROM \"KONSIZDO\" ORDER BY sif_dok, %1")
                                         .arg(QLatin1String(books::schema::lineIdentity)));
                }},
               false);
}

} // namespace zop::windows::purchasing
