#pragma once
// What a main group gives its articles: the web discount, and the web and net prices that follow
// from it. The cursors are the windows' own, so the changes are held or written as their tables are.
#include "books/masterdata/articles.h"
#include "core/decimal.h"

#include <QString>
#include <map>

namespace zop::store {
class Cursor;
class Row;
class Workspace;
} // namespace zop::store

namespace zop::books {

// The VAT rate of each tax code; a code that is not in the list has the rate 0.
class TaxRates {
public:
    explicit TaxRates(store::Workspace& workspace);
    Decimal of(const QString& code) const;
    Decimal of(const store::Row& article) const;

private:
    std::map<QString, Decimal> rates_;
};

// A retail price or web discount corrected by hand: the web price follows whatever the offer, and
// so does the price without VAT.
void reprice(store::Row& article, const Decimal& rate);

// Every article of `group` takes the discount. `articles` is a cursor on arti of its own: it
// ends unfiltered, on its first row.
void pushGroupDiscount(store::Cursor& articles, const QString& group, const Decimal& discount);
// The same, and every one of them, stocked or not, also gets its price without VAT anew from the retail
// price (the correction tool's push).
void pushGroupDiscount(store::Cursor& articles, const QString& group, const Decimal& discount,
                       const TaxRates& rates);

} // namespace zop::books
