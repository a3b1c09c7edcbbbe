#pragma once
// The values of sales lines: delivery notes, loans, credit notes, service orders and work orders,
// and the totals their headers and invoices store. Each formula works on the rows; a value is
// rounded when it is put into its column, and later steps read it so.
#include "core/decimal.h"

#include <string>
#include <vector>

namespace zop::store {
class Row;
}

namespace zop::books::sales {

// The net price a delivery-note, loan or service line takes from its quantity: the quantity
// tier's retail price without VAT; a transfer note takes the average purchase price instead.
void setPriceByQuantity(store::Row& line, const store::Row& article, const Decimal& rate,
                        bool transferNote = false);
// cena × (1 − rabat/100) × t/100, the VAT per unit after the discount.
void setVatPerUnit(store::Row& line, const Decimal& rate);

// An article accepted on a sales line: its name, tax code and rate, its retail price without VAT (a
// transfer note: the average purchase price), the customer's discount and the VAT per unit.
// The quantity's tier comes later, when the quantity is left.
void takeArticle(store::Row& line, const store::Row& article, const Decimal& rate,
                 const Decimal& customerDiscount, bool transferNote = false);
// The same, the line's price left as it stands (a service part is priced by its quantity only).
void takeArticleAtItsPrice(store::Row& line, const store::Row& article, const Decimal& rate,
                           const Decimal& customerDiscount);
// A quantity that a stocked article does not have, as the document holds its stock.
bool beyondStock(const store::Row& article, const Decimal& quantity);
// Wholesale mode offers a line's price to the article list when it differs from the list's.
bool offersPriceBack(const Decimal& price, const store::Row& article, bool transferNote, bool wholesale);
// The price taken into the list: `pcena_ar`, and `mpcena_ar` with VAT on it.
void takePriceBack(store::Row& article, const Decimal& price, const Decimal& rate);

// "Zapiši" of a delivery-note line (the service-order line has the same columns and rules):
// VAT per unit, amount with VAT, price with VAT after the discount, and the article's prices of
// the moment. The caller lowers the stock.
void completeDeliveryLine(store::Row& line, const store::Row& article, const Decimal& rate);

// Sums over a delivery note's lines, as Save stores them in its header.
struct DeliveryTotals {
    Decimal net; // Σ kolicina × cena × (1 − rabat/100)
    Decimal vat; // Σ davek × kolicina
    void add(const store::Row& line);
    void store(store::Row& header) const; // davek, then znesek = net + davek as stored
};

// An invoice stores the sum of its delivery notes' totals, rounded to the firm's decimals.
Decimal invoiceTotal(const std::vector<Decimal>& noteTotals, int decimals);

// "Zapiši" of a loan or credit-note line: VAT per unit, price with VAT after the discount,
// amount = quantity × that price as stored.
void completeLoanLine(store::Row& line, const Decimal& rate);
// A credit line: the new quantity is the delivered one less what came back.
void completeCreditLine(store::Row& line, const Decimal& returned, const Decimal& rate);
// The credit note's total: old value less new value, each rounded to the firm's decimals.
struct CreditTotals {
    Decimal oldValue, newValue;
    void add(const store::Row& line);
    Decimal difference(int decimals) const;
};

// A service order's header total: Σ cena × kolicina, before discounts and without VAT.
Decimal serviceTotalPart(const store::Row& line);

// A work order's Save: each material at the article's average price, the header's value of the
// materials and the product's unit cost. Returns the value M that enters the product's stock.
Decimal costWorkOrder(store::Row& header, std::vector<store::Row>& materials,
                      const std::vector<Decimal>& averagePrices);

// A material wanting more than is on hand is cut to what is there, never below nothing: a stock
// already negative must not turn the issue into a receipt.
Decimal materialKept(const Decimal& wanted, const Decimal& onHand);
// The stock as the cut's message shows it: ten characters, right-aligned, three decimals.
std::string onlyInStock(const Decimal& onHand);

} // namespace zop::books::sales
