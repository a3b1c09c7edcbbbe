#include "windows/purchasing/konspre.h"

#include "books/schema/tables.h"
#include "books/schema/views.h"
#include "windows/purchasing/prevpre.h"

namespace zop::windows::purchasing {

Konspre::Konspre(books::Station& station)
    : PartnerReview(station, QStringLiteral("konspre"), tables::konspart, tables::konsarti) {
    setWindowTitle(QStringLiteral("Pregled konsignacije"));
    showsPartnerCode(false); // the code typed stays as typed
    receiptColumns(*this);

    // Every consignment receipt of the partner shown, with its lines; printed only, never previewed.
    printsWith({QStringLiteral("konsizdo"),
                [this] {
                    return ofPartner(QStringLiteral("KONSIZDO"),
                                     {QStringLiteral("sif_dok"), QLatin1String(books::schema::lineIdentity)});
                }},
               false);
}

} // namespace zop::windows::purchasing
