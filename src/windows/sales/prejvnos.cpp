#include "windows/sales/prejvnos.h"

#include "books/sales/sales_line.h"
#include "store/cursor.h"

namespace zop::windows::sales {

// The delivery note's tiers; then the VAT per unit follows the new price, as on a proforma.
void Prejvnos::priceByQuantity(store::Row& line) {
    books::sales::setPriceByQuantity(line, article().row(), rate());
    books::sales::setVatPerUnit(line, rate());
}

} // namespace zop::windows::sales
