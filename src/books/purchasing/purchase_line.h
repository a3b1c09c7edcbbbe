#pragma once
// The values of a purchasing line: a goods receipt, a consignment receipt or the opening balance.
// They share their columns (`prevarti`, `konsarti`, `zacearti`), so each formula works on the
// line's row; a value is rounded when it is put into its column, and later steps read it so.
#include "core/decimal.h"

namespace zop::store {
class Cursor;
class Row;
} // namespace zop::store

namespace zop::books::purchasing {

// An article accepted on a line: its name, purchase and retail prices, discount and tax rate.
void takeArticle(store::Row& line, const store::Row& article, const Decimal& rate);

// N: the net purchase price per unit, cena × (1 − rabat/100).
Decimal netPrice(const store::Row& line);
// G: N with VAT at the line's rate.
Decimal grossPurchasePrice(const store::Row& line);

// The line's purchase value without VAT, quantity × N, as the line windows show it.
Decimal netValue(const store::Row& line);
// The margin in money over that value: the quantity counts once. Shown, stored nowhere.
Decimal marginAmount(const store::Row& line);

// Leaving "Rabat": the input VAT per unit, N × t/100. A receipt computes it only for a supplier
// registered for VAT; the opening balance always.
void setInputVat(store::Row& line);
// A consignment line's input VAT per unit: the part of N that the rate contains, N × t/(t + 100),
// whatever the supplier.
void setContainedInputVat(store::Row& line);
// The purchase value typed: the price becomes value / kolicina (a quantity of 0 keeps it), no discount.
void priceFromValue(store::Row& line, const Decimal& value);
// The VAT the retail prices of the line contain, kolicina × davek_p.
Decimal retailVatOf(const store::Row& line);
// The line's input VAT in money, kolicina × davek_n.
Decimal inputVatOf(const store::Row& line);
// A document's input VAT: the sum of that over its lines as held ("DDV" under the header).
Decimal inputVatOf(store::Cursor& lines);
// The selling side from the retail price: the margin over G (when G is not 0), the VAT the retail
// price contains and the price without VAT.
void sellingSide(store::Row& line);
// Leaving the margin: the retail price N × (1 + margin) with VAT, then its VAT and net price.
void retailFromMargin(store::Row& line);
// Leaving the net selling price: VAT added on top gives the retail price, and the margin follows.
void retailFromNet(store::Row& line);
// "Zapiši": margin, line amount (quantity × N plus the input VAT), the VAT that the retail price
// contains and the selling price without VAT.
void completeLine(store::Row& line);
// A levelling line carries no input VAT: its amount is quantity × N.
void completeLevellingLine(store::Row& line);

// The value without VAT that a line brings into stock: znesek − davek_n × kolicina, in whole cents.
Decimal valueWithoutVat(const Decimal& znesek, const Decimal& davekN, const Decimal& kolicina);
Decimal valueWithoutVat(const store::Row& line);

// A receipt header's total adds VAT at the lines' rates: Σ of this over the lines.
Decimal receiptTotalPart(const store::Row& line);

} // namespace zop::books::purchasing
