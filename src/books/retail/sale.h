#pragma once
// A receipt sold: numbered, its stocked articles lowered and its lines in the retail journal, in
// one transaction committed before anything is printed. A receipt that could not be stored takes
// no number, moves no stock and leaves its lines as they were, so the till still holds them.
#include "store/row.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace zop::store {
class Connection;
}

namespace zop::books::retail {

struct Payment {
    Decimal gotovina, cek, kartica, bon; // the four payment fields, in the currency chosen
    QString currency;                    // its code; empty or "SIT" for the tolar
    Decimal rate;                        // its tolars for one unit
    int card = 0;                        // the card chosen, stored only with a card amount
    std::array<QString, 3> buyer;        // vrsta1 .. vrsta3
    int buyerKind = 1;                   // 1 final customer, 2 VAT payer
};

// The receipt's number, or 0 for a receipt without lines, which takes none. On success `lines`
// are as stored: discounted, numbered, with the buyer and, on the first, the payments at their
// tolar value; a payment in another currency leaves its code and rate on every line. A failure
// is an Error, and then nothing is stored and `lines` are untouched.
std::int64_t recordSale(store::Connection& c, std::vector<store::Row>& lines, const Payment& payment);

// What the receipt layouts read beside the lines: `pzaplacilo`, the whole tolars owed, and `peur`,
// the same asked in euros as the payment window asks it (0 without a euro rate in the currencies).
std::map<QString, store::Value> receiptVariables(store::Connection& c, const Decimal& owed);
// The whole tolars a stored receipt asked, from its discounted lines: what a copy says.
Decimal owedOf(const std::vector<store::Row>& stored);

// The buyer lines of a partner: payer names, payer address and town, the tax number.
std::array<QString, 3> buyerOf(const store::Row& partner);
// The buyer lines a payment starts with.
std::array<QString, 3> noBuyer();

} // namespace zop::books::retail
