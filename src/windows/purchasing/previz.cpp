/*
 * Offers the purchase lines in three layouts, keyed by article, by supplier or by receipt number
 * alone, and charts them from the article and partner tables.
 */
#include "windows/purchasing/previz.h"

#include "books/schema/tables.h"

namespace zop::windows::purchasing {

Previz::Previz(books::Station& station, QWidget* parent)
    : FilterReport(station, parent) {
    prints({{QStringLiteral("PREVIZAR"), QStringLiteral("PREVIZAR"), {"sif_ar", "sif_dok"}},
            {QStringLiteral("PREVIZPP"), QStringLiteral("PREVIZPP"), {"sif_pp", "sif_dok"}},
            {QStringLiteral("PREVIZDO"), QStringLiteral("PREVIZDO"), {"sif_dok"}}});
    charts({&tables::prevarti, &tables::prevpart});
}

} // namespace zop::windows::purchasing
