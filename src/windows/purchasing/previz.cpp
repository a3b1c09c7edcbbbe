#include "windows/purchasing/previz.h"

#include "books/schema/tables.h"

namespace zop::windows::purchasing {

Previz::Previz(books::Station& station, QWidget* parent)
    : FilterReport(station, parent) {
    prints({{QStringLiteral("PREVIZAR"), QStringLiteral("SELECT * FROM PREVIZAR"), {"sif_ar", "sif_dok"}},
            {QStringLiteral("PREVIZPP"), QStringLiteral("SELECT * FROM PREVIZPP"), {"sif_pp", "sif_dok"}},
            {QStringLiteral("PREVIZDO"), QStringLiteral("SELECT * FROM PREVIZDO"), {"sif_dok"}}});
    charts({&tables::prevarti, &tables::prevpart});
}

} // namespace zop::windows::purchasing
