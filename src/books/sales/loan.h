#pragma once
// Goods on loan: the totals a loan stores, and a loan line turned into a delivery-note line. The
// goods left stock with the loan line; what is delivered lowers what is still on loan.
#include "core/decimal.h"

namespace zop::store {
class Row;
}

namespace zop::books::sales {

// A loan's totals: Σ znesek, and the VAT Σ kolicina × davek.
struct LoanTotals {
    Decimal total, vat;
    void add(const store::Row& line);
    Decimal net() const { return total - vat; }
    void store(store::Row& header) const; // znesek, davek
};

// Listed for the partner: a loan line with something still on loan (either sign).
bool stillOnLoan(const store::Row& loanLine);
// The delivery-note line proposed from a loan line: its article, name, price and the whole
// quantity still on loan.
void proposeFromLoan(store::Row& noteLine, const store::Row& loanLine);
// What stays on the loan when `delivered` went into a delivery note, valued at the line's price
// with VAT; below zero when more was delivered.
void deliverFromLoan(store::Row& loanLine, const Decimal& delivered);

} // namespace zop::books::sales
