/*
 * Sets up a filter report with one layout, NAROIZDO, keyed by sif_dok and then zop_vrstica,
 * bounded by number and date only.
 */
#include "windows/purchasing/naroiz.h"

namespace zop::windows::purchasing {

using Kind = books::ArBounds::Kind;

Naroiz::Naroiz(books::Station& station, QWidget* parent)
    : FilterReport(station, parent) {
    setObjectName(QStringLiteral("naroiz"));
    prints({{QStringLiteral("NAROIZDO"), QStringLiteral("NAROIZDO"), {"sif_dok", "zop_vrstica"}}});
    uses({Kind::Number, Kind::Date});
}

} // namespace zop::windows::purchasing
