/*
 * A date-range report that adds only its settings: its captions, the DOBAPOPU names, the columns
 * datum_dok and sif_dok, and closing by its buttons alone.
 */
#include "windows/stock/dobapopu.h"

namespace zop::windows::stock {

Dobapopu::Dobapopu(books::Station& station, QWidget* parent)
    : DateRangeReport(station, QStringLiteral("dobapopu"), QStringLiteral("Izpis popustov po dobavnicah"),
                      parent) {
    prints(QStringLiteral("DOBAPOPU"), QStringLiteral("DOBAPOPU"),
           {QStringLiteral("datum_dok"), QStringLiteral("sif_dok")});
    closedByItsButtonsOnly();
}

} // namespace zop::windows::stock
