/*
 * Sums a loan's lines into its header and carries quantities from a loan line over to a delivery
 * note.
 */
#include "books/sales/loan.h"

#include "books/schema/columns.h"
#include "store/row.h"

namespace zop::books::sales {

void LoanTotals::add(const store::Row& line) {
    total += line[col::znesek];
    // znesek is the whole line's amount but davek the VAT of one unit: 3 pieces at 2.20 add 6.60.
    vat += line[col::kolicina] * line[col::davek];
}

void LoanTotals::store(store::Row& header) const {
    header.set(col::znesek, total);
    header.set(col::davek, vat);
}

bool stillOnLoan(const store::Row& loanLine) {
    return !loanLine[col::kolicina].isZero();
}

void proposeFromLoan(store::Row& noteLine, const store::Row& loanLine) {
    noteLine.set(col::sif_ar, loanLine[col::sif_ar]);
    noteLine.set(col::naz_ar, loanLine[col::naz_ar]);
    noteLine.set(col::kolicina, loanLine[col::kolicina]);
    noteLine.set(col::cena, loanLine[col::cena]);
}

void deliverFromLoan(store::Row& loanLine, const Decimal& delivered) {
    loanLine.set(col::kolicina, loanLine[col::kolicina] - delivered);
    // Reads the quantity just lowered, so it must come second: 5 less 2 at 12 leaves 3 and 36.
    loanLine.set(col::znesek, loanLine[col::kolicina] * loanLine[col::mpcena]);
}

} // namespace zop::books::sales
