#pragma once
// The hand-over of an invoice to the book of issued invoices: one row with its nets and VAT split
// by tax code and by whether the buyer is a VAT taxpayer.
#include "books/transfers/invoice.h"
#include "books/transfers/outcome.h"

namespace zop::books {
class Station;
}

namespace zop::books::transfers {

// The nine amounts of a book row, each rounded on its own, and their sum.
struct BookAmounts {
    Decimal promet_nz_19, davek_nz_19, promet_nz_8, davek_nz_8;
    Decimal promet_dz_19, davek_dz_19, promet_dz_8, davek_dz_8;
    Decimal promet_bre, promet;
    int leftOut = 0;
};
BookAmounts bookAmounts(const Invoice& inv, int decimals);

// Hands the stored invoice over: its flag tested and set, and its row appended, in one transaction.
HandOver handToVatBook(const Station& station, std::int64_t invoice);

} // namespace zop::books::transfers
