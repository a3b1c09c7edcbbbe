#include "windows/stock/dobapopu.h"

namespace zop::windows::stock {

// The header's date goes with each line, for the range.
Dobapopu::Dobapopu(books::Station& station, QWidget* parent)
    : DateRangeReport(station, QStringLiteral("dobapopu"), QStringLiteral("Izpis popustov po dobavnicah"),
                      parent) {
    prints(QStringLiteral("DOBAPOPU"),
           QStringLiteral(
               "SELECT l.*, h.datum_dok FROM dobaarti AS l JOIN dobapart AS h ON h.sif_dok = l.sif_dok "
               "JOIN sifranti.arti AS a ON a.sif_ar = l.sif_ar WHERE a.skl_ar <> 0 AND l.mpcena <> l.ncena"),
           {QStringLiteral("datum_dok"), QStringLiteral("sif_dok")});
    closedByItsButtonsOnly();
}

} // namespace zop::windows::stock
